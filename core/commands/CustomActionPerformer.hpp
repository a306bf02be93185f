#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Clock.hpp"
#include "core/base/Defaults.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/SerialQueue.hpp"
#include "core/commands/ActionApproval.hpp"
#include "core/commands/ActionRunResult.hpp"
#include "core/commands/ActionRunner.hpp"
#include "core/commands/Alert.hpp"
#include "core/commands/AlertPresenter.hpp"
#include "core/commands/KeystrokeSender.hpp"
#include "core/commands/RunHandle.hpp"
#include "core/commands/ShortcutListCache.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "platform/api/FileStore.hpp"
#include "platform/api/ProcessEnvironment.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/api/Workspace.hpp"

namespace vz {

// Runs one custom command when its button or hot key is pressed: opens a link or an app, runs a
// Shortcut, an AppleScript or a zsh script as a child process under the command's time limit, or
// sends recorded keys. Scripts, and keys that can quit an app or end the session, run only once
// the user has approved exactly what they do. Every failure becomes one sentence naming the
// command. A main-thread object; every answer arrives on the main loop.
class CustomActionPerformer {
  public:
    // Done, a text to show, or stopped (the user declined or the run was cancelled).
    struct Outcome {
        enum Kind { done, text, stopped };
        Kind kind = done;
        std::string message;  // for `text`

        static Outcome finished() { return {done, {}}; }
        static Outcome failure(std::string message) { return {text, std::move(message)}; }
        static Outcome halted() { return {stopped, {}}; }
        bool operator==(const Outcome&) const = default;
    };
    using Completion = std::function<void(Outcome)>;

    struct Services {
        MainLoop& loop;
        // Its monotonic time sets the hot keys' quiet period.
        const Clock& clock;
        std::shared_ptr<Defaults> defaults;
        std::shared_ptr<ApprovalKeyProvider> keys;
        std::shared_ptr<ActionRunner> runner;
        std::shared_ptr<ShortcutListCache> shortcuts;
        std::shared_ptr<Workspace> workspace;
        std::shared_ptr<const RunningApplications> applications;
        std::shared_ptr<AlertPresenter> alerts;
        std::shared_ptr<KeystrokeSender> sender;
        std::shared_ptr<const ProcessEnvironment> process;
        std::shared_ptr<const FileStore> files;
        HotKeyCenter& hotKeys;
    };

    // Waits after activating the target before dangerous keys are sent.
    static constexpr double activationPause = 0.2;

    explicit CustomActionPerformer(Services services);
    ~CustomActionPerformer();
    CustomActionPerformer(const CustomActionPerformer&) = delete;
    CustomActionPerformer& operator=(const CustomActionPerformer&) = delete;

    // Runs the command; `hotKey` is the command's own button hot key (part of what an approval
    // covers), `reserved` the program's other hot keys, which are never sent. Cancelling the
    // handle stops the run (and its process).
    std::shared_ptr<RunHandle> perform(const CustomAction& action,
                                       std::optional<std::int32_t> target,
                                       const std::optional<HotKey>& hotKey,
                                       const std::vector<HotKey>& reserved, Completion done);
    // Sends a preset's keys one after the other, 0.06 s apart.
    std::shared_ptr<RunHandle> performKeys(const std::vector<Keystroke>& steps,
                                           const std::string& name,
                                           std::optional<std::int32_t> target,
                                           const std::vector<HotKey>& reserved, Completion done);

    // The prompt before a script command runs: on its first run, after a change, or before
    // every run when no approval can be kept (`need` says which).
    static Alert firstRunAlert(const CustomAction& action,
                               ActionApproval::Need need = ActionApproval::Need::firstRun);
    // The prompt before keys that can quit an app, lock the screen, log out or shut down.
    static Alert confirmSendAlert(const CustomAction& action, const Keystroke& keystroke,
                                  const std::string& appName,
                                  ActionApproval::Need need = ActionApproval::Need::firstRun);
    // The sentence of both prompts when no approval can be kept.
    static constexpr const char* notKeptText =
        "No keyring is available to keep your approval, so you are asked before every run.";

