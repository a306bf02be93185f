/*
 * Backs the custom-action editor. Static helpers produce the help, timeout, keys-row and warning
 * texts, and an instance holds a draft together with the app field. Edits go through setKind,
 * record, setEventTap and chooseApp. problem validates the draft shaped the way cleaned will shape
 * it, and cleaned yields the action to save. Free functions at the end create a new action,
 * summarise one for lists and reorder the list.
 */
#include "core/settings/ActionEditor.hpp"

#include <utility>

#include "core/base/Text.hpp"
#include "core/base/UUID.hpp"
#include "core/commands/KeystrokeDenylist.hpp"
#include "core/commands/KeystrokeLoopGuard.hpp"
#include "core/configuration/AppTarget.hpp"
#include "core/settings/SettingsReorder.hpp"

namespace vz {

const std::array<std::string_view, 24>& ActionEditor::commonSymbols() {
    static const std::array<std::string_view, 24> symbols = {
        "bolt",           "star",
        "link",           "globe",
        "envelope",       "terminal",
        "applescript",    "square.stack.3d.up",
        "doc.text",       "folder",
        "calendar",       "clock",
        "timer",          "bell",
        "camera",         "music.note",
        "speaker.wave.2", "moon",
        "sun.max",        "lightbulb",
        "hammer",         "wrench.and.screwdriver",
        "paperplane",     "bookmark"};
    return symbols;
}

std::string ActionEditor::helpText(CustomActionKind kind, bool approvalsKept) {
    switch (kind) {
        case CustomActionKind::shortcut:
            // The shortcut and appleScript help texts reuse the kind's not-runnable reason and
            // dereference it unchecked, so the code relies on these kinds giving one.
            return *CustomActionKind(CustomActionKind::shortcut).notRunnableReason();
        case CustomActionKind::url:
            return "Only http, https and mailto links.";
        case CustomActionKind::app:
            return "Opens the app, or brings it forward if it is open.";
        case CustomActionKind::appleScript:
            return *CustomActionKind(CustomActionKind::appleScript).notRunnableReason();
        case CustomActionKind::shell:
            return std::string(scriptRunsText) + " " + scriptConfirmText(approvalsKept) +
                   " It is stopped, with anything it started, after the time limit. Output is not "
                   "kept.";
        case CustomActionKind::keystroke:
            return "Sends these keys as if typed on the keyboard, when you press it on the strip, "
                   "to "
                   "the app that was in front when the strip opened and only while that app is "
                   "still in front. Nothing is sent while another program holds the keyboard (a "
                   "password prompt, for instance) or a password field has focus. Esc stops "
                   "recording.";
    }
    // Reached only for a kind value outside the listed cases, and gives an empty text.
    return {};
}

std::string ActionEditor::timeoutLabel(double seconds) {
    // The clamped value is truncated to whole seconds, so a clamped 12.7 reads "Stop after 12 s".
    const double clamped = CustomAction::clampTimeout(seconds);
    return "Stop after " + std::to_string(static_cast<long long>(clamped)) + " s";
}

ActionEditor::KeysRow ActionEditor::keysRow(std::string_view payload, bool recording) {
    // While recording, the row shows a prompt and Cancel whatever is stored. When not recording, a
    // payload that does not parse reads as none with a Record button.
    if (recording) {
        return {"Type the keys…", true, "Listening for keys", "Cancel"};
    }
    if (const auto keystroke = Keystroke::parse(payload)) {
        const std::string shown = keystroke->displayText();
        return {shown, false, "Keys: " + shown, "Change…"};
    }
    return {"None", true, "Keys: none", "Record…"};
}

std::string ActionEditor::scriptConfirmText(bool approvalsKept) {
    return approvalsKept ? "The first run, and the first run after any edit, shows the full "
                           "script to confirm."
                         : "With no keyring to keep the approval, every run shows the full "
                           "script to confirm.";
}

std::vector<std::string> ActionEditor::keystrokeWarnings(std::string_view payload,
                                                         const std::optional<std::string>& layout,
                                                         bool approvalsKept) {
    std::vector<std::string> out;
    const auto keystroke = Keystroke::parse(payload);
    // A payload that does not parse gets no warnings.
    if (!keystroke) {
        return out;
    }
    if (KeystrokeDenylist::isDenied(*keystroke)) {
        // Like scriptConfirmText, the denylist wording depends on whether approvals can be kept.
        out.emplace_back(approvalsKept ? denylistWarning : denylistWarningEveryPress);
    }
    if (keystroke->layoutDiffers(layout)) {
        // When layoutDiffers is true the code takes a stored layout id for granted, and
        // dereferences it here.
        out.push_back(Keystroke::layoutWarning(*keystroke->layoutID()));
    }
    return out;
}

std::string ActionEditor::notInstalledProblem(std::string_view id) {
    // The id is shown as one line cut to 60 characters, so a long pasted id cannot stretch the
    // message.
    constexpr std::size_t longest = 60;
    return "No installed app has the desktop entry id “" + Text::displayLine(id, longest) + "”.";
}

std::optional<std::string> ActionEditor::appNotInstalled(std::string_view payload,
                                                         const ProcessEnvironment& process,
                                                         const InstalledApplications& installed) {
    const auto target = AppTarget::parse(payload, process);
    // Only a bundle-id target is checked. Payloads that do not parse, other target kinds and
    // installed ids all give none.
    if (!target || target->kind != AppTarget::Kind::bundleID || installed.app(target->value)) {
        return std::nullopt;
    }
    return notInstalledProblem(target->value);
}

// everywhere starts true when the draft has no bundle id, and appID then falls back to the active
// app's id. offeredAppID_ keeps that trimmed starting value, which problem accepts even when it is
// not installed.
ActionEditor::ActionEditor(CustomAction draftAction, bool isNew, std::vector<HotKey> reserved,
                           std::string activeAppID, const InstalledApplications* installed)
    : draft(std::move(draftAction)),
      everywhere(!draft.bundleID.has_value()),
      appID(draft.bundleID ? *draft.bundleID : std::move(activeAppID)),
      isNew_(isNew),
      reserved_(std::move(reserved)),
      offeredAppID_(Text::trimmingWhitespace(appID)),
      installed_(installed) {}

CustomAction ActionEditor::cleaned() const {
    CustomAction out = draft;
    // The field limits typing, but a name may also arrive pasted or from elsewhere: the saved
    // name is one clean line of at most the command's limit.
    out.name = Text::displayLine(draft.name, CustomAction::maxNameLength);
    // Script and keystroke payloads are saved exactly as typed; every other kind is trimmed of
    // surrounding whitespace and newlines.
    switch (draft.kind) {
        case CustomActionKind::appleScript:
        case CustomActionKind::shell:
        case CustomActionKind::keystroke:
            break;
        default:
            out.payload = Text::trimmingWhitespaceAndNewlines(draft.payload);
            break;
    }
    const std::string app = Text::trimmingWhitespace(appID);
    // An empty app field saves as everywhere even with the switch off: a field of "  " yields no
    // bundle id.
    out.bundleID = everywhere || app.empty() ? std::nullopt : std::optional<std::string>(app);
    // A blank symbol takes the kind's default, so a saved action always has one.
    if (Text::trimmingWhitespace(draft.symbol).empty()) {
        out.symbol = draft.kind.defaultSymbol();
    }
    return out;
}

std::optional<std::string> ActionEditor::problem(const ProcessEnvironment& process) const {
    // A stored command of a kind that cannot run here is shown with the reason, and is saved
    // only once it runs something that can.
    if (auto reason = draft.kind.notRunnableReason()) {
        return reason;
    }
    // Scripts are kept as typed, so theirs is checked where it stands: a pasted script may be
    // long, and this runs on each change.
    const bool script =
        draft.kind == CustomActionKind::appleScript || draft.kind == CustomActionKind::shell;
    // The name and payload are shaped as cleaned saves them, so a draft that passes here is saved
    // as it was checked.
    const std::string name = Text::displayLine(draft.name, CustomAction::maxNameLength);
    const std::string payload =
        script ? std::string() : Text::trimmingWhitespaceAndNewlines(draft.payload);
    if (auto problem =
            CustomAction::problem(name, draft.kind, script ? draft.payload : payload, process)) {
        return problem;
    }
    // A keystroke that parses is also checked against the reserved hot keys given at construction.
    if (draft.kind == CustomActionKind::keystroke) {
        if (const auto keystroke = Keystroke::parse(draft.payload)) {
            if (auto clash = KeystrokeLoopGuard::problem(*keystroke, reserved_)) {
                return clash;
            }
        }
    }
    // An app opened by its id must be one that is installed: the id is what the chooser fills,
    // or what the user typed.
    if (draft.kind == CustomActionKind::app && installed_ != nullptr) {
        // The trimmed payload is checked, which matches what cleaned stores.
        if (auto missing = appNotInstalled(payload, process, *installed_)) {
            return missing;
        }
    }
    // An action shown everywhere needs no app id, so the app field is not checked.
    if (everywhere) {
        return std::nullopt;
    }
    // The field names an app by its bundle id. A path ("/…", and "~/…" too, which the app
    // parser reads as a path) would be stored as a bundle id that no app ever has, so the
    // command would show nowhere; so would an id that names no installed app.
    const std::string app = Text::trimmingWhitespace(appID);
    const auto target = AppTarget::parse(app, process);
    if (!target || target->kind != AppTarget::Kind::bundleID || app.starts_with('/')) {
        return std::string(appIDProblem);
    }
    // The id the editor opened with is accepted even if no installed app has it; any other id must
    // name an installed app.
    if (installed_ != nullptr && app != offeredAppID_ && !installed_->app(app)) {
        return notInstalledProblem(app);
    }
    return std::nullopt;
}

void ActionEditor::setKind(CustomActionKind kind) {
    const CustomActionKind old = draft.kind;
    // The symbol follows the kind only while it is empty or still the old kind's default, so a
    // symbol the user picked is kept.
    if (draft.symbol.empty() || draft.symbol == old.defaultSymbol()) {
        draft.symbol = kind.defaultSymbol();
    }
    draft.kind = kind;
}

void ActionEditor::record(const Keystroke& keystroke, bool viaEventTap,
                          const std::function<std::string(const std::string&)>& keysName) {
    // The keystroke is rebuilt with the recorder's event-tap choice, keeping its key code,
    // modifiers, label and layout.
    const Keystroke kept(keystroke.keyCode(), keystroke.modifiers(), keystroke.label(),
                         keystroke.layoutID(), viaEventTap);
    draft.payload = kept.payload();
    // A blank name takes the keys' text, passed through keysName when that is given.
    if (Text::trimmingWhitespace(draft.name).empty()) {
        draft.name = keysName ? keysName(kept.displayText()) : kept.displayText();
    }
}

bool ActionEditor::eventTap() const {
    const auto keystroke = Keystroke::parse(draft.payload);
    // False for a payload that does not parse.
    return keystroke && keystroke->viaEventTap();
}

void ActionEditor::setEventTap(bool on) {
    // Without a keystroke that parses, the switch changes nothing.
    if (const auto keystroke = Keystroke::parse(draft.payload)) {
        draft.payload = Keystroke(keystroke->keyCode(), keystroke->modifiers(), keystroke->label(),
                                  keystroke->layoutID(), on)
                            .payload();
    }
}

void ActionEditor::chooseApp(const std::string& id, const std::string& name) {
    draft.payload = id;
    // Only an empty name is filled in, unlike record, which also fills a name of spaces. It is
    // filled with the app's name, or the id when the name comes out empty.
    if (draft.name.empty()) {
        draft.name = nameForChosenApp(id, name);
    }
}

std::string ActionEditor::nameForChosenApp(const std::string& id, const std::string& name) {
    std::string shown = Text::displayLine(name, CustomAction::maxNameLength);
    return shown.empty() ? Text::displayLine(id, CustomAction::maxNameLength) : shown;
}

CustomAction newCustomAction() {
    // The first kind that runs on this desktop.
    return CustomAction(UUID::random(), "", std::nullopt, CustomActionKind::url, "", std::nullopt,
                        true, CustomAction::defaultTimeout);
}

std::string actionSummary(const CustomAction& action) {
    // A keystroke that parses is summarised by its keys. Any other action shows its kind's title,
    // marked when the kind cannot run here.
    if (action.kind == CustomActionKind::keystroke) {
        if (const auto keystroke = Keystroke::parse(action.payload)) {
            return "Sends " + keystroke->displayText();
        }
    }
    if (!action.kind.runsHere()) {
        return action.kind.title() + " · cannot run here";
    }
    return action.kind.title();
}

bool recordedWithAnotherLayout(const CustomAction& action,
                               const std::optional<std::string>& currentLayout) {
    const auto keystroke = action.keystroke();
    return keystroke && keystroke->layoutDiffers(currentLayout);
}

bool canMoveUp(std::size_t index) {
    return index >= 1;
}

bool canMoveDown(std::size_t index, std::size_t count) {
    // Written as index + 1 < count so that nothing is subtracted from an unsigned count: count 0
    // gives false.
    return index + 1 < count;
}

std::vector<CustomAction> movedUp(std::vector<CustomAction> actions, std::size_t index) {
    // The size is checked here as well, since canMoveUp alone allows an index past the end.
    if (canMoveUp(index) && index < actions.size()) {
        SettingsReorder<std::string>::apply(actions, {{index}, index - 1});
    }
    return actions;
}

std::vector<CustomAction> movedDown(std::vector<CustomAction> actions, std::size_t index) {
    if (canMoveDown(index, actions.size())) {
        // Moving down passes index + 2 where moving up passes index - 1: for row 1 of 3 that is
        // destination 3 down and 0 up.
        SettingsReorder<std::string>::apply(actions, {{index}, index + 2});
    }
    return actions;
}

}  // namespace vz
