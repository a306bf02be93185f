#pragma once

#include <QMenu>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuTarget.hpp"
#include "core/accessibility/PinScope.hpp"
#include "core/accessibility/StripButton.hpp"
#include "core/base/UUID.hpp"

namespace vz {

// The context menu of a strip key: pin a plain menu command for the front app or everywhere,
// unpin it, take a custom command off the strip, or (after a divider) take a preset slot off the
// front app's strip. The items depend on the kind of button, the front app and the pins.
struct PinMenu {
    // One entry of the menu.
    struct Item {
        enum class Kind { pinApp, pinGlobal, unpin, removeAction, removePreset, divider };
        Kind kind = Kind::divider;
        std::string title;
        bool operator==(const Item&) const = default;
    };

    // What the items do; each calls the strip model once.
    struct Actions {
        std::function<void(const StripButton&, PinScope)> pin;
        std::function<void(const StripButton&)> unpin;
        std::function<void(const UUID&)> removeAction;
        std::function<void(const StripButton&)> removePreset;
    };

    // Whether the button is pinned in a scope, for the front app.
    using IsPinned = std::function<bool(const StripButton&, PinScope)>;

    static std::vector<Item> items(const StripButton& button,
                                   const std::optional<MenuTarget>& target,
                                   const IsPinned& isPinned);
    // Adds the items to a menu, each running its action with the button.
    static void fill(QMenu& menu, const StripButton& button,
                     const std::optional<MenuTarget>& target, const IsPinned& isPinned,
                     const Actions& actions);
};

}  // namespace vz
