#pragma once

#include <string_view>

namespace vz {

// The button symbols the system can draw, by name (the home platform's symbol names).
class SymbolCatalog {
  public:
    virtual ~SymbolCatalog() = default;
    virtual bool exists(std::string_view name) const = 0;
};

}  // namespace vz
