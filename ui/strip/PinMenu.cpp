/*
 * Builds the context menu of a strip key in two steps. `items` decides which entries apply from
 * the button's kind, the front app and the pin lookup. `fill` turns that list into menu actions.
 * Each action's slot captures copies of its item, the button and the actions, and uses the menu as
 * the connection's context, so the connection goes away with the menu.
 */
#include "ui/strip/PinMenu.hpp"

#include <QAction>

#include "ui/base/DisplayText.hpp"

namespace vz {

namespace {

// Appends one entry; dividers pass an empty title.
void add(std::vector<PinMenu::Item>& items, PinMenu::Item::Kind kind, const std::string& title) {
    PinMenu::Item& item = items.emplace_back();
    item.kind = kind;
    item.title = title;
}

// A target counts only when it has a bundle ID that is not empty; both the app pin and the preset
// removal need one.
bool hasBundleID(const std::optional<MenuTarget>& target) {
    return target && target->bundleID && !target->bundleID->empty();
}

}  // namespace

std::vector<PinMenu::Item> PinMenu::items(const StripButton& button,
                                          const std::optional<MenuTarget>& target,
                                          const IsPinned& isPinned) {
    using K = Item::Kind;
    std::vector<Item> out;
    // With no lookup given nothing counts as pinned, so a plain command is offered both pins and
    // no Unpin.
    const auto pinned = [&](PinScope scope) { return isPinned && isPinned(button, scope); };
    // Custom commands get only removal; buttons with a context or preset keys get no pin entries
    // at all.
    if (button.custom) {
        add(out, K::removeAction, "Remove from Strip");
    } else if (!button.context && !button.presetKeys) {
        // Example: a plain command pinned only everywhere, with a front app that has a bundle ID,
        // gets "Pin for <name>" and "Unpin" but not "Pin Everywhere".
        if (hasBundleID(target) && !pinned(PinScope::app)) {
            add(out, K::pinApp, "Pin for " + target->name);
        }
        if (!pinned(PinScope::global)) {
            add(out, K::pinGlobal, "Pin Everywhere");
        }
        if (pinned(PinScope::app) || pinned(PinScope::global)) {
            add(out, K::unpin, "Unpin");
        }
    }
    // Checked apart from the branches above: a preset slot adds a divider and its removal after
    // whatever they added.
    if (button.presetSlot && hasBundleID(target)) {
        add(out, K::divider, "");
        add(out, K::removePreset, "Remove from Strip");
    }
    return out;
}

void PinMenu::fill(QMenu& menu, const StripButton& button, const std::optional<MenuTarget>& target,
                   const IsPinned& isPinned, const Actions& actions) {
    for (const Item& item : items(button, target, isPinned)) {
        if (item.kind == Item::Kind::divider) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(DisplayText::line(item.title));
        // The slot checks each callback before calling it, so leaving one out of `Actions` makes
        // its entry do nothing when chosen.
        QObject::connect(action, &QAction::triggered, &menu, [item, button, actions] {
            switch (item.kind) {
                case Item::Kind::pinApp:
                    if (actions.pin) {
                        actions.pin(button, PinScope::app);
                    }
                    break;
                case Item::Kind::pinGlobal:
                    if (actions.pin) {
                        actions.pin(button, PinScope::global);
                    }
                    break;
                case Item::Kind::unpin:
                    if (actions.unpin) {
                        actions.unpin(button);
                    }
                    break;
                case Item::Kind::removeAction:
                    // removeAction takes the custom command's UUID, so it is skipped when the
                    // button has none.
                    if (actions.removeAction && button.custom) {
                        actions.removeAction(*button.custom);
                    }
                    break;
                case Item::Kind::removePreset:
                    if (actions.removePreset) {
                        actions.removePreset(button);
                    }
                    break;
                case Item::Kind::divider:
                    break;
            }
        });
    }
}

}  // namespace vz
