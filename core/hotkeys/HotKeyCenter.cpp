/*
 * Owns the system hot key registrations: the toggle and search slots, Escape, the strip's number
 * and edit keys, and the per-button keys kept in a ButtonHotKeyBook. Registering runs on the main
 * thread; the one installed handler only posts presses back to the main loop, where dispatchHotKey
 * maps the id to an action. suspend releases these keys while keeping the slot keys and
 * buttonWanted, and resume registers those again; pausing the strip keys releases only Escape,
 * number and edit keys. Each sync call releases what is no longer wanted before registering what
 * is new.
 */
#include "core/hotkeys/HotKeyCenter.hpp"

#include <atomic>

#include "core/commands/KeystrokeLoopGuard.hpp"
#include "core/hotkeys/HotKeyRebind.hpp"

namespace vz {

// What the installed handler reaches the centre through. The handler may be called on another
// thread: it only posts the press to the main loop, where the centre is looked up again, so a
// press that arrives after the centre is gone does nothing.
struct HotKeyCenter::Life {
    Life(MainLoop* l, HotKeyCenter* c) : loop(l), center(c) {}
    MainLoop* loop;
    // Cleared by the destructor before it releases anything, so a press already posted finds no
    // centre.
    std::atomic<HotKeyCenter*> center;
    // The digits the strip shows, read on the handler's thread.
    mutable std::mutex shownMutex;
    // Digit index to the id shown on it; written by setShownDigits on the main thread and read by
    // the handler, under shownMutex both times.
    std::map<int, std::string> shown;

