#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Published.hpp"
#include "core/base/Subscription.hpp"
#include "core/editing/EditorScope.hpp"
#include "core/editor/AppChoice.hpp"
#include "core/editor/EditorFocus.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/hotkeys/ButtonTarget.hpp"
#include "platform/api/RunningApplications.hpp"

namespace vz {

// The strip editor page's own state and rules: which scope is edited (kept as a key, an app's
// bundle id or `everyAppKey`), which apps the scope picker offers, the question asked before a
// switch would drop unfinished commands, and where the keyboard is. It owns the page's editor
// controller for its whole life; everything else the page shows is the controller's.
//
// Main thread only. The view draws it and forwards the user's choices; the texts it hands out
// keep the home platform's key glyphs.
class StripEditorTab {
  public:
    // The key of the every-app scope: U+001F followed by "everywhere".
    static constexpr std::string_view everyAppKey =
        "\x1F"
        "everywhere";

    struct Dependencies {
        StripEditorController::Dependencies controller;
        // The app the strip follows when the page opens; none (or one without a bundle id): the
        // page opens on every app.
        std::optional<MenuTarget> target{};
        // The running apps that are ordinary windowed apps, in the workspace's order.
        std::function<std::vector<RunningApplication>()> runningApplications{};
        // This program's own bundle id, never offered; none when it could not be read.
        std::optional<std::string> ownBundleID{};
        // The hot-key recorder of the settings window: the command whose key it records, and
        // how to stop it. None: no recording to follow.
        Published<std::optional<ButtonTarget>>* recordingButton = nullptr;
        std::function<void()> stopRecording{};
    };

    explicit StripEditorTab(Dependencies dependencies);
    ~StripEditorTab();
    StripEditorTab(const StripEditorTab&) = delete;
    StripEditorTab& operator=(const StripEditorTab&) = delete;

    StripEditorController& controller() { return *controller_; }
    const StripEditorController& controller() const { return *controller_; }

    // ---- Published ---------------------------------------------------------------------------
    // The edited scope's key.
    Published<std::string> selectedKey;
    // Apps added through "Other App…", kept for the page's life.
    Published<std::vector<AppChoice>> chosen;
    // A key waiting for the answer to "Discard unfinished commands?".
    Published<std::optional<std::string>> pendingKey;
    // Which control has the keyboard.
    Published<std::optional<EditorFocus>> focus;

    // ---- The picker --------------------------------------------------------------------------

    // Running apps, apps with a stored strip, chosen apps and the edited app, each bundle id
    // once, sorted by name.
    std::vector<AppChoice> appChoices() const;
    EditorScope scope(std::string_view key) const;
    // A scope asked for: at once, or after the question when commands are unfinished.
    void requestScope(const std::string& key);
    // The answers to the question.
    void discard();
    void keepEditing();
    // Switches to the scope at once, without the question (an imported strip's app): an app the
    // picker does not offer yet is added to it.
    void switchTo(const EditorScope& target);
    // An app picked with "Other App…" (its bundle id and its name).
    void otherAppChosen(const std::string& bundleID, const std::string& displayName);

    // ---- The page coming and going -----------------------------------------------------------

    // The page shows: the editor reads the stores afresh.
    void appeared();
    // The page goes: recording stops and the all-commands panel closes.
    void disappearing();

    // ---- Texts -------------------------------------------------------------------------------

    std::string title() const;
    std::string subtitle() const;
    int unfinishedCount() const;
    // The question's message for that many unfinished commands.
    static std::string unfinishedMessage(int count);
    // The page's Undo and Redo keys are on unless a text field has the keyboard.
    bool undoKeysActive() const;
    // The system's Reduce Motion setting, as the controller's reorder reads it.
    bool reduceMotion() const { return reduceMotion_ && reduceMotion_(); }
    MainLoop& loop() const { return loop_; }

  private:
    void selectedKeyChanged();

    MainLoop& loop_;
    std::function<bool()> reduceMotion_;
    std::unique_ptr<StripEditorController> controller_;
    std::function<std::vector<RunningApplication>()> runningApplications_;
    std::optional<std::string> ownBundleID_;
    std::function<void()> stopRecording_;
    std::optional<ButtonTarget> recording_;
    Subscription recordingSink_;
    bool gone_ = false;
};

}  // namespace vz