    // Told on the main loop whenever the performer learns whether approvals can be kept: from
    // `learnApprovalKeeping`, and from every check of a command that asks.
    std::function<void(bool kept)> onApprovalKeeping;
    // Asks the keychain, off the main thread, whether approvals can be kept; nothing is made or
    // unlocked in it. The answer goes to `onApprovalKeeping`.
    void learnApprovalKeeping();
    static Outcome failureText(const ActionRunResult& result, const CustomAction& action);

    // The failure texts, each beginning with the command's name in typographic quotes.
    static std::string linkRefusedText(const std::string& name);
    // `reason`: why, in the desktop's words (a clause that follows a colon); empty when none.
    static std::string linkFailedText(const std::string& name, const std::string& reason = {});
    static std::string appNotFoundText(const std::string& name);
    static std::string appFailedText(const std::string& name, const std::string& reason = {});
    static std::string unsuccessfulText(const std::string& name);
    static std::string couldNotStartText(const std::string& name);
    static std::string tookLongerText(const std::string& name, double timeout);
    static std::string nulText(const std::string& name);
    static std::string noKeysRecordedText(const std::string& name);
    static std::string noKeysSentText(const std::string& name);
    // A command of a kind that cannot run on this desktop.
    static std::string notRunnableText(const std::string& name, const std::string& reason);
    static constexpr const char* unknownAppName = "the app";

  private:
    struct Life {};
    using Weak = std::weak_ptr<Life>;

    void finish(const Completion& done, Outcome outcome);
    void performLink(const CustomAction& action, const Completion& done);
    void performApp(const CustomAction& action, const Completion& done);
    void performShortcut(const CustomAction& action, std::shared_ptr<RunHandle> handle,
                         Completion done);
    void performScript(const CustomAction& action, const std::optional<HotKey>& hotKey,
                       std::shared_ptr<RunHandle> handle, Completion done);
    void runScript(const CustomAction& action, std::shared_ptr<RunHandle> handle, Completion done);
    // Runs `whenApproved` at once when the command's approval stands; otherwise shows the alert
    // `ask` makes and, when the user approves, stores the approval and runs `afterApproving`.
    // Declining ends the run stopped.
    void confirmThen(const CustomAction& action, const std::optional<HotKey>& hotKey,
                     std::function<Alert(ActionApproval::Need)> ask, Completion done,
                     std::function<void()> whenApproved, std::function<void()> afterApproving);
    void performKeystroke(const CustomAction& action, std::optional<std::int32_t> target,
                          const std::optional<HotKey>& hotKey, const std::vector<HotKey>& reserved,
                          std::shared_ptr<RunHandle> handle, Completion done);
    void sendApproved(const Keystroke& keystroke, std::int32_t target,
                      const std::optional<HotKey>& hotKey, const std::vector<HotKey>& reserved,
                      std::shared_ptr<RunHandle> handle, Completion done);
    void sendStep(std::vector<Keystroke> steps, std::size_t index, std::string name,
                  std::int32_t target, std::vector<HotKey> reserved,
                  std::shared_ptr<RunHandle> handle, Completion done);
    // Sends one keystroke off the main thread after checking it against the reserved keys read
    // now, once the keys of `hotKey` (the command's own, which may have run it) are let go; the
    // answer comes back on the main loop, with the quiet period set again.
    void sendOne(const Keystroke& keystroke, std::int32_t target,
                 const std::vector<HotKey>& reserved, std::optional<HotKey> hotKey,
                 std::function<void(KeystrokeSender::Result)> then);
    // A running app with this process id, other than this program.
    bool targetUsable(std::optional<std::int32_t> target) const;
    std::vector<HotKey> reservedKeys(const std::vector<HotKey>& extra) const;
    void setQuietPeriod();
    void tellApprovalKeeping(bool kept) const;

    Services services_;
    ActionApproval approval_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
    // Last, so they finish their queued work while everything else still exists.
    SerialQueue approvals_;
    SerialQueue keys_;
};

}  // namespace vz
