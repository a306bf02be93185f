#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/configuration/NumberKeys.hpp"
#include "core/editing/StripEditKey.hpp"
#include "core/hotkeys/ButtonHotKeyBook.hpp"
#include "core/hotkeys/ButtonTarget.hpp"
#include "platform/api/HotKeyRegistrar.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

// The program's system-wide hot keys: the strip toggle and menu-search slots, Escape while the
// strip is open, the digit keys 1 to 6 while it shows numbered buttons, the keys of the keyboard
// edit mode and the per-button hot keys. It holds every registration, maps each press back to the
// action its owner handed in, lets a shortcut recorder take every key away for a while, lets the
// welcome flow hold the strip-only keys back, and drops presses during the quiet period after the
// program posted keys itself. A main-thread object; presses are posted to the main loop.
class HotKeyCenter {
  public:
    using Handle = HotKeyRegistrar::Handle;
    using Action = std::function<void()>;

    // The two user-set slots, toggle first.
    enum class Slot { toggle, search };

    // The four characters "MVNT".
    static constexpr std::uint32_t signature = 0x4D564E54;
    static constexpr std::uint32_t toggleID = 1;
    static constexpr std::uint32_t searchID = 2;
    static constexpr std::uint32_t escapeID = 3;
    static constexpr std::uint32_t firstNumberID = 100;
    static constexpr std::uint32_t firstEditID = 200;
    static constexpr std::uint32_t probeID = 999;
    static constexpr std::uint32_t escapeKeyCode = Keys::Code::escape;

    // The loop runs the presses; the clock's monotonic time is compared with `quietUntil`.
    HotKeyCenter(HotKeyRegistrar& registrar, MainLoop& loop, const Clock& clock);
    // Releases every registration still held. The handler stays with the registrar but does
    // nothing once the centre is gone.
    ~HotKeyCenter();
    HotKeyCenter(const HotKeyCenter&) = delete;
    HotKeyCenter& operator=(const HotKeyCenter&) = delete;

    // Set by their owners, who hold themselves weakly in them.
    Action toggleAction;
    Action searchAction;
    // A digit key: its index (0 for "1") and the id of the button the strip showed with that
    // digit when the key went down (none when it showed none).
    std::function<void(int index, const std::optional<std::string>& shownID)> numberAction;
    std::function<void(const ButtonTarget&)> buttonAction;
    // The per-button keys that should be live now; the strip model sets it, then calls
    // syncButtonKeys().
    std::map<ButtonTarget, HotKey> buttonWanted;
    // Presses before this monotonic time are dropped. The command performer sets it to now plus
    // the echo window before it posts keys and again after every send.
    std::optional<double> quietUntil;
    // Told of each press dropped for the quiet period.
    std::function<void()> onQuietDrop;

    // Assigns the key to the slot and registers it (while suspended, only stores it). A refused
    // key leaves the slot's previous key registered; `lastError` then says so.
    bool registerSlot(Slot slot, const HotKey& key);
    // Holds Escape with the action, or lets it go.
    void setEscapeEnabled(bool enabled, Action action);
    // Holds the digit keys of the pressable buttons among the first six while the strip shows
    // and search is closed; answers the buttons that show a digit badge.
    std::set<int> syncNumberKeys(bool visible, const std::vector<bool>& enabled, bool searchOpen);
    // Some digit key failed, is not given up and is not held: the caller tries again shortly.
    bool numberKeysNeedRetry() const;
    // What the strip shows on screen now: for each digit index, the id of the button drawn with
    // that digit's badge. The strip's view sets it as it draws; a digit key takes it on the thread
    // that hears the key go down, so the press is of the button shown then, whatever the row has
    // become by the time the press runs.
    void setShownDigits(std::map<int, std::string> ids);
    std::optional<std::string> shownDigit(int index) const;
    // Holds exactly the wanted edit-mode keys.
    void syncEditKeys(const std::set<StripEditKey>& wanted,
                      std::function<void(StripEditKey)> action);
    // Brings the per-button registrations in line with `buttonWanted`.
    void syncButtonKeys();

    // Takes every key away while a shortcut is recorded.
    void suspend();
    // Gives the slot and button keys back; true when every slot with a key was registered again.
    // Escape, digit and edit keys come back with their owners' next sync.
    bool resume();
    // Holds Escape, the digit and the edit keys back (or lets their owners re-sync them).
    void setStripKeysPaused(bool paused);

    // Slots with a key but no registration, toggle first; none while suspended.
    std::vector<Slot> lostSlots() const;
    // Every key the program holds or claims now, for the keystroke loop guard.
    std::vector<HotKey> reservedKeys() const;
    // Whether a per-button key can be taken for the target (a probe registration).
    bool canRegister(const HotKey& key, const ButtonTarget& target);
    // The releases made when the program ends; the edit keys stay to the end of the process.
    void unregisterAll();

    const std::optional<HotKey>& toggleKey() const { return toggleKey_; }
    const std::optional<HotKey>& searchKey() const { return searchKey_; }
    const std::optional<HotKey>& key(Slot slot) const {
        return slot == Slot::toggle ? toggleKey_ : searchKey_;
    }
    const std::optional<Handle>& toggleRef() const { return toggleRef_; }
    const std::optional<Handle>& searchRef() const { return searchRef_; }
    const std::optional<Handle>& escapeRef() const { return escapeRef_; }
    const std::map<int, Handle>& numberRefs() const { return numberRefs_; }
    const std::map<StripEditKey, Handle>& editRefs() const { return editRefs_; }
    const NumberKeys& numberBook() const { return numberBook_; }
    const ButtonHotKeyBook<Handle>& buttonBook() const { return buttonBook_; }
    // The failure text of the last slot registration or resume; none after a success.
    const std::optional<std::string>& lastError() const { return lastError_; }
    bool isSuspended() const { return isSuspended_; }
    bool stripKeysPaused() const { return stripKeysPaused_; }
    bool handlerInstalled() const { return handlerRef_.has_value(); }

  private:
    struct Life;

    void installHandler();
    void dispatchHotKey(std::uint32_t id, const std::optional<std::string>& shownID);
    std::optional<Handle> registerKey(std::uint32_t keyCode, std::uint32_t modifiers,
                                      std::uint32_t id);
    void unregisterKey(Handle handle);
    void releaseNumberKeys();
    void releaseEditKeys();
    std::optional<HotKey>& slotKey(Slot slot) {
        return slot == Slot::toggle ? toggleKey_ : searchKey_;
    }
    std::optional<Handle>& slotRef(Slot slot) {
        return slot == Slot::toggle ? toggleRef_ : searchRef_;
    }

    HotKeyRegistrar& registrar_;
    MainLoop& loop_;
    const Clock& clock_;
    std::shared_ptr<Life> life_;

    std::optional<Handle> toggleRef_;
    std::optional<HotKey> toggleKey_;
    std::optional<Handle> searchRef_;
    std::optional<HotKey> searchKey_;
    std::optional<Handle> escapeRef_;
    Action escapeAction_;
    std::map<int, Handle> numberRefs_;
    NumberKeys numberBook_;
    ButtonHotKeyBook<Handle> buttonBook_;
    std::optional<HotKeyRegistrar::HandlerRef> handlerRef_;
    std::map<StripEditKey, Handle> editRefs_;
    std::function<void(StripEditKey)> editAction_;
    std::optional<std::string> lastError_;
    bool isSuspended_ = false;
    bool stripKeysPaused_ = false;
};

}  // namespace vz
