/*
 * Records the keys of two hot-key slots (toggle and search) and of strip buttons. Starting a
 * recording suspends the hot-key center and installs a key-down monitor, plus a resign-key
 * observer for a known window. Each key is checked against the other slot, system shortcuts and
 * button keys. An accepted key is registered with the center before it is written to the
 * preferences. stopRecording removes the watchers, clears the recording state, resumes the center
 * and re-registers slots it lost. Warnings are published per slot and per button, and callbacks
 * reach the object only through self_, which the destructor nulls.
 */
#include "core/settings/ShortcutSettings.hpp"

#include <utility>

#include "core/commands/KeystrokeFlags.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"
#include "core/hotkeys/ButtonHotKeyCandidate.hpp"
#include "core/hotkeys/HotKeyRecovery.hpp"
#include "core/hotkeys/KeyLabels.hpp"
#include "core/hotkeys/SystemHotKeys.hpp"
#include "core/search/MenuSearch.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

namespace {

// How many passes stopRecording makes at re-registering slots lost on resume before it shows a
// lost-key warning.
constexpr int recoveryAttempts = 2;

// Sets (or with none removes) one warning of a published map, telling only of a change.
template <class Key>
void setEntry(Published<std::map<Key, std::string>>& texts, const Key& key,
              std::optional<std::string> text) {
    // Edits a copy of the map and publishes it whole, so observers see at most one change per
    // call.
    auto next = texts.get();
    if (text) {
        next.insert_or_assign(key, std::move(*text));
    } else {
        next.erase(key);
    }
    texts.setIfChanged(std::move(next));
}

ShortcutSettings::Slot otherSlot(ShortcutSettings::Slot slot) {
    using Slot = ShortcutSettings::Slot;
    // Any slot other than toggle maps to toggle. handleKey uses this to check a new key against
    // the slot not being recorded.
    return slot == Slot::toggle ? Slot::search : Slot::toggle;
}

}  // namespace

ShortcutSettings::ShortcutSettings(Dependencies dependencies)
    : model_(dependencies.model),
      center_(dependencies.center),
      keys_(dependencies.keys),
      layout_(dependencies.layout),
      systemShortcuts_(dependencies.systemShortcuts),
      beep_(std::move(dependencies.beep)),
      self_(std::make_shared<ShortcutSettings*>(this)) {}

ShortcutSettings::~ShortcutSettings() {
    *self_ = nullptr;
    stopRecording();
}

HotKey ShortcutSettings::key(Slot slot) const {
    const StripPreferences& prefs = model_.prefs().get();
    return slot == Slot::toggle ? prefs.hotKey : prefs.searchHotKey;
}

void ShortcutSettings::toggleRecording(Slot slot, std::optional<WindowID> window) {
    // Read before stopping: pressing the same slot's button again only ends recording, while
    // pressing another slot's button switches to that slot.
    const std::optional<Slot> was = recording.get();
    stopRecording();
    if (was == slot) {
        return;
    }
    // The slot's old warning is cleared so the new recording starts without it.
    setWarning(slot, std::nullopt);
    recording.set(slot);
    beginMonitoring(window);
}

void ShortcutSettings::toggleRecording(const ButtonTarget& target, std::optional<WindowID> window) {
    // The same target stops recording. Any other target starts it, and startRecording first stops
    // whatever was recording.
    if (recordingButton.get() == target) {
        stopRecording();
        return;
    }
    startRecording(target, window);
}

void ShortcutSettings::startRecording(const ButtonTarget& target, std::optional<WindowID> window) {
    stopRecording();
    setButtonWarning(target, std::nullopt);
    recordingButton.set(target);
    beginMonitoring(window);
}

void ShortcutSettings::beginMonitoring(std::optional<WindowID> window) {
    // System shortcuts are read again at each start, and every key of this recording is checked
    // against them.
    system_ = SystemHotKeys::read(systemShortcuts_);
    // The center stays suspended until stopRecording resumes it, which is why that method then
    // looks for lost slots.
    center_.suspend();
    std::weak_ptr<ShortcutSettings*> weak = self_;
    // Returns true only while a slot or button is being recorded. It returns false otherwise, and
    // after destruction.
    monitor_ = keys_.addKeyDownMonitor([weak](const LocalKeyMonitor::KeyDown& event) {
        auto self = weak.lock();
        if (!self || !*self) {
            return false;
        }
        ShortcutSettings& settings = **self;
        if (!settings.recording.get() && !settings.recordingButton.get()) {
            return false;
        }
        settings.handleKey(event);
        return true;
    });
    // Only a known window is watched (0 would mean every window).
    if (window && *window != LocalKeyMonitor::anyWindow) {
        // The window losing key status ends recording.
        resignObserver_ = keys_.observeResignKey(*window, [weak] {
            if (auto self = weak.lock(); self && *self) {
                (*self)->stopRecording();
            }
        });
    }
}

