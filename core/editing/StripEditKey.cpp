/*
 * Maps each edit-mode key to a platform key code, a modifier mask, a shown label and the command
 * it performs. hotKey joins the first two with the label, and wanted yields all keys or none.
 */
#include "core/editing/StripEditKey.hpp"

#include "platform/api/Keys.hpp"

namespace vz {

std::uint32_t StripEditKey::keyCode() const {
    switch (value_) {
        case left:
        case moveLeft:
            // Plain and Option arrows share key codes; only modifiers() tells them apart.
            return Keys::Code::leftArrow;
        case right:
        case moveRight:
            return Keys::Code::rightArrow;
        case deleteKey:
            return Keys::Code::deleteKey;
        case forwardDelete:
            return Keys::Code::forwardDelete;
        case undo:
            return Keys::Code::z;
        case done:
            return Keys::Code::returnKey;
        case enter:
            return Keys::Code::keypadEnter;
        case escape:
            return Keys::Code::escape;
    }
    // Only reached for a value outside the enumeration.
    return 0;
}

std::uint32_t StripEditKey::modifiers() const {
    switch (value_) {
        case moveLeft:
        case moveRight:
            return Keys::Modifier::option;
        case undo:
            return Keys::Modifier::command;
        // The arrows, both deletes, Return, keypad Enter and Escape carry no modifiers.
        default:
            return 0;
    }
}

HotKey StripEditKey::hotKey() const {
    const char* label = "";
    switch (value_) {
        case left:
            label = "←";
            break;
        case right:
            label = "→";
            break;
        case moveLeft:
            label = "⌥←";
            break;
        case moveRight:
            label = "⌥→";
            break;
        case deleteKey:
            label = "⌫";
            break;
        case forwardDelete:
            label = "⌦";
            break;
        case undo:
            label = "⌘Z";
            break;
        case done:
            label = "↩";
            break;
        case enter:
            label = "⌤";
            break;
        case escape:
            label = "Esc";
            break;
    }
    // Only the label differs per case; the code and the modifiers come from the other two methods.
    return HotKey{keyCode(), modifiers(), label};
}

StripEditKey::Command StripEditKey::command() const {
    switch (value_) {
        case left:
            return Command::selectBy(-1);
        case right:
            return Command::selectBy(1);
        case moveLeft:
            return Command::moveBy(-1);
        case moveRight:
            return Command::moveBy(1);
        case deleteKey:
        case forwardDelete:
            // Both delete keys perform the same removal.
            return Command{Command::remove};
        case undo:
            return Command{Command::undo};
        case done:
        case enter:
        case escape:
            // All three leaving keys end the mode the same way.
            return Command{Command::done};
    }
    return Command{Command::done};
}

std::set<StripEditKey> StripEditKey::wanted(bool editing, bool visible, bool suspended, bool paused,
                                            bool searchOpen) {
    // Any one condition disables every key, so the set is all or nothing.
    if (!editing || !visible || suspended || paused || searchOpen) {
        return {};
    }
    const auto all = allCases();
    return std::set<StripEditKey>(all.begin(), all.end());
}

}  // namespace vz
