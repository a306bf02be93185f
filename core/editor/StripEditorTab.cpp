/*
 * Runs the strip editor tab around one `StripEditorController`: the selected scope is held as a
 * key (a bundle id or `everyAppKey`), turned into a scope through the list of choosable apps, and
 * loaded into the controller on each switch. A switch asked for while unfinished commands exist is
 * held in `pendingKey` until `discard` or `keepEditing` answers it; `switchTo` skips that check.
 * The tab also watches the button being recorded, telling the controller when recording moves off
 * a target, and stops recording on each switch and when it disappears.
 */
#include "core/editor/StripEditorTab.hpp"

#include <algorithm>
#include <map>

#include "core/base/Text.hpp"

namespace vz {

namespace {

EditorScope startingScope(const std::optional<MenuTarget>& target) {
    // A target with a bundle id starts on that app's strip; anything else starts on every app's.
    if (target && target->bundleID) {
        return EditorScope::app(*target->bundleID, target->name);
    }
    return EditorScope::everywhere();
}

std::string keyOf(const EditorScope& scope) {
    return scope.bundleID().value_or(std::string(StripEditorTab::everyAppKey));
}

// An app without a name is listed by its bundle id, which the settings file may hold as anything.
std::string shownID(const std::string& bundleID) {
    return Text::displayLine(bundleID, MenuTarget::longestName);
}

}  // namespace

// The selected key and the controller's first scope both come from the same target, so they agree
// from the start.
StripEditorTab::StripEditorTab(Dependencies dependencies)
    : selectedKey(keyOf(startingScope(dependencies.target))),
      loop_(dependencies.controller.loop),
      reduceMotion_(dependencies.controller.reduceMotion),
      controller_(std::make_unique<StripEditorController>(std::move(dependencies.controller),
                                                          startingScope(dependencies.target))),
      runningApplications_(std::move(dependencies.runningApplications)),
      ownBundleID_(std::move(dependencies.ownBundleID)),
      stopRecording_(std::move(dependencies.stopRecording)) {
    if (auto* recording = dependencies.recordingButton) {
        // Seeded with the current target, so the first change is compared against it.
        recording_ = recording->get();
        recordingSink_ = recording->subscribe([this](const std::optional<ButtonTarget>& now) {
            const std::optional<ButtonTarget> ended = std::exchange(recording_, now);
            // Ends a recording only when one was running and the target changed, to none or to
            // another target.
            if (ended && !(now == ended)) {
                controller_->hotKeyRecordingEnded(*ended);
            }
        });
    }
}

StripEditorTab::~StripEditorTab() {
    // `disappearing` is a no-op when the tab already disappeared; the subscription is dropped
    // afterwards so its callback cannot reach the controller while it is destroyed.
    disappearing();
    recordingSink_ = Subscription();
}

std::vector<AppChoice> StripEditorTab::appChoices() const {
    // Keyed by bundle id: running apps come first and set their names, while later sources use
    // `emplace` and never replace an entry. The map's id order then becomes the tiebreak of the
    // stable sort by name.
    std::map<std::string, AppChoice> table;
    if (runningApplications_) {
        for (const RunningApplication& app : runningApplications_()) {
            // Apps without a bundle id and the program itself are never listed.
            if (!app.bundleIdentifier || (ownBundleID_ && *app.bundleIdentifier == *ownBundleID_)) {
                continue;
            }
            const std::string& id = *app.bundleIdentifier;
            const std::string name = Text::displayLine(app.localizedName, MenuTarget::longestName);
            table[id] = AppChoice{id, name.empty() ? shownID(id) : name};
        }
    }
    const AppSetStore& sets = controller_->model().appSets();
    for (const std::string& id : sets.bundleIDs()) {
        if (table.contains(id)) {
            continue;
        }
        const auto set = sets.set(id);
        const std::string name =
            set ? Text::displayLine(set->appName, MenuTarget::longestName) : std::string();
        table.emplace(id, AppChoice{id, name.empty() ? shownID(id) : name});
    }
    for (const AppChoice& choice : chosen.get()) {
        table.emplace(choice.bundleID, choice);
    }
    const EditorScope& edited = controller_->editor->scope();
    if (auto id = edited.bundleID()) {
        table.emplace(*id, AppChoice{*id, edited.name()});
    }
    std::vector<AppChoice> out;
    out.reserve(table.size());
    for (auto& [id, choice] : table) {
        out.push_back(std::move(choice));
    }
    std::stable_sort(out.begin(), out.end(), [](const AppChoice& a, const AppChoice& b) {
        return Text::localizedCaseInsensitiveCompare(a.name, b.name) < 0;
    });
    return out;
}

EditorScope StripEditorTab::scope(std::string_view key) const {
    if (key == everyAppKey) {
        return EditorScope::everywhere();
    }
    for (const AppChoice& choice : appChoices()) {
        if (choice.bundleID == key) {
            return EditorScope::app(choice.bundleID, choice.name);
        }
    }
    // A key that matches no choice becomes an app scope with the key as both id and name.
    return EditorScope::app(std::string(key), std::string(key));
}

void StripEditorTab::requestScope(const std::string& key) {
    if (key == selectedKey.get()) {
        return;
    }
    // With unfinished commands the switch waits in `pendingKey`, and the selection stays where it
    // is.
    if (unfinishedCount() > 0) {
        pendingKey.set(key);
        return;
    }
    selectedKey.set(key);
    selectedKeyChanged();
}

void StripEditorTab::discard() {
    if (!pendingKey.get()) {
        return;
    }
    // Copied before `pendingKey` is cleared.
    const std::string key = *pendingKey.get();
    selectedKey.set(key);
    pendingKey.set(std::nullopt);
    selectedKeyChanged();
}

void StripEditorTab::keepEditing() {
    if (pendingKey.get()) {
        pendingKey.set(std::nullopt);
    }
}

void StripEditorTab::otherAppChosen(const std::string& bundleID, const std::string& displayName) {
    if (bundleID.empty() || (ownBundleID_ && bundleID == *ownBundleID_)) {
        return;
    }
    std::string name = displayName;
    // "Mail.app" becomes "Mail".
    if (name.ends_with(".app")) {
        name.resize(name.size() - 4);
    }
    const AppChoice choice{bundleID, name};
    const auto& list = chosen.get();
    // Compares id and name together, so the same id under another name is added again;
    // `appChoices` keeps only one entry per id.
    if (std::find(list.begin(), list.end(), choice) == list.end()) {
        chosen.modify([&](std::vector<AppChoice>& apps) { apps.push_back(choice); });
    }
    // May be held pending if commands are unfinished.
    requestScope(bundleID);
}

void StripEditorTab::switchTo(const EditorScope& target) {
    const std::string key = keyOf(target);
    if (const auto bundleID = target.bundleID()) {
        const auto offered = appChoices();
        const bool known = std::any_of(offered.begin(), offered.end(), [&](const AppChoice& app) {
            return app.bundleID == *bundleID;
        });
        // An app not offered yet is added to `chosen` so `scope` finds its name; an empty name
        // falls back to the bundle id.
        if (!known) {
            const std::string name = target.name().empty() ? *bundleID : target.name();
            chosen.modify([&](std::vector<AppChoice>& apps) { apps.push_back({*bundleID, name}); });
        }
    }
    if (pendingKey.get()) {
        pendingKey.set(std::nullopt);
    }
    selectedKey.set(key);
    selectedKeyChanged();
}

void StripEditorTab::selectedKeyChanged() {
    // Recording stops before the new scope loads, so no recording runs on across a switch.
    if (stopRecording_) {
        stopRecording_();
    }
    controller_->load(scope(selectedKey.get()));
    controller_->selection.set(std::nullopt);
}

void StripEditorTab::appeared() {
    // Cleared so the next `disappearing` runs again.
    gone_ = false;
    controller_->load(scope(selectedKey.get()));
}

void StripEditorTab::disappearing() {
    if (gone_) {
        return;
    }
    gone_ = true;
    if (stopRecording_) {
        stopRecording_();
    }
    controller_->closeMenuPick();
}

std::string StripEditorTab::title() const {
    const EditorScope& scope = controller_->editor->scope();
    if (!scope.isApp()) {
        return "Commands for every app.";
    }
    // A name cut short ends the sentence with its ellipsis; a full stop after it would read "….".
    const std::string& name = scope.name();
    return "A little help for " + name + (name.ends_with(Text::ellipsis) ? "" : ".");
}

std::string StripEditorTab::subtitle() const {
    return controller_->editor->scope().isApp() ? "Keep the commands you reach for most."
                                                : "Commands here show on the strip in every app.";
}

int StripEditorTab::unfinishedCount() const {
    const ProcessEnvironment* process = controller_->model().processEnvironment();
    // Without a process environment edits are not written to the stores, so nothing counts as
    // unfinished.
    if (process == nullptr) {
        return 0;
    }
    return static_cast<int>(
        controller_->editor->unfinished(controller_->model().reservedHotKeys(), *process).size());
}

std::string StripEditorTab::unfinishedMessage(int count) {
    // With 2: "2 commands are not finished and are not saved. Switching to another app drops them;
    // finished commands are already saved."
    const bool one = count == 1;
    return std::to_string(count) + " command" + (one ? " is" : "s are") + " not finished and " +
           (one ? "is" : "are") + " not saved. Switching to another app drops " +
           (one ? "it" : "them") + "; finished commands are already saved.";
}

bool StripEditorTab::undoKeysActive() const {
    // Undo keys are active when nothing has focus or the focus is not a text field.
    return !focus.get() || !focus.get()->isTextField();
}

}  // namespace vz