void ShortcutSettings::handleKey(const LocalKeyMonitor::KeyDown& event) {
    const std::uint32_t modifiers = KeystrokeFlags::carbon(event.flags);
    // Escape with no modifiers cancels recording. Escape with a modifier is recorded like any
    // other key.
    if (event.keyCode == HotKeyCenter::escapeKeyCode && modifiers == 0) {
        stopRecording();
        return;
    }
    const HotKey key{event.keyCode, modifiers, KeyLabels::label(event.keyCode, layout_)};
    // A button recording takes precedence and skips the slot checks below.
    if (const auto target = recordingButton.get()) {
        assignButtonKey(key, *target);
        return;
    }
    const auto slot = recording.get();
    if (!slot) {
        return;
    }
    // A refused key keeps recording running and sets refusalShown_, so stopRecording later clears
    // this warning.
    if (const auto conflict = HotKeyConflict::check(key, this->key(otherSlot(*slot)), system_)) {
        setWarning(*slot, conflict->message(key));
        refusalShown_ = true;
        beep();
        return;
    }
    // A key already bound to a strip button is refused for the slot too, and the warning names
    // that button.
    for (const auto& entry : model_.buttonHotKeys()->entries()) {
        if (entry.hotKey.sameKeys(key)) {
            const ButtonHotKeyProblem clash{ButtonHotKeyProblem::sameAsButton, entry.target};
            setWarning(*slot, clash.message(key, [this](const ButtonTarget& target) {
                return buttonName(target);
            }));
            refusalShown_ = true;
            beep();
            return;
        }
    }
    const Slot accepted = *slot;
    // Recording stops before registration, so the center is resumed and its lost slots are handled
    // first.
    stopRecording();
    // The stop may have left a text for a key that did not come back.
    std::optional<std::string> earlier;
    // Holds any warning that stop's recovery left for this slot, before setSlotKey replaces it.
    if (auto found = warnings->find(accepted); found != warnings->end()) {
        earlier = found->second;
    }
    // If registration fails after such a warning, both are kept, the earlier first, joined by a
    // space.
    if (!setSlotKey(accepted, key) && earlier) {
        if (auto now = warnings->find(accepted); now != warnings->end()) {
            setWarning(accepted, *earlier + " " + now->second);
        }
    }
}

bool ShortcutSettings::setSlotKey(Slot slot, const HotKey& key) {
    // On failure the center's last error is shown when it is non-empty, else a generic message,
    // and the preferences stay unchanged.
    if (!center_.registerSlot(slot, key)) {
        const auto& lastError = center_.lastError();
        setWarning(slot, lastError && !lastError->empty()
                             ? *lastError
                             : HotKeyConflict::registrationFailedMessage(key));
        return false;
    }
    setWarning(slot, std::nullopt);
    // The preferences change only after the center has accepted the key.
    StripPreferences prefs = model_.prefs().get();
    (slot == Slot::toggle ? prefs.hotKey : prefs.searchHotKey) = key;
    model_.setPrefs(std::move(prefs));
    return true;
}

void ShortcutSettings::assignButtonKey(const HotKey& key, const ButtonTarget& target) {
    const StripPreferences& prefs = model_.prefs().get();
    const auto name = [this](const ButtonTarget& named) { return buttonName(named); };
    if (const auto problem =
            model_.buttonHotKeys()->problem(key, target, prefs.hotKey, prefs.searchHotKey)) {
        // capReached ends recording and leaves its warning, because refusalShown_ stays false.
        // Other problems keep recording, and their warning is cleared when it stops.
        if (problem->kind == ButtonHotKeyProblem::capReached) {
            // Recording ends with this answer, which stays.
            stopRecording();
        } else {
            refusalShown_ = true;
        }
        setButtonWarning(target, problem->message(key, name));
        beep();
        return;
    }
    // The system warning does not refuse the key. It is shown only at the end, once the key is
    // saved.
    const auto systemWarning = ButtonHotKeyStore::systemWarning(key, system_);
    stopRecording();
    // After recording ends, three refusals replace the warning: the center cannot register the
    // key, the model refuses it, or the center's button book lists a failure for this target.
    if (!center_.canRegister(key, target)) {
        setButtonWarning(target, HotKeyConflict::registrationFailedMessage(key));
        return;
    }
    if (const auto refused = model_.setButtonHotKey(key, target)) {
        setButtonWarning(target, refused->message(key, name));
        return;
    }
    const auto& failed = center_.buttonBook().failed;
    if (const auto found = failed.find(target); found != failed.end()) {
        setButtonWarning(target, HotKeyConflict::registrationFailedMessage(found->second));
        return;
    }
    // On success the warning becomes the system notice, or it is cleared when there is none.
    setButtonWarning(target, systemWarning);
}

