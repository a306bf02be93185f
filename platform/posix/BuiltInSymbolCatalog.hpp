#pragma once

#include <string>
#include <unordered_set>

#include "platform/api/SymbolCatalog.hpp"

namespace vz {

// The symbols this build can draw: every symbol name the system uses, and the common ones a user
// may type for a button.
class BuiltInSymbolCatalog final : public SymbolCatalog {
  public:
    bool exists(std::string_view name) const override;
    static const BuiltInSymbolCatalog& shared();
    static const std::unordered_set<std::string>& names();
};

}  // namespace vz
