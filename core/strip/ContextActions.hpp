#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/PressResult.hpp"
#include "core/accessibility/StripButton.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/strip/ContextAction.hpp"
#include "core/strip/StripContext.hpp"

namespace vz {

// The rules of context buttons: which actions a selection offers, which command of the front
// app's own menus performs each (in any language the menu localization knows, and only when the
// command passes the screening of automatic strip buttons), how they join the row, and the
// re-check before a press. Pure; any thread.
struct ContextActions {
    ContextActions() = delete;

    using Path = std::vector<std::string>;

    // The most context buttons in one row.
    static constexpr int maxSlots = 3;

    // What came of re-checking the selection before a press.
    struct Recheck {
        enum class Kind { pressed, contextChanged };
        Kind kind = Kind::pressed;
        PressResult result = PressResult::pressed;  // for `pressed`
        StripContext context{};                     // for `contextChanged`

        static Recheck pressed(PressResult result) { return {Kind::pressed, result, {}}; }
        static Recheck contextChanged(StripContext context) {
            return {Kind::contextChanged, PressResult::pressed, context};
        }
        bool operator==(const Recheck&) const = default;
    };

    // Every kind, in order.
    static const std::vector<ContextAction::Kind>& allKinds();
    // The kind's stored name ("bold", "lookUp", ...).
    static std::string_view rawValue(ContextAction::Kind kind);
    static std::string_view symbol(ContextAction::Kind kind);

    // The kinds a selection offers, in order.
    static std::vector<ContextAction::Kind> kinds(const StripContext& context);
    // The button title of an action in a context.
    static std::string label(const ContextAction& action, const StripContext& context);
    // Whether the item performs the action and may be pressed.
    static bool permits(const ContextAction& action, const MenuItemInfo& item);
    // The first item of the scan that performs the action.
    static std::optional<MenuItemInfo> match(const ContextAction& action,
                                             const std::vector<MenuItemInfo>& items);
    // The strip button of an action: its path is U+001F "context" and the kind's name.
    static StripButton button(const ContextAction& action, const StripContext& context,
                              bool enabled);
    // The path of a context button of that kind.
    static Path contextPath(ContextAction::Kind kind);

    // What a row is made from.
    struct RowRequest {
        StripContext context{};
        std::vector<MenuItemInfo> items{};
        std::vector<Path> appPins{};
        std::vector<Path> globalPins{};
        std::optional<MenuPreset> preset{};
        std::vector<Path> hiddenPresets{};
        int cap = 6;
        bool autoFill = true;
        std::optional<std::string> bundleID{};
    };
    // The row with context buttons: pins, preset slots and automatic picks for the places left,
    // then at most three context buttons, never displacing a pin. A context command already on
    // the row through a preset or set becomes that context button in place.
    static std::vector<StripButton> row(const RowRequest& request);
    // The same over a row request of the menu picker, which the caller keeps (with its scan) from
    // one row to the next: its `cap` and `notAutomatic` are changed.
    static std::vector<StripButton> row(const StripContext& context,
                                        MenuPicker::RowRequest& request);

    // The candidates of a context: one (action, item) per kind that the scan performs.
    static std::vector<std::pair<ContextAction, MenuItemInfo>> candidates(
        const StripContext& context, const std::vector<MenuItemInfo>& items);

    // Re-checks the selection, then presses only when it is the one the strip showed. Each step
    // answers through its callback; `done` is called once.
    using PressStep = std::function<void(std::function<void(PressResult)>)>;
    static void pressIfUnchanged(
        const StripContext& shown,
        const std::function<void(std::function<void(StripContext)>)>& recheck, PressStep press,
        std::function<void(Recheck)> done);
};

}  // namespace vz
