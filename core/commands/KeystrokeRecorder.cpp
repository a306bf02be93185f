/*
 * Captures one key press for an editor by suspending the hot-key center, installing a key-down
 * monitor and, for a known window, an observer of that window losing key status. Handlers reach
 * the recorder only through a weak pointer to a shared cell holding its address, which the
 * destructor clears. Every way out of recording goes through stop. Stop removes both handlers,
 * drops the receiver and resumes the hot keys, retrying re-registration once when resuming fails.
 */
#include "core/commands/KeystrokeRecorder.hpp"

#include "core/commands/KeystrokeFlags.hpp"
#include "core/hotkeys/HotKeyRecovery.hpp"
#include "core/hotkeys/KeyLabels.hpp"

namespace vz {

// The shared cell points back at this object so that handlers can check whether it still exists.
KeystrokeRecorder::KeystrokeRecorder(LocalKeyMonitor& monitor, HotKeyCenter& center,
                                     const KeyboardLayout& layout)
    : keyMonitor_(monitor),
      center_(center),
      layout_(layout),
      self_(std::make_shared<KeystrokeRecorder*>(this)) {}

KeystrokeRecorder::~KeystrokeRecorder() {
    // Handlers still installed do nothing from now on.
    *self_ = nullptr;
    // Going away while recording gives the hot keys back, as ending the recording does.
    stop();
}

void KeystrokeRecorder::start(std::optional<LocalKeyMonitor::WindowID> window,
                              std::function<void(const Keystroke&)> onRecord) {
    // Ending an earlier recording first removes its handlers and gives its hot keys back before
    // they are suspended again.
    stop();
    onRecord_ = std::move(onRecord);
    isRecording.set(true);
    center_.suspend();
    std::weak_ptr<KeystrokeRecorder*> weak = self_;
    monitor_ = keyMonitor_.addKeyDownMonitor([weak](const LocalKeyMonitor::KeyDown& event) {
        auto self = weak.lock();
        // Events arriving after the recorder is gone, or after recording has ended, are not
        // swallowed.
        if (!self || !*self || !(*self)->isRecording.get()) {
            return false;
        }
        return (*self)->record(event);
    });
    // Only a known window is watched (0 would mean every window).
    if (window && *window != LocalKeyMonitor::anyWindow) {
        resignObserver_ = keyMonitor_.observeResignKey(*window, [weak] {
            if (auto self = weak.lock(); self && *self) {
                (*self)->stop();
            }
        });
    }
}

bool KeystrokeRecorder::record(const LocalKeyMonitor::KeyDown& event) {
    const auto modifiers = KeystrokeFlags::carbon(event.flags);
    // Escape with no modifiers cancels without calling the receiver; Escape with any modifier is
    // recorded like any other combination.
    if (event.keyCode == escapeKeyCode && modifiers == 0) {
        stop();
        return true;
    }
    Keystroke keystroke(event.keyCode, modifiers, KeyLabels::label(event.keyCode, layout_),
                        layout_.currentLayoutID(), false);
    // Moved out before stop, which clears onRecord_, so the receiver runs after the handlers are
    // removed and the hot keys resumed.
    auto receiver = std::move(onRecord_);
    stop();
    if (receiver) {
        receiver(keystroke);
    }
    return true;
}

void KeystrokeRecorder::stop() {
    if (monitor_) {
        keyMonitor_.removeMonitor(*monitor_);
        monitor_.reset();
    }
    if (resignObserver_) {
        keyMonitor_.removeObserver(*resignObserver_);
        resignObserver_.reset();
    }
    onRecord_ = nullptr;
    // Handlers and the receiver are cleared on every call, but the hot keys are resumed only when
    // a recording was in progress, so repeated calls resume once.
    if (!isRecording.get()) {
        return;
    }
    isRecording.set(false);
    if (!center_.resume()) {
        // The retry re-registers each lost slot that still has a key and reports success only when
        // no slot remains lost.
        HotKeyRecovery::retryOnce([this] {
            for (const auto slot : center_.lostSlots()) {
                if (const auto& key = center_.key(slot)) {
                    center_.registerSlot(slot, *key);
                }
            }
            return center_.lostSlots().empty();
        });
    }
}

}  // namespace vz
