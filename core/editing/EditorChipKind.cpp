/*
 * Stores each chip kind's raw value, title, symbol, help sentence and created command kind in one
 * table indexed by the enum value. Every accessor and fromRaw read the same row. It also decides
 * where a kind may be used and which kinds the palette offers.
 */
#include "core/editing/EditorChipKind.hpp"

namespace vz {

namespace {

struct ChipRow {
    const char* raw;
    const char* title;
    const char* symbol;
    const char* help;
    std::optional<CustomActionKind> actionKind;
};

// The enum value is used directly as the index, so the rows must follow the enum's declaration
// order. A row out of order would give a kind another kind's texts.
const ChipRow& chipRow(EditorChipKind::Value value) {
    static const ChipRow rows[] = {
        {"keystroke", "Keystroke", "keyboard", "Sends keys you record to the app in front.",
         CustomActionKind::keystroke},
        {"menuItem", "Menu Command", "filemenu.and.selection",
         "Runs a command from the app's menus.", std::nullopt},
        {"shortcut", "Shortcuts", "square.stack.3d.up", "Runs a shortcut from the Shortcuts app.",
         CustomActionKind::shortcut},
        {"link", "Link", "link", "Opens an http, https, mailto or Raycast link.",
         CustomActionKind::url},
        {"app", "App", "app", "Opens an app or brings it forward.", CustomActionKind::app},
        {"appleScript", "AppleScript", "applescript",
         "Runs an AppleScript you write, after you confirm it.", CustomActionKind::appleScript},
        {"shell", "Shell Script", "terminal", "Runs a zsh script you write, after you confirm it.",
         CustomActionKind::shell},
    };
    return rows[static_cast<int>(value)];
}

}  // namespace

// Searches the seven kinds one by one for an exact, case-sensitive match, so the title "Keystroke"
// finds nothing while "keystroke" finds the kind.
std::optional<EditorChipKind> EditorChipKind::fromRaw(std::string_view raw) {
    for (auto kind : allCases()) {
        if (raw == chipRow(kind).raw) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string EditorChipKind::rawValue() const {
    return chipRow(value_).raw;
}
std::string EditorChipKind::title() const {
    return chipRow(value_).title;
}
std::string EditorChipKind::symbol() const {
    return chipRow(value_).symbol;
}
std::string EditorChipKind::help() const {
    return chipRow(value_).help;
}
std::optional<CustomActionKind> EditorChipKind::actionKind() const {
    return chipRow(value_).actionKind;
}

bool EditorChipKind::allowed(const EditorScope& scope) const {
    // menuItem is the only restricted kind: it needs an app scope.
    return value_ != menuItem || scope.isApp();
}

std::vector<EditorChipKind> EditorChipKind::creatable(const EditorScope& scope) {
    // Shortcuts and AppleScript cannot run on this desktop, so no chip makes them.
    std::vector<EditorChipKind> kinds = {keystroke, link, app, shell};
    // The menu command is appended last, and only for an app scope.
    if (scope.isApp()) {
        kinds.push_back(menuItem);
    }
    return kinds;
}

}  // namespace vz