std::string ShortcutSettings::buttonName(const ButtonTarget& target) const {
    if (const auto candidate = ButtonHotKeyCandidate::find(target, model_.hotKeyCandidates())) {
        return candidate->name;
    }
    return "another command";
}

void ShortcutSettings::stopRecording() {
    // The monitor and observer are removed even when nothing is recording, so no watcher outlives
    // a stop.
    if (monitor_) {
        keys_.removeMonitor(*monitor_);
        monitor_.reset();
    }
    if (resignObserver_) {
        keys_.removeObserver(*resignObserver_);
        resignObserver_.reset();
    }
    if (!recording.get() && !recordingButton.get()) {
        return;
    }
    const auto slot = recording.get();
    const auto target = recordingButton.get();
    recording.setIfChanged(std::nullopt);
    recordingButton.setIfChanged(std::nullopt);
    // A refusal of this recording's keys tells nothing once it is over.
    if (std::exchange(refusalShown_, false)) {
        // If both a slot and a button were set, only the slot's warning is cleared.
        if (slot) {
            setWarning(*slot, std::nullopt);
        } else if (target) {
            setButtonWarning(*target, std::nullopt);
        }
    }
    // A true resume ends here. Otherwise lost slots are re-registered with the keys the center
    // holds, in up to recoveryAttempts passes.
    if (center_.resume()) {
        return;
    }
    for (int attempt = 0; attempt < recoveryAttempts; ++attempt) {
        for (const Slot slot : center_.lostSlots()) {
            if (const auto& held = center_.key(slot)) {
                center_.registerSlot(slot, *held);
            }
        }
        if (center_.lostSlots().empty()) {
            return;
        }
    }
    // Slots that are still lost get a warning naming the key from the preferences.
    for (const Slot slot : center_.lostSlots()) {
        setWarning(slot, HotKeyRecovery::lostMessage(key(slot)));
    }
}

void ShortcutSettings::clear(const ButtonTarget& target) {
    if (recordingButton.get() == target) {
        stopRecording();
    }
    // The key is removed whether or not this target was recording.
    model_.setButtonHotKey(std::nullopt, target);
    setButtonWarning(target, std::nullopt);
}

void ShortcutSettings::restoreDefaults() {
    stopRecording();
    const HotKey toggleDefault = HotKey::defaultHotKey();
    const HotKey searchDefault = MenuSearch::hotKey();
    std::vector<std::pair<Slot, HotKey>> order = {{Slot::toggle, toggleDefault},
                                                  {Slot::search, searchDefault}};
    // Toggle is registered first, unless search currently holds the toggle default. Search then
    // moves to its default first, before toggle takes that key.
    if (key(Slot::search).sameKeys(toggleDefault)) {
        std::swap(order[0], order[1]);
    }
    const std::map<Slot, HotKey> current = {{Slot::toggle, key(Slot::toggle)},
                                            {Slot::search, key(Slot::search)}};
    const auto failures = HotKeyRecovery::restoreDefaults<Slot>(
        order, current,
        [this](const Slot& slot, const HotKey& key) { return setSlotKey(slot, key); },
        [this](const Slot& slot, const HotKey& key) { return failureText(slot, key); });
    for (const auto& [slot, text] : failures) {
        setWarning(slot, text);
    }
}

std::string ShortcutSettings::failureText(Slot slot, const HotKey& key) const {
    // Reuses the warning that setSlotKey's failure just left, and falls back to the generic
    // registration message.
    if (auto found = warnings->find(slot); found != warnings->end()) {
        return found->second;
    }
    return HotKeyConflict::registrationFailedMessage(key);
}

bool ShortcutSettings::usesDefaults() const {
    return key(Slot::toggle).sameKeys(HotKey::defaultHotKey()) &&
           key(Slot::search).sameKeys(MenuSearch::hotKey());
}

void ShortcutSettings::setWarning(Slot slot, std::optional<std::string> text) {
    setEntry(warnings, slot, std::move(text));
}

void ShortcutSettings::setButtonWarning(const ButtonTarget& target,
                                        std::optional<std::string> text) {
    setEntry(buttonWarnings, target, std::move(text));
}

void ShortcutSettings::beep() const {
    // beep_ may be empty, and then nothing sounds.
    if (beep_) {
        beep_();
    }
}

}  // namespace vz
