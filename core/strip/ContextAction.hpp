#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace vz {

// The action of a context button: what it does and, for opening the page in another browser,
// the title of the menu item that names that browser.
struct ContextAction {
    enum class Kind {
        bold,
        italic,
        link,
        lookUp,
        translate,
        searchWeb,
        share,
        compress,
        quickLook,
        getInfo,
        rename,
        copyURL,
        openIn,
    };

    Kind kind = Kind::bold;
    std::optional<std::string> browser{};

    bool operator==(const ContextAction&) const = default;
};

}  // namespace vz

template <>
struct std::hash<vz::ContextAction> {
    std::size_t operator()(const vz::ContextAction& action) const noexcept {
        std::size_t h = std::hash<int>{}(static_cast<int>(action.kind));
        h = h * 31 + (action.browser ? 1 : 0);
        if (action.browser) {
            h = h * 31 + std::hash<std::string>{}(*action.browser);
        }
        return h;
    }
};
