#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/AppSetTransfer.hpp"
#include "core/editing/EditorScope.hpp"
#include "core/editor/StripEditorMoreMenu.hpp"
#include "core/editor/StripTransferDialogs.hpp"
#include "platform/api/FileStore.hpp"
#include "platform/api/KeyboardLayout.hpp"

namespace vz {

class StripEditorController;

// The strip editor page's whole-strip operations: import an app-set file, export the edited
// app's strip as one, and reset the app's strip to its default commands. The page keeps one and
// runs the More menu's items through it; the windows it shows and the files it touches come in
// as interfaces, so every path runs without a display. Main thread only.
class StripTransferFlow {
  public:
    struct Dependencies {
        StripEditorController& controller;
        StripTransferDialogs& dialogs;
        FileStore& files;
        const KeyboardLayout& keyboard;
        // Makes an imported set the app's set (the strip model's `replaceAppSet`).
        std::function<void(const AppSetTransfer::Imported&)> replaceAppSet;
        // Makes the store the app sets and saves it (the strip model's `saveAppSets`).
        std::function<void(AppSetStore)> saveAppSets;
        // Switches the page to another app at once, offering it in the scope picker and without
        // asking about unfinished commands. None: the controller loads that app's strip itself.
        std::function<void(const EditorScope&)> switchScope{};
    };

    // What the confirmations and alerts say.
    static constexpr const char* importedTitle = "Strip Imported";
    static constexpr const char* importFailedTitle = "Import Failed";
    static constexpr const char* exportFailedTitle = "Export Failed";
    static constexpr const char* exportMessage =
        "Scripts are not included: they are saved as “script omitted”.";
    static constexpr const char* resetMessage =
        "Your commands for this app are deleted. Your pins and custom commands stay.";
    static constexpr const char* replaceMessage =
        "The imported strip replaces the one you have. Custom commands only the old strip used "
        "are removed; pinned custom commands, those with a shortcut, and your pins stay.";
    // The mode an exported file is written with: the user's file, readable by others.
    static constexpr unsigned exportMode = 0644;

    explicit StripTransferFlow(Dependencies dependencies);

    // The More menu for the edited scope, with its enabling.
    std::vector<StripEditorMoreMenu::Item> menu() const;
    // Runs a menu item (the reset asks first); a disabled item does nothing.
    void run(StripEditorMoreMenu::Action action);

    // Only an app with a stored strip can go back to its defaults.
    bool canReset() const;

    // Open panel, size and format checks, then applied, after a question when the app already
    // has a stored strip. Every failure ends in the "Import Failed" alert and changes nothing.
    void importStrip();
    // Makes the file's strip the app's, shows that app and reports what came in.
    void applyImport(const AppSetTransfer::Imported& imported);
    // The edited app's strip as the strip shows it, written whole or not at all where the save
    // panel says. Nothing for every app's strip.
    void exportStrip();
    // Asks, then resets.
    void requestReset();
    // Removes the app's stored strip and reloads the editor (so Undo has nothing to undo).
    void resetStrip();

    // The name an imported set goes by: its app's name, else its bundle id.
    static std::string importedName(const AppSet& set);
    // "Replace your strip for <name>?" and its message.
    static StripTransferDialogs::Confirmation replaceConfirmation(const std::string& name);
    // "Reset Safari’s strip to the default commands?" and its message.
    static StripTransferDialogs::Confirmation resetConfirmation(const EditorScope& scope);
    // The result of an import: the count line, then each note on a line of its own.
    static std::string importedMessage(const AppSetTransfer::Imported& imported);

  private:
    void importFailed(const std::string& message);

    Dependencies deps_;
};

}  // namespace vz
