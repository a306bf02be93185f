#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/base/Published.hpp"
#include "core/commands/Keystroke.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "platform/api/KeyboardLayout.hpp"
#include "platform/api/Keys.hpp"
#include "platform/api/LocalKeyMonitor.hpp"

namespace vz {

// Records one key combination that the user presses in an editor. While it records, every global
// hot key of the program is taken away, so every combination reaches it, and every key-down is
// swallowed. Escape alone cancels; the editor window losing focus ends recording too. Main
// thread only; going away ends a recording in progress silently.
class KeystrokeRecorder {
  public:
    static constexpr std::uint16_t escapeKeyCode = Keys::Code::escape;

    KeystrokeRecorder(LocalKeyMonitor& monitor, HotKeyCenter& center, const KeyboardLayout& layout);
    ~KeystrokeRecorder();
    KeystrokeRecorder(const KeystrokeRecorder&) = delete;
    KeystrokeRecorder& operator=(const KeystrokeRecorder&) = delete;

    Published<bool> isRecording{false};

    // Ends any recording in progress silently, then records at most one keystroke for
    // `onRecord`, which is called once recording has ended and the hot keys are back.
    void start(std::optional<LocalKeyMonitor::WindowID> window,
               std::function<void(const Keystroke&)> onRecord);
    // Ends recording without calling the receiver; safe at any time.
    void stop();

    bool hasMonitor() const { return monitor_.has_value(); }
    bool hasResignObserver() const { return resignObserver_.has_value(); }

  private:
    bool record(const LocalKeyMonitor::KeyDown& event);

    LocalKeyMonitor& keyMonitor_;
    HotKeyCenter& center_;
    const KeyboardLayout& layout_;
    std::optional<LocalKeyMonitor::Token> monitor_;
    std::optional<LocalKeyMonitor::Token> resignObserver_;
    std::function<void(const Keystroke&)> onRecord_;
    // The handlers hold the recorder through this, weakly.
    std::shared_ptr<KeystrokeRecorder*> self_;
};

}  // namespace vz
