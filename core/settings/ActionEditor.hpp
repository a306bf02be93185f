#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/Keystroke.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/HotKey.hpp"
#include "platform/api/InstalledApplications.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// The custom-command editor sheet's draft and rules: a private copy of one command, changed in
// place by the sheet's controls, that hands back the cleaned command on Add or Save. Nothing is
// stored here; the page that opened the sheet stores what it gets. The strip editor's inspector
// shares the kind texts, the keys row and the warnings.
class ActionEditor {
  public:
    // The symbols the sheet's common-symbol menu offers, in order.
    static const std::array<std::string_view, 24>& commonSymbols();
    // The help text under a kind's payload controls. For keys it says how they are sent: as if
    // typed, to the app in front, and only while it is in front. There is no other way to send
    // them here, so no switch offers one. For a script it says when it is shown to confirm:
    // on its first run and after an edit, or on every run when no approval can be kept (no
    // keyring answers).
    static std::string helpText(CustomActionKind kind, bool approvalsKept);
    // The start of a script's help, and when it is shown to confirm: on its first run and after
    // an edit, or on every run when no approval can be kept.
    static constexpr const char* scriptRunsText =
        "Runs with zsh in your home folder, with a minimal environment.";
    static std::string scriptConfirmText(bool approvalsKept);
    // "Stop after 10 s": the time limit as whole seconds, truncated toward zero.
    static std::string timeoutLabel(double seconds);

    static constexpr const char* denylistWarning =
        "These keys can quit an app, lock the screen, log out or shut down. The first press asks "
        "to confirm.";
    // The same when no approval can be kept.
    static constexpr const char* denylistWarningEveryPress =
        "These keys can quit an app, lock the screen, log out or shut down. With no keyring to "
        "keep the approval, every press asks to confirm.";
    static constexpr const char* appIDProblem =
        "Type the app’s desktop entry id, or choose Every app.";

    // What the "Keys" row shows.
    struct KeysRow {
        std::string text;
        // Drawn in the secondary colour rather than the primary one.
        bool secondary = false;
        std::string accessibilityLabel;
        std::string button;
        bool operator==(const KeysRow&) const = default;
    };
    // The row for a keystroke payload, while recording or not.
    static KeysRow keysRow(std::string_view payload, bool recording);
    // The warnings under the keys row of a payload that decodes: the denylist's, then the
    // layout's when the recorded and the current layout are both known and differ.
    static std::vector<std::string> keystrokeWarnings(std::string_view payload,
                                                      const std::optional<std::string>& layout,
                                                      bool approvalsKept = true);

    // An app id (desktop entry id) that no installed app has: "No installed app has the
    // desktop entry id “gnumerix”." A very long id is cut.
    static std::string notInstalledProblem(std::string_view id);
    // For an Open App payload that is a well-formed id no installed app has: that problem;
    // none for any other payload (an installed app's id, a path, a text that is no id).
    static std::optional<std::string> appNotInstalled(std::string_view payload,
                                                      const ProcessEnvironment& process,
                                                      const InstalledApplications& installed);

    // `activeAppID` is the bundle id of the app in front (a regular app other than this program),
    // offered in the "Show in" app field when the draft has none; empty when there is none.
    // `installed`: the apps the ids of Open App and of "Show in" must name (an id the field
    // was opened with passes too, since the app in front may have no entry of its own); none:
    // any well-formed id passes.
    ActionEditor(CustomAction draft, bool isNew, std::vector<HotKey> reserved,
                 std::string activeAppID = {}, const InstalledApplications* installed = nullptr);

    CustomAction draft;
    // The "Show in" choice: every app (true) or one app.
    bool everywhere;
    // The text of the "Show in" app field: the app's bundle id (its desktop entry id).
    std::string appID;

    bool isNew() const { return isNew_; }
    const std::vector<HotKey>& reserved() const { return reserved_; }
    // "Add" for a new command, "Save" for a stored one.
    std::string confirmTitle() const { return isNew_ ? "Add" : "Save"; }

    // The command Add or Save hands back.
    CustomAction cleaned() const;
    // The first reason the command cannot be added or saved; none when it can.
    std::optional<std::string> problem(const ProcessEnvironment& process) const;

    // The "Runs" picker: a symbol left empty or at the old kind's default follows the new kind.
    void setKind(CustomActionKind kind);
    // A recorded keystroke, with the event-tap choice noted when recording began; an empty name
    // becomes the keys as the view writes them (`keysName`, given the keys' display text; the
    // display text itself without one).
    void record(const Keystroke& keystroke, bool viaEventTap,
                const std::function<std::string(const std::string&)>& keysName = {});
    // The event-tap flag of the keystroke in the payload; false when it does not decode.
    bool eventTap() const;
    // Sets the flag of the decoded keystroke; nothing when the payload does not decode.
    void setEventTap(bool on);
    // The app picked in the app chooser: its id becomes the payload; an empty name becomes the
    // app's name (cleaned to one line), else its id.
    void chooseApp(const std::string& id, const std::string& name);
    // The name a command gets from the app chosen for it: the app's name as one clean line of
    // at most a command name's length, else the id.
    static std::string nameForChosenApp(const std::string& id, const std::string& name);
    // The stepper: clamped to 1…60.
    void setTimeout(double seconds) { draft.setTimeout(seconds); }

  private:
    bool isNew_;
    std::vector<HotKey> reserved_;
    std::string offeredAppID_;
    const InstalledApplications* installed_;
};

// The new command the Custom Commands page opens: a Run Shortcut command with an empty name and
// payload, the kind's default symbol, for every app, shown in the strip, 10 s.
CustomAction newCustomAction();

// The description line's first part for a command: the kind's title, or "Sends " and the keys.
std::string actionSummary(const CustomAction& action);

// A keystroke command recorded under a keyboard layout other than the current one (both known).
bool recordedWithAnotherLayout(const CustomAction& action,
                               const std::optional<std::string>& currentLayout);

// The accessibility moves of a row at `index` in a list of `count`.
bool canMoveUp(std::size_t index);
bool canMoveDown(std::size_t index, std::size_t count);
// The list with the element at `index` moved one place up or down (the list as it was when
// the move is not possible).
std::vector<CustomAction> movedUp(std::vector<CustomAction> actions, std::size_t index);
std::vector<CustomAction> movedDown(std::vector<CustomAction> actions, std::size_t index);

}  // namespace vz
