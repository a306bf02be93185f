#include "ui/strip/PinMenu.hpp"

#include <QAction>

#include "ui/base/QtText.hpp"

namespace vz {

namespace {

bool hasBundleID(const std::optional<MenuTarget>& target) {
    return target && target->bundleID && !target->bundleID->empty();
}

}  // namespace

std::vector<PinMenu::Item> PinMenu::items(const StripButton& button,
                                          const std::optional<MenuTarget>& target,
                                          const IsPinned& isPinned) {
    using K = Item::Kind;
    std::vector<Item> out;
    const auto pinned = [&](PinScope scope) { return isPinned && isPinned(button, scope); };
    if (button.custom) {
        out.push_back({K::removeAction, "Remove from Strip"});
    } else if (!button.context && !button.presetKeys) {
        if (hasBundleID(target) && !pinned(PinScope::app)) {
            out.push_back({K::pinApp, "Pin for " + target->name});
        }
        if (!pinned(PinScope::global)) {
            out.push_back({K::pinGlobal, "Pin Everywhere"});
        }
        if (pinned(PinScope::app) || pinned(PinScope::global)) {
            out.push_back({K::unpin, "Unpin"});
        }
    }
    if (button.presetSlot && hasBundleID(target)) {
        out.push_back({K::divider, ""});
        out.push_back({K::removePreset, "Remove from Strip"});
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
        QAction* action = menu.addAction(QtText::toQString(item.title));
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