    std::optional<std::string> shownDigit(int index) const {
        std::lock_guard lock(shownMutex);
        const auto found = shown.find(index);
        return found != shown.end() ? std::optional(found->second) : std::nullopt;
    }
};

HotKeyCenter::HotKeyCenter(HotKeyRegistrar& registrar, MainLoop& loop, const Clock& clock)
    : registrar_(registrar),
      loop_(loop),
      clock_(clock),
      life_(std::make_shared<Life>(&loop, this)) {}

HotKeyCenter::~HotKeyCenter() {
    // Clearing the pointer first makes presses still queued on the main loop do nothing while the
    // keys are released.
    life_->center.store(nullptr);
    for (auto* ref : {&toggleRef_, &searchRef_, &escapeRef_}) {
        if (*ref) {
            unregisterKey(**ref);
        }
    }
    for (const auto& [index, handle] : numberRefs_) {
        unregisterKey(handle);
    }
    for (const auto& [key, handle] : editRefs_) {
        unregisterKey(handle);
    }
    buttonBook_.clear([this](const Handle& handle) { unregisterKey(handle); });
}

void HotKeyCenter::installHandler() {
    // Installs at most once; if installing failed, handlerRef_ stays empty and a later call tries
    // again.
    if (handlerRef_) {
        return;
    }
    std::weak_ptr<Life> weak = life_;
    auto installed =
        registrar_.installHandler([weak](const std::optional<HotKeyID>& id) -> std::int32_t {
            auto life = weak.lock();
            // Presses with another signature, with no id, or arriving after the centre is gone are
            // passed on as not handled.
            if (!life || !life->center.load() || !id || id->signature != signature) {
                return HotKeyRegistrar::eventNotHandledError;
            }
            const std::uint32_t pressed = id->id;
            // A digit is taken as it shows now, when its key went down: by the time the press
            // runs on the main loop the row may have changed.
            std::optional<std::string> shownID;
            // Only ids in the number range read a digit; for example the third number key, id
            // firstNumberID + 2, reads index 2.
            if (pressed >= firstNumberID && pressed < firstNumberID + NumberKeys::keyCodes.size()) {
                shownID = life->shownDigit(static_cast<int>(pressed - firstNumberID));
            }
            // The posted task holds only the weak pointer, so a queued press does not keep the
            // centre's state alive.
            life->loop->post([weak, pressed, shownID = std::move(shownID)] {
                if (auto alive = weak.lock()) {
                    if (auto* center = alive->center.load()) {
                        center->dispatchHotKey(pressed, shownID);
                    }
                }
            });
            return HotKeyRegistrar::noError;
        });
    if (installed) {
        handlerRef_ = *installed;
    }
}

void HotKeyCenter::setShownDigits(std::map<int, std::string> ids) {
    std::lock_guard lock(life_->shownMutex);
    life_->shown = std::move(ids);
}

std::optional<std::string> HotKeyCenter::shownDigit(int index) const {
    return life_->shownDigit(index);
}

void HotKeyCenter::dispatchHotKey(std::uint32_t id, const std::optional<std::string>& shownID) {
    // Presses inside the quiet window set by quietUntil are dropped, and onQuietDrop is told.
    if (!KeystrokeLoopGuard::mayFire(clock_.monotonic(), quietUntil)) {
        if (auto told = onQuietDrop) {
            told();
        }
        return;
    }
    // Actions are copied before they run, so that one may replace itself.
    if (id == escapeID && escapeRef_) {
        if (auto action = escapeAction_) {
            action();
        }
        return;
    }
    if (id == searchID) {
        if (auto action = searchAction) {
            action();
        }
        return;
    }
    if (id == toggleID) {
        if (auto action = toggleAction) {
            action();
        }
        return;
    }
    // A number id whose key is not registered falls through to the edit and button lookups; edit
    // ids are only looked for at or above firstNumberID.
    if (id >= firstNumberID) {
        const std::uint32_t offset = id - firstNumberID;
        if (offset < NumberKeys::keyCodes.size() &&
            numberRefs_.contains(static_cast<int>(offset))) {
            if (auto action = numberAction) {
                action(static_cast<int>(offset), shownID);
            }
            return;
        }
        const auto edits = StripEditKey::allCases();
        if (id >= firstEditID && id < firstEditID + edits.size()) {
            // The id maps back by position in allCases, so syncEditKeys must number keys in that
            // same order.
            const StripEditKey key = edits[id - firstEditID];
            if (editRefs_.contains(key)) {
                if (auto action = editAction_) {
                    action(key);
                }
                return;
            }
        }
    }
    // Any other id is looked up among the live per-button registrations; an unknown id does
    // nothing.
    if (auto target = buttonBook_.target(id)) {
        if (auto action = buttonAction) {
            action(*target);
        }
    }
}

std::optional<HotKeyCenter::Handle> HotKeyCenter::registerKey(std::uint32_t keyCode,
                                                              std::uint32_t modifiers,
                                                              std::uint32_t id) {
    // Every key is registered under the centre's signature, which the handler checks before
    // posting.
    const auto result = registrar_.registerHotKey(keyCode, modifiers, HotKeyID{signature, id});
    if (!result) {
        return std::nullopt;
    }
    return *result;
}

void HotKeyCenter::unregisterKey(Handle handle) {
    (void)registrar_.unregisterHotKey(handle);
}

bool HotKeyCenter::registerSlot(Slot slot, const HotKey& key) {
    requireMainThread(loop_, "HotKeyCenter::registerSlot");
    installHandler();
    // While suspended the key is only remembered and reported as accepted; resume registers it.
    if (isSuspended_) {
        slotKey(slot) = key;
        return true;
    }
    const std::uint32_t id = slot == Slot::toggle ? toggleID : searchID;
    auto outcome = HotKeyRebind::apply<Handle>(
        slotKey(slot), slotRef(slot), key,
        [&](const HotKey& k) { return registerKey(k.keyCode, k.modifiers, id); },
        [&](const Handle& handle) { unregisterKey(handle); });
    // The rebind outcome gives the key and handle the slot keeps, whether or not the new key was
    // taken.
    slotKey(slot) = outcome.hotKey;
    slotRef(slot) = outcome.ref;
    // lastError_ describes only the latest registerSlot call.
    lastError_ = outcome.succeeded
                     ? std::nullopt
                     : std::optional<std::string>(HotKeyConflict::registrationFailedMessage(key));
    return outcome.succeeded;
}

void HotKeyCenter::setEscapeEnabled(bool enabled, Action action) {
    requireMainThread(loop_, "HotKeyCenter::setEscapeEnabled");
    // Disabling, suspension and paused strip keys each drop both the action and the registration.
    if (!enabled || isSuspended_ || stripKeysPaused_) {
        escapeAction_ = nullptr;
        if (escapeRef_) {
            unregisterKey(*escapeRef_);
            escapeRef_.reset();
        }
        return;
    }
    escapeAction_ = std::move(action);
    // When already registered only the action is replaced; a failed registration leaves escapeRef_
    // empty, so the next enabling call tries again.
    if (escapeRef_) {
        return;
    }
    installHandler();
    escapeRef_ = registerKey(escapeKeyCode, 0, escapeID);
}

std::set<int> HotKeyCenter::syncNumberKeys(bool visible, const std::vector<bool>& enabled,
                                           bool searchOpen) {
    requireMainThread(loop_, "HotKeyCenter::syncNumberKeys");
    // Number keys are shown only while the strip is visible and neither suspension nor a pause
    // holds.
    const bool shown = visible && !isSuspended_ && !stripKeysPaused_;
    const std::set<int> wanted = NumberKeys::wanted(shown, enabled, searchOpen);
    const auto changes = numberBook_.sync(wanted);
    for (int index : changes.toUnregister) {
        if (auto it = numberRefs_.find(index); it != numberRefs_.end()) {
            const Handle handle = it->second;
            numberRefs_.erase(it);
            unregisterKey(handle);
        }
    }
    if (!changes.toRegister.empty()) {
        installHandler();
    }
    for (int index : changes.toRegister) {
        const auto handle = registerKey(NumberKeys::keyCodes[static_cast<std::size_t>(index)], 0,
                                        firstNumberID + static_cast<std::uint32_t>(index));
        if (handle) {
            numberRefs_[index] = *handle;
        }
        // Each attempt's result is recorded, which feeds the failure counts read by
        // numberKeysNeedRetry.
        numberBook_.record(index, handle.has_value());
    }
    return numberBook_.badges(wanted);
}

bool HotKeyCenter::numberKeysNeedRetry() const {
    for (const auto& [index, count] : numberBook_.failures) {
        // A retry is due when some key has failed, has not been given up on and is still
        // unregistered.
        if (count > 0 && !numberBook_.isGivenUp(index) && !numberRefs_.contains(index)) {
            return true;
        }
    }
    return false;
}

void HotKeyCenter::syncEditKeys(const std::set<StripEditKey>& wanted,
                                std::function<void(StripEditKey)> action) {
    requireMainThread(loop_, "HotKeyCenter::syncEditKeys");
    // Suspension or a pause empties the wanted set, so every edit key is released below.
    const std::set<StripEditKey> keys =
        isSuspended_ || stripKeysPaused_ ? std::set<StripEditKey>() : wanted;
    // The action is dropped once no edit key is wanted.
    editAction_ = keys.empty() ? nullptr : std::move(action);
    for (auto it = editRefs_.begin(); it != editRefs_.end();) {
        if (!keys.contains(it->first)) {
            unregisterKey(it->second);
            it = editRefs_.erase(it);
        } else {
            ++it;
        }
    }
    bool installed = false;
    for (StripEditKey key : keys) {
        if (editRefs_.contains(key)) {
            continue;
        }
        // The handler is installed once, and only if some key needs registering.
        if (!installed) {
            installHandler();
            installed = true;
        }
        const HotKey hotKey = key.hotKey();
        if (auto handle = registerKey(hotKey.keyCode, hotKey.modifiers,
                                      firstEditID + static_cast<std::uint32_t>(key.index()))) {
            editRefs_.emplace(key, *handle);
        }
    }
}

void HotKeyCenter::syncButtonKeys() {
    requireMainThread(loop_, "HotKeyCenter::syncButtonKeys");
    // Nothing happens while suspended; buttonWanted is kept, and resume calls this again.
    if (isSuspended_) {
        return;
    }
    if (!buttonWanted.empty()) {
        installHandler();
    }
    // Keys the system refuses land in the book's failed map rather than being reported here.
    buttonBook_.sync(
        buttonWanted,
        [this](const HotKey& key, std::uint32_t id) {
            return registerKey(key.keyCode, key.modifiers, id);
        },
        [this](const Handle& handle) { unregisterKey(handle); });
}

void HotKeyCenter::releaseNumberKeys() {
    for (const auto& [index, handle] : numberRefs_) {
        unregisterKey(handle);
    }
    numberRefs_.clear();
    // Resetting the book also forgets failure counts, so the keys start fresh on the next sync.
    numberBook_ = NumberKeys();
}

void HotKeyCenter::releaseEditKeys() {
    for (const auto& [key, handle] : editRefs_) {
        unregisterKey(handle);
    }
    editRefs_.clear();
    editAction_ = nullptr;
}

void HotKeyCenter::suspend() {
    requireMainThread(loop_, "HotKeyCenter::suspend");
    if (isSuspended_) {
        return;
    }
    isSuspended_ = true;
    // Slot handles are dropped but the slot keys are kept for resume.
    for (auto* ref : {&toggleRef_, &searchRef_, &escapeRef_}) {
        if (*ref) {
            unregisterKey(**ref);
            ref->reset();
        }
    }
    releaseNumberKeys();
    releaseEditKeys();
    buttonBook_.clear([this](const Handle& handle) { unregisterKey(handle); });
}

bool HotKeyCenter::resume() {
    requireMainThread(loop_, "HotKeyCenter::resume");
    if (!isSuspended_) {
        // Returns true when not suspended, as there is nothing to restore.
        return true;
    }
    isSuspended_ = false;
    std::vector<std::string> errors;
    for (Slot slot : {Slot::toggle, Slot::search}) {
        if (!slotKey(slot)) {
            continue;
        }
        const HotKey key = *slotKey(slot);
        // The key is cleared first so that registerSlot, no longer suspended, handles it as a
        // fresh assignment.
        slotKey(slot).reset();
        if (!registerSlot(slot, key)) {
            // On failure the key is put back, so lostSlots reports the slot as lost.
            slotKey(slot) = key;
            errors.push_back(lastError_.value_or(std::string()));
        }
    }
    if (errors.empty()) {
        lastError_.reset();
    } else {
        std::string joined;
        for (const auto& text : errors) {
            // The messages of both slots are joined with one space.
            joined += (joined.empty() ? "" : " ") + text;
        }
        lastError_ = joined;
    }
    // Only the slots and button keys return here; Escape, number and edit keys come back on their
    // next sync call.
    syncButtonKeys();
    return errors.empty();
}

void HotKeyCenter::setStripKeysPaused(bool paused) {
    requireMainThread(loop_, "HotKeyCenter::setStripKeysPaused");
    if (paused == stripKeysPaused_) {
        return;
    }
    stripKeysPaused_ = paused;
    // Unpausing registers nothing itself; the strip keys return on their next sync call.
    if (!paused) {
        return;
    }
    // Only strip keys are released; the toggle, search and per-button keys stay registered.
    if (escapeRef_) {
        unregisterKey(*escapeRef_);
        escapeRef_.reset();
    }
    releaseNumberKeys();
    releaseEditKeys();
}

std::vector<HotKeyCenter::Slot> HotKeyCenter::lostSlots() const {
    std::vector<Slot> lost;
    // Empty while suspended, since suspend releases the slot handles.
    if (isSuspended_) {
        return lost;
    }
    if (toggleKey_ && !toggleRef_) {
        lost.push_back(Slot::toggle);
    }
    if (searchKey_ && !searchRef_) {
        lost.push_back(Slot::search);
    }
    return lost;
}

std::vector<HotKey> HotKeyCenter::reservedKeys() const {
    std::vector<HotKey> keys;
    // Slot keys count even when not registered, as while suspended or after a failed registration;
    // per-button keys count only while live.
    if (toggleKey_) {
        keys.push_back(*toggleKey_);
    }
    if (searchKey_) {
        keys.push_back(*searchKey_);
    }
    for (const auto& [target, entry] : buttonBook_.live) {
        keys.push_back(entry.hotKey);
    }
    if (escapeRef_) {
        keys.push_back(HotKey{escapeKeyCode, 0, "Esc"});
    }
    for (const auto& [key, handle] : editRefs_) {
        keys.push_back(key.hotKey());
    }
    for (const auto& [index, handle] : numberRefs_) {
        // Number keys are labelled by position from 1, so index 0 shows as "1".
        keys.push_back(HotKey{NumberKeys::keyCodes[static_cast<std::size_t>(index)], 0,
                              std::to_string(index + 1)});
    }
    return keys;
}

bool HotKeyCenter::canRegister(const HotKey& key, const ButtonTarget& target) {
    requireMainThread(loop_, "HotKeyCenter::canRegister");
    // A key this button already holds live is accepted without probing.
    if (auto it = buttonBook_.live.find(target);
        it != buttonBook_.live.end() && it->second.hotKey.sameKeys(key)) {
        return true;
    }
    // The probe registers under probeID and is released at once, so nothing stays registered.
    auto handle = registerKey(key.keyCode, key.modifiers, probeID);
    if (!handle) {
        return false;
    }
    unregisterKey(*handle);
    return true;
}

void HotKeyCenter::unregisterAll() {
    requireMainThread(loop_, "HotKeyCenter::unregisterAll");
    // Number keys go through the usual sync with the strip hidden and no key enabled.
    syncNumberKeys(false, {}, false);
    setEscapeEnabled(false, nullptr);
    for (Slot slot : {Slot::toggle, Slot::search}) {
        if (slotRef(slot)) {
            unregisterKey(*slotRef(slot));
        }
        slotRef(slot).reset();
        slotKey(slot).reset();
    }
    // Clearing buttonWanted as well keeps a later syncButtonKeys or resume from registering the
    // button keys again.
    buttonWanted.clear();
    buttonBook_.clear([this](const Handle& handle) { unregisterKey(handle); });
}

}  // namespace vz
