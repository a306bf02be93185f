/*
 * Builds the More menu's entries in a fixed order (import, export, a divider, reset) from the
 * edited scope and whether a reset would change anything.
 */
#include "core/editor/StripEditorMoreMenu.hpp"

namespace vz {

namespace {

// By default an entry is enabled, not destructive, and has no help.
StripEditorMoreMenu::Item item(StripEditorMoreMenu::Action action, std::string title,
                               bool enabled = true, bool destructive = false,
                               std::string help = {}) {
    return {action, std::move(title), enabled, destructive, std::move(help)};
}

}  // namespace

std::vector<StripEditorMoreMenu::Item> StripEditorMoreMenu::items(const EditorScope& scope,
                                                                  bool canReset) {
    const bool app = scope.isApp();
    std::string resetHelp;
    // Every app's strip is checked first, then an app already at its defaults; when reset is
    // enabled the help stays empty.
    if (!app) {
        resetHelp = "Choose an app to reset its strip.";
    } else if (!canReset) {
        resetHelp = "This app already shows its default commands.";
    }
    return {
        item(Action::importStrip, "Import Strip…"),
        item(Action::exportStrip,
             app ? "Export " + scope.name() + "'s " + "Strip…" : std::string("Export Strip…"), app,
             false, app ? std::string() : std::string("Choose an app to export its strip.")),
        item(Action::divider, {}),
        item(Action::reset,
             "Reset " + (app ? scope.name() : std::string("every app")) + " to Default…",
             app && canReset, true, std::move(resetHelp)),
    };
}

}  // namespace vz
