#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/api/SymbolCatalog.hpp"

namespace vz {

// Whether a button symbol name can be drawn.
struct SymbolCheck {
    static bool exists(std::string_view name, const SymbolCatalog& catalog) {
        return !name.empty() && catalog.exists(name);
    }
    // The name when present and drawable, else the fallback.
    template <class Test>
    static std::string valid(const std::optional<std::string>& name, const std::string& fallback,
                             const Test& exists) {
        return name && exists(*name) ? *name : fallback;
    }
};

}  // namespace vz
