/*
 * Runs the strip editor's More-menu operations: import, export and reset. Each one works through
 * injected dialogs, file store and keyboard layout, so it needs no window. A menu action first
 * passes the menu's enabling check, then goes to its flow. Import reads and parses the file and
 * asks before replacing a stored strip. It then hands the set to `replaceAppSet` and reloads or
 * switches the editor. Export encodes the strip as shown before asking where to save it. Reset
 * edits a copy of the app-set store, passes it to `saveAppSets`, then reloads the editor.
 */
#include "core/editor/StripTransferFlow.hpp"

#include <optional>
#include <utility>

#include "core/base/Data.hpp"
#include "core/base/Text.hpp"
#include "core/design/WindowText.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/hotkeys/KeyLabels.hpp"

namespace vz {

namespace {

// A platform failure ("cannot open /a/b: Permission denied") as a sentence for an alert.
std::string sentence(const std::string& text) {
    // An empty platform message still gives the alert a sentence.
    if (text.empty()) {
        return "The file could not be used.";
    }
    // Only the first grapheme is uppercased, so a leading multi-byte letter stays whole. For
    // example, "cannot open /a/b: Permission denied" becomes "Cannot open /a/b: Permission
    // denied.", and a text already ending in "." gets no second one.
    const auto graphemes = Text::graphemeEnds(text);
    const std::size_t first = graphemes.empty() ? text.size() : graphemes.front();
    std::string result = Text::uppercased(text.substr(0, first)) + text.substr(first);
    if (!result.ends_with('.')) {
        result += '.';
    }
    return result;
}

}  // namespace

StripTransferFlow::StripTransferFlow(Dependencies dependencies) : deps_(std::move(dependencies)) {}

std::vector<StripEditorMoreMenu::Item> StripTransferFlow::menu() const {
    // Enabling is worked out afresh from the editor's current scope on each call, so the menu
    // follows scope switches.
    return StripEditorMoreMenu::items(deps_.controller.editor->scope(), canReset());
}

void StripTransferFlow::run(StripEditorMoreMenu::Action action) {
    // A disabled item with a matching action stops the run. An action that no item carries is not
    // stopped by this loop.
    for (const auto& item : menu()) {
        if (item.action == action && !item.enabled) {
            return;
        }
    }
    switch (action) {
        case StripEditorMoreMenu::Action::importStrip:
            importStrip();
            break;
        case StripEditorMoreMenu::Action::exportStrip:
            exportStrip();
            break;
        case StripEditorMoreMenu::Action::reset:
            requestReset();
            break;
        // A divider is only a separator in the menu and runs nothing.
        case StripEditorMoreMenu::Action::divider:
            break;
    }
}

bool StripTransferFlow::canReset() const {
    const auto bundleID = deps_.controller.editor->scope().bundleID();
    // Needs both an app scope, not every app, and a stored set for that bundle id. An app whose
    // strip was never stored has nothing to reset.
    return bundleID && deps_.controller.model().appSets().set(bundleID).has_value();
}

// ---- Import -----------------------------------------------------------------------------------

void StripTransferFlow::importFailed(const std::string& message) {
    deps_.dialogs.showResult(importFailedTitle, message);
}

void StripTransferFlow::importStrip() {
    const auto path = deps_.dialogs.chooseFileToImport();
    // A cancelled panel and an empty path both end quietly, with no alert.
    if (!path || path->empty()) {
        return;
    }
    // A file too large to be a strip is refused before a byte of it is read.
    if (const auto size = deps_.files.fileSize(*path);
        size && *size > AppSetTransfer::maxFileBytes) {
        importFailed(AppSetTransfer::ImportError::tooLarge().message());
        return;
    }
    // The read is capped at the same limit, so a file that grows after the size check is still
    // read no further than `maxFileBytes`.
    const auto bytes = deps_.files.read(*path, AppSetTransfer::maxFileBytes);
    if (!bytes) {
        importFailed(sentence(bytes.error().message));
        return;
    }
    const ProcessEnvironment* process = deps_.controller.model().processEnvironment();
    // Without a process environment the import is refused before parsing, since `importSet` needs
    // one.
    if (process == nullptr) {
        importFailed("Strips cannot be changed right now.");
        return;
    }
    const std::optional<std::string> layoutID = deps_.keyboard.currentLayoutID();
    const StripEditorSource& source = deps_.controller.model();
    const KeyboardLayout& keyboard = deps_.keyboard;
    auto imported = AppSetTransfer::importSet(
        dataFromString(*bytes),
        [&source](std::string_view name) { return source.symbolExists(name); },
        [&keyboard](std::uint16_t keyCode) { return KeyLabels::label(keyCode, keyboard); },
        layoutID, *process);
    if (!imported) {
        importFailed(imported.error().message());
        return;
    }
    // Only an app that already has a stored set is asked about. Declining returns before
    // `applyImport`, so the stores and the editor stay as they were.
    if (deps_.controller.model().appSets().set(imported->set.bundleID)) {
        if (!deps_.dialogs.confirm(replaceConfirmation(importedName(imported->set)))) {
            return;
        }
    }
    applyImport(*imported);
}

void StripTransferFlow::applyImport(const AppSetTransfer::Imported& imported) {
    // With no `replaceAppSet` nothing is stored, but the editor still reloads and the result alert
    // still shows.
    if (deps_.replaceAppSet) {
        deps_.replaceAppSet(imported);
    }
    const std::string name = importedName(imported.set);
    StripEditorController& controller = deps_.controller;
    // A file for another app moves the editor to that app, through `switchScope` when given so the
    // picker offers it. For the app already edited, the same scope is loaded again so the editor
    // shows the replaced set.
    if (controller.editor->scope().bundleID() != imported.set.bundleID) {
        const EditorScope scope = EditorScope::app(imported.set.bundleID, name);
        if (deps_.switchScope) {
            deps_.switchScope(scope);
        } else {
            controller.load(scope);
        }
    } else {
        controller.load(controller.editor->scope());
    }
    deps_.dialogs.showResult(importedTitle, importedMessage(imported));
}

std::string StripTransferFlow::importedName(const AppSet& set) {
    return set.appName.empty() ? set.bundleID : set.appName;
}

StripTransferDialogs::Confirmation StripTransferFlow::replaceConfirmation(const std::string& name) {
    return {"Replace your strip for " + name + "?", replaceMessage, "Replace"};
}

StripTransferDialogs::Confirmation StripTransferFlow::resetConfirmation(const EditorScope& scope) {
    // For an app the title uses the scope's name, e.g. "Reset Safari’s strip to the default
    // commands?"; otherwise "every app" is used.
    const std::string name = scope.isApp() ? scope.name() : std::string("every app");
    return {"Reset " + WindowText::possessive(name) + " strip to the default commands?",
            resetMessage, "Reset"};
}

std::string StripTransferFlow::importedMessage(const AppSetTransfer::Imported& imported) {
    // For 5 items from Safari with custom actions and two notes, this gives "5 commands imported
    // for Safari. Imported custom commands are not pinned…", then each note on its own line.
    std::string message = std::to_string(imported.set.items.size()) + " commands imported for " +
                          importedName(imported.set) + ".";
    // Said only of a file that brought custom commands.
    if (!imported.actions.empty()) {
        message += " Imported custom commands are not pinned and are new to this computer.";
    }
    for (const auto& note : imported.notes) {
        message += '\n';
        message += note;
    }
    return message;
}

// ---- Export -----------------------------------------------------------------------------------

void StripTransferFlow::exportStrip() {
    StripEditorController& controller = deps_.controller;
    const StripEditorSource& source = controller.model();
    const ProcessEnvironment* process = source.processEnvironment();
    // A missing process environment or no shown set ends the export without any alert.
    if (process == nullptr) {
        return;
    }
    const auto shown = controller.editor->shownSet(
        source.appSets(), source.pins(), source.actions(), source.reservedHotKeys(), *process);
    if (!shown) {
        return;
    }
    const Data bytes = AppSetTransfer::exportSet(shown->first, shown->second);
    // Encoding happens before the save panel, so a strip that cannot be encoded fails before the
    // person picks a place.
    if (bytes.empty()) {
        // Never an empty file in the place of a strip.
        deps_.dialogs.showResult(exportFailedTitle, "The strip could not be written as a file.");
        return;
    }
    const auto place = deps_.dialogs.chooseExportPlace(
        AppSetTransfer::suggestedFileName(shown->first), exportMessage);
    if (!place || place->empty()) {
        return;
    }
    // `exportMode` 0644 lets the owner read and write and others only read. The string error
    // becomes an alert sentence through `sentence`.
    const auto written = deps_.files.writeAtomically(*place, stringFromData(bytes), exportMode);
    if (!written) {
        deps_.dialogs.showResult(exportFailedTitle, sentence(written.error()));
    }
}

// ---- Reset ------------------------------------------------------------------------------------

void StripTransferFlow::requestReset() {
    if (!canReset()) {
        return;
    }
    // `canReset` is checked again because `requestReset` can be called without going through
    // `run`.
    if (deps_.dialogs.confirm(resetConfirmation(deps_.controller.editor->scope()))) {
        resetStrip();
    }
}

void StripTransferFlow::resetStrip() {
    StripEditorController& controller = deps_.controller;
    const auto bundleID = controller.editor->scope().bundleID();
    if (!bundleID) {
        return;
    }
    // The store is copied so the reset is made on a value handed whole to `saveAppSets`. Without a
    // `saveAppSets` the change is dropped.
    AppSetStore sets = controller.model().appSets();
    sets.reset(*bundleID);
    if (deps_.saveAppSets) {
        deps_.saveAppSets(std::move(sets));
    }
    // Reloading the current scope makes the editor show the reset strip.
    controller.load(controller.editor->scope());
}

}  // namespace vz
