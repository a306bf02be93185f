#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Published.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/hotkeys/ButtonTarget.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "platform/api/KeyboardLayout.hpp"
#include "platform/api/LocalKeyMonitor.hpp"
#include "platform/api/SymbolicHotKeys.hpp"

namespace vz {

class StripModel;

// The settings window's recorder of global hot keys: the strip and search slots, whose keys live
// in the strip model's preferences, and the per-command keys of the strip model's button hot-key
// store. While it records, every global hot key of the program is paused and the key-downs of
// the program's own windows come here; the first acceptable key is checked against the other
// slot, the system's shortcuts and the other commands' keys, registered and stored. Whatever is
// refused or fails leaves a warning text for its slot or command (nothing of it is stored). A key
// refused while recording goes on is told only while that recording lasts: its text goes when the
// recording ends, however it ends. What a recording ended with (a key the desktop would not
// register, a key that did not come back, the limit of commands reached, a key the desktop also
// uses) stays until that slot or command is recorded again. Escape alone ends recording without a
// change, as does the recording window losing focus.
//
// One per settings window; main thread only. Warning texts keep the home platform's key glyphs;
// views show them the way this desktop writes keys.
class ShortcutSettings {
  public:
    using Slot = HotKeyCenter::Slot;
    using WindowID = LocalKeyMonitor::WindowID;

    struct Dependencies {
        StripModel& model;
        HotKeyCenter& center;
        // The key-downs of the program's windows and their losing focus.
        LocalKeyMonitor& keys;
        const KeyboardLayout& layout;
        // The system's own shortcuts, read when recording begins.
        const SymbolicHotKeys& systemShortcuts;
        // The system's alert sound.
        std::function<void()> beep;
    };

    explicit ShortcutSettings(Dependencies dependencies);
    // Ends a recording in progress (the hot keys come back).
    ~ShortcutSettings();
    ShortcutSettings(const ShortcutSettings&) = delete;
    ShortcutSettings& operator=(const ShortcutSettings&) = delete;

    // The slot or the command being recorded; never both.
    Published<std::optional<Slot>> recording;
    Published<std::map<Slot, std::string>> warnings;
    Published<std::optional<ButtonTarget>> recordingButton;
    Published<std::map<ButtonTarget, std::string>> buttonWarnings;

    // The slot's current key, from the model's preferences.
    HotKey key(Slot slot) const;
    // Starts recording the slot, or ends recording when that very slot is being recorded.
    // `window` is the window that has the keyboard now; its losing focus ends recording.
    void toggleRecording(Slot slot, std::optional<WindowID> window);
    // The same for one command.
    void toggleRecording(const ButtonTarget& target, std::optional<WindowID> window);
    void startRecording(const ButtonTarget& target, std::optional<WindowID> window);
    // Ends any recording; harmless at any time.
    void stopRecording();
    // Removes a command's key.
    void clear(const ButtonTarget& target);
    // Puts the default keys back into both slots (search first when it holds the strip's
    // default key, so that it gives that key up before the strip slot takes it).
    void restoreDefaults();
    // Both slots hold their default keys (labels and other modifier bits aside).
    bool usesDefaults() const;

    // The name of a command in warnings: its candidate's name, or "another command".
    std::string buttonName(const ButtonTarget& target) const;

    // What this recorder records with, for the window's other key recorders (the keys a custom
    // command sends).
    LocalKeyMonitor& keyMonitor() const { return keys_; }
    HotKeyCenter& hotKeyCenter() const { return center_; }
    const KeyboardLayout& keyboardLayout() const { return layout_; }

    // Whether the key monitor and the focus observer are installed (exactly while recording).
    bool isMonitoring() const { return monitor_.has_value(); }
    bool observesWindow() const { return resignObserver_.has_value(); }

  private:
    void beginMonitoring(std::optional<WindowID> window);
    void handleKey(const LocalKeyMonitor::KeyDown& event);
    bool setSlotKey(Slot slot, const HotKey& key);
    void assignButtonKey(const HotKey& key, const ButtonTarget& target);
    std::string failureText(Slot slot, const HotKey& key) const;
    void setWarning(Slot slot, std::optional<std::string> text);
    void setButtonWarning(const ButtonTarget& target, std::optional<std::string> text);
    void beep() const;

    StripModel& model_;
    HotKeyCenter& center_;
    LocalKeyMonitor& keys_;
    const KeyboardLayout& layout_;
    const SymbolicHotKeys& systemShortcuts_;
    std::function<void()> beep_;

    std::optional<LocalKeyMonitor::Token> monitor_;
    std::optional<LocalKeyMonitor::Token> resignObserver_;
    // The system's enabled shortcuts, read when recording began.
    std::vector<HotKey> system_;
    // The warning of what is being recorded refuses a key typed in this recording.
    bool refusalShown_ = false;
    // The handlers hold the model through this, weakly.
    std::shared_ptr<ShortcutSettings*> self_;
};

}  // namespace vz
