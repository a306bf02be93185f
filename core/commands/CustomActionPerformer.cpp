/*
 * Carries out a custom command by its kind. Links and apps go to the workspace. Shortcuts are
 * checked against the shortcut list and then run as a process. Scripts, and keystrokes on the
 * denylist, first pass an approval check; keystrokes then go to a target app through the sender.
 * Approval checks and writes go through `approvals_`, and key sends through `keys_`, each as a job
 * plus a callback. Each callback holds a weak reference made from `life_` and does nothing once
 * the performer is gone, so `done` is then never called. The returned `RunHandle` reaches the
 * runner and the send steps, which check it for cancellation.
 */
#include "core/commands/CustomActionPerformer.hpp"

#include "core/base/Text.hpp"
#include "core/commands/KeystrokeDenylist.hpp"
#include "core/commands/KeystrokeGuard.hpp"
#include "core/commands/KeystrokeLoopGuard.hpp"
#include "core/commands/ScriptInspection.hpp"
#include "core/configuration/ActionCommand.hpp"
#include "core/configuration/AppTarget.hpp"
#include "core/configuration/PresetKeys.hpp"
#include "core/configuration/ShortcutName.hpp"
#include "core/configuration/URLPolicy.hpp"

namespace vz {

namespace {

// Names in alerts and messages are the user's or a file's: one clean line of bounded length.
constexpr std::size_t longestQuotedName = 64;
// App names in the send prompt get a longer bound than the 64 used for quoted command names.
constexpr std::size_t longestAppName = 100;

// The name as `Text::displayLine` limits it to 64, between curly quotes.
std::string quoted(const std::string& name) {
    return "\u201C" + Text::displayLine(name, longestQuotedName) + "\u201D";
}

// The end of a failure text: a full stop, or a colon and the reason.
std::string because(const std::string& reason) {
    // Example: "  denied\n" gives ": denied"; an empty or all-whitespace reason gives ".".
    const std::string clause = Text::trimmingWhitespaceAndNewlines(reason);
    return clause.empty() ? "." : ": " + clause;
}

}  // namespace

// `approval_` and the two queues read from the member `services_`, not from the moved-from
// argument.
CustomActionPerformer::CustomActionPerformer(Services services)
    : services_(std::move(services)),
      approval_(services_.keys),
      approvals_("app.vuviduzo.approvals", services_.loop),
      keys_("app.vuviduzo.keystrokes", services_.loop) {}

CustomActionPerformer::~CustomActionPerformer() = default;

// MARK: Texts

std::string CustomActionPerformer::linkRefusedText(const std::string& name) {
    return quoted(name) + " has a link Vuviduzo does not open.";
}
std::string CustomActionPerformer::linkFailedText(const std::string& name,
                                                  const std::string& reason) {
    return quoted(name) + " could not open its link" + because(reason);
}
std::string CustomActionPerformer::appNotFoundText(const std::string& name) {
    return quoted(name) + ": the app was not found.";
}
std::string CustomActionPerformer::appFailedText(const std::string& name,
                                                 const std::string& reason) {
    return quoted(name) + " could not open the app" + because(reason);
}
std::string CustomActionPerformer::unsuccessfulText(const std::string& name) {
    return quoted(name) + " did not finish successfully.";
}
std::string CustomActionPerformer::couldNotStartText(const std::string& name) {
    return quoted(name) + " could not start.";
}
std::string CustomActionPerformer::tookLongerText(const std::string& name, double timeout) {
    // The limit is truncated: 2.9 s prints as "2 s".
    return quoted(name) + " took longer than " + std::to_string(static_cast<long long>(timeout)) +
           " s and was stopped.";
}
std::string CustomActionPerformer::nulText(const std::string& name) {
    return quoted(name) +
           " contains a NUL character (U+0000), which a script cannot be given as written, "
           "so it was not run.";
}
std::string CustomActionPerformer::noKeysRecordedText(const std::string& name) {
    return quoted(name) + " has no keys recorded.";
}
std::string CustomActionPerformer::notRunnableText(const std::string& name,
                                                   const std::string& reason) {
    return quoted(name) + " was not run. " + reason;
}
std::string CustomActionPerformer::noKeysSentText(const std::string& name) {
    return quoted(name) + " has no keys Vuviduzo sends.";
}

// Success maps to finished and cancellation to halted, which carries no message; every other kind
// becomes a failure text naming the command. The return after the switch covers a value outside
// the enum.
CustomActionPerformer::Outcome CustomActionPerformer::failureText(const ActionRunResult& result,
                                                                  const CustomAction& action) {
    switch (result.kind) {
        case ActionRunResult::succeeded:
            return Outcome::finished();
        case ActionRunResult::failed:
            return Outcome::failure(unsuccessfulText(action.name));
        case ActionRunResult::couldNotStart:
            return Outcome::failure(couldNotStartText(action.name));
        case ActionRunResult::timedOut:
            return Outcome::failure(tookLongerText(action.name, action.timeout()));
        case ActionRunResult::cancelled:
            return Outcome::halted();
    }
    return Outcome::halted();
}

// MARK: Alerts

Alert CustomActionPerformer::firstRunAlert(const CustomAction& action, ActionApproval::Need need) {
    using Need = ActionApproval::Need;
    // A script whose inspection is not clean gets the critical style.
    const ScriptInspection inspection(action.payload);
    Alert alert;
    alert.style = inspection.isClean() ? Alert::Style::warning : Alert::Style::critical;
    // `none` shares the first-run wording; `confirmThen` never asks when the need is `none`.
    switch (need) {
        case Need::changed:
            alert.message = quoted(action.name) + " changed since you approved it. Run it?";
            break;
        case Need::notKept:
            alert.message = "Run " + quoted(action.name) + "?";
            break;
        case Need::none:
        case Need::firstRun:
            alert.message = "Run " + quoted(action.name) + " for the first time?";
            break;
    }
    if (action.kind == CustomActionKind::appleScript) {
        alert.informativeText =
            "This AppleScript runs as you. macOS may ask whether Vuviduzo can control another "
            "app; while that question is open the " +
            std::to_string(static_cast<long long>(action.timeout())) + " s limit keeps running.";
    } else {
        alert.informativeText = "This shell script runs as you, in your home folder.";
    }
    // Without a kept approval, the promise to ask again only on change would be false, so
    // `notKeptText` replaces it.
    if (need == Need::notKept) {
        alert.informativeText += std::string(" ") + notKeptText + " Check the full text below.";
    } else {
        alert.informativeText +=
            " Check the full text below. You are asked again whenever it changes.";
    }
    alert.buttons = {"Cancel", "Run"};
    alert.script = Alert::ScriptView{inspection.summary(), inspection.warning(),
                                     ScriptInspection::visible(action.payload)};
    return alert;
}

Alert CustomActionPerformer::confirmSendAlert(const CustomAction& action,
                                              const Keystroke& keystroke,
                                              const std::string& appName,
                                              ActionApproval::Need need) {
    Alert alert;
    alert.style = Alert::Style::warning;
    alert.message = "Send " + keystroke.displayText() + " to " +
                    Text::displayLine(appName, longestAppName) + "?";
    alert.informativeText = quoted(action.name) +
                            " sends a combination that can quit an app, lock the screen, log out "
                            "or shut down. ";
    // Like the script prompt, the once-only promise is dropped when no approval can be kept.
    alert.informativeText += need == ActionApproval::Need::notKept
                                 ? notKeptText
                                 : "You are asked once for this command, and again if its keys "
                                   "change.";
    alert.buttons = {"Cancel", "Send"};
    return alert;
}

// MARK: Dispatch

void CustomActionPerformer::finish(const Completion& done, Outcome outcome) {
    // Posting, even for failures found at once, makes `done` run only after `perform` has returned
    // its handle, and never after the performer is gone.
    services_.loop.post([weak = Weak(life_), done, outcome = std::move(outcome)] {
        if (weak.lock() && done) {
            done(outcome);
        }
    });
}

// Must be called on the main thread. Links and apps never receive the handle, so cancelling has no
// effect on them.
std::shared_ptr<RunHandle> CustomActionPerformer::perform(const CustomAction& action,
                                                          std::optional<std::int32_t> target,
                                                          const std::optional<HotKey>& hotKey,
                                                          const std::vector<HotKey>& reserved,
                                                          Completion done) {
    requireMainThread(services_.loop, "CustomActionPerformer::perform");
    auto handle = std::make_shared<RunHandle>();
    // A stored or imported command of a kind this desktop cannot run is refused before anything
    // is started.
    if (auto reason = action.kind.notRunnableReason()) {
        finish(done, Outcome::failure(notRunnableText(action.name, *reason)));
        return handle;
    }
    switch (action.kind) {
        case CustomActionKind::url:
            // Link and app handlers copy `done` into their callbacks, so a reference is enough
            // here.
            performLink(action, done);
            break;
        case CustomActionKind::app:
            performApp(action, done);
            break;
        case CustomActionKind::shortcut:
            performShortcut(action, handle, std::move(done));
            break;
        case CustomActionKind::appleScript:
        case CustomActionKind::shell:
            performScript(action, hotKey, handle, std::move(done));
            break;
        case CustomActionKind::keystroke:
            performKeystroke(action, target, hotKey, reserved, handle, std::move(done));
            break;
    }
    return handle;
}

void CustomActionPerformer::performLink(const CustomAction& action, const Completion& done) {
    // Only a URL that `URLPolicy` accepts after trimming is opened; otherwise the command fails
    // with the refusal text.
    const auto url = URLPolicy::url(Text::trimmingWhitespaceAndNewlines(action.payload));
    if (!url) {
        finish(done, Outcome::failure(linkRefusedText(action.name)));
        return;
    }
    // The answer may come on any thread, also after the performer is gone.
    services_.workspace->openURL(
        *url, [&loop = services_.loop, weak = Weak(life_), name = action.name,
               done](Expected<void, std::string> opened) {
            loop.post([weak, name, done, opened = std::move(opened)] {
                if (weak.lock() && done) {
                    done(opened ? Outcome::finished()
                                : Outcome::failure(linkFailedText(name, opened.error())));
                }
            });
        });
}

void CustomActionPerformer::performApp(const CustomAction& action, const Completion& done) {
    // A bundle ID is resolved by the workspace; any other target counts only if the file system
    // shows it is an app bundle. No path means "not found".
    const auto target =
        AppTarget::parse(Text::trimmingWhitespaceAndNewlines(action.payload), *services_.process);
    std::optional<std::string> path;
    if (target) {
        if (target->kind == AppTarget::Kind::bundleID) {
            path = services_.workspace->applicationPath(target->value);
        } else if (AppTarget::isAppBundle(target->value, *services_.files)) {
            path = target->value;
        }
    }
    if (!path) {
        finish(done, Outcome::failure(appNotFoundText(action.name)));
        return;
    }
    // The completion may come on any thread, also after the performer is gone: it touches
    // nothing but the loop, and whether the performer still lives is asked on the main thread.
    services_.workspace->openApplication(
        *path, [&loop = services_.loop, weak = Weak(life_), name = action.name,
                done](Expected<void, std::string> opened) {
            loop.post([weak, name, done, opened = std::move(opened)] {
                if (weak.lock() && done) {
                    done(opened ? Outcome::finished()
                                : Outcome::failure(appFailedText(name, opened.error())));
                }
            });
        });
}

void CustomActionPerformer::performShortcut(const CustomAction& action,
                                            std::shared_ptr<RunHandle> handle, Completion done) {
    // The shortcut list is fetched for this payload first; the run starts only if
    // `ShortcutName::problem` finds nothing, and a found problem is the failure text as it stands.
    services_.shortcuts->names(
        action.payload, services_.loop,
        [this, weak = Weak(life_), action, handle, done](ShortcutListCache::Names names) {
            if (!weak.lock()) {
                return;
            }
            if (auto problem = ShortcutName::problem(action.payload, names)) {
                done(Outcome::failure(*problem));
                return;
            }
            // The same handle goes to the runner, so cancelling stops the running process.
            services_.runner->run(ActionCommand::shortcut(action.payload), action.timeout(),
                                  services_.process->homeDirectory(), handle, services_.loop,
                                  [weak, action, done](ActionRunResult result) {
                                      if (weak.lock()) {
                                          done(failureText(result, action));
                                      }
                                  });
        });
}

void CustomActionPerformer::performScript(const CustomAction& action,
                                          const std::optional<HotKey>& hotKey,
                                          std::shared_ptr<RunHandle> handle, Completion done) {
    // An argument list ends at a NUL byte: the child would run less than the user approved.
    if (action.payload.find('\0') != std::string::npos) {
        finish(done, Outcome::failure(nulText(action.name)));
        return;
    }
    // Scripts run at once in both cases, right after an existing approval and right after a new
    // one.
    auto run = [this, action, handle, done] { runScript(action, handle, done); };
    confirmThen(
        action, hotKey, [action](ActionApproval::Need need) { return firstRunAlert(action, need); },
        done, run, run);
}

// Looks up the need through `approvals_`; `none` runs `whenApproved` with no prompt. Any other
// need reports whether approvals can be kept, then shows `ask(need)`. The second button stores the
// approval and then calls `afterApproving`; every other response halts. With no key, `approve`
// stores nothing, so the next run asks again.
void CustomActionPerformer::confirmThen(const CustomAction& action,
                                        const std::optional<HotKey>& hotKey,
                                        std::function<Alert(ActionApproval::Need)> ask,
                                        Completion done, std::function<void()> whenApproved,
                                        std::function<void()> afterApproving) {
    approvals_.async(
        [this, action, hotKey] { return approval_.need(action, hotKey, *services_.defaults); },
        [this, weak = Weak(life_), action, hotKey, ask = std::move(ask), done,
         whenApproved = std::move(whenApproved),
         afterApproving = std::move(afterApproving)](ActionApproval::Need need) {
            if (!weak.lock()) {
                return;
            }
            if (need == ActionApproval::Need::none) {
                whenApproved();
                return;
            }
            // Only `notKept` reports that approvals cannot be kept; a first run or a change
            // reports that they can.
            tellApprovalKeeping(need != ActionApproval::Need::notKept);
            services_.alerts->present(
                ask(need), [this, weak, action, hotKey, done, afterApproving](int response) {
                    if (!weak.lock()) {
                        return;
                    }
                    // The first button, which is also what Escape, Return, Enter and
                    // Command-period press, halts without a message.
                    if (response != Alert::secondButton) {
                        done(Outcome::halted());
                        return;
                    }
                    // `afterApproving` runs only once `approve` has returned, so the record is
                    // written before the command starts.
                    approvals_.async(
                        [this, action, hotKey] {
                            approval_.approve(action, hotKey, *services_.defaults);
                        },
                        [weak, afterApproving] {
                            if (weak.lock()) {
                                afterApproving();
                            }
                        });
                });
        });
}

// Asks the key provider, through `approvals_`, whether approvals can be kept, and passes the
// answer to `onApprovalKeeping` if the performer still lives.
void CustomActionPerformer::learnApprovalKeeping() {
    approvals_.async([this] { return approval_.canKeep(); },
                     [this, weak = Weak(life_)](bool kept) {
                         if (weak.lock()) {
                             tellApprovalKeeping(kept);
                         }
                     });
}

void CustomActionPerformer::tellApprovalKeeping(bool kept) const {
    if (onApprovalKeeping) {
        onApprovalKeeping(kept);
    }
}

void CustomActionPerformer::runScript(const CustomAction& action, std::shared_ptr<RunHandle> handle,
                                      Completion done) {
    // A cancel that came while the prompt was open halts here, before any process starts.
    if (handle->isCancelled()) {
        done(Outcome::halted());
        return;
    }
    // Only AppleScript and shell commands reach here; any kind other than AppleScript is built as
    // a shell command.
    const auto command = action.kind == CustomActionKind::appleScript
                             ? ActionCommand::appleScript(action.payload)
                             : ActionCommand::shell(action.payload);
    services_.runner->run(command, action.timeout(), services_.process->homeDirectory(), handle,
                          services_.loop,
                          [weak = Weak(life_), action, done](ActionRunResult result) {
                              if (weak.lock()) {
                                  done(failureText(result, action));
                              }
                          });
}

// MARK: Keys

bool CustomActionPerformer::targetUsable(std::optional<std::int32_t> target) const {
    // The target must be known, must not be this process and must still name a running
    // application, so keys are never sent to this program itself.
    return target && *target != services_.applications->currentProcessIdentifier() &&
           services_.applications->application(*target).has_value();
}

std::vector<HotKey> CustomActionPerformer::reservedKeys(const std::vector<HotKey>& extra) const {
    // The hot keys' reserved keys plus the caller's extra ones; a keystroke among them would
    // trigger a hot key again.
    auto keys = services_.hotKeys.reservedKeys();
    keys.insert(keys.end(), extra.begin(), extra.end());
    return keys;
}

void CustomActionPerformer::setQuietPeriod() {
    // Moves the hot keys' quiet time to `echoWindow` past now.
    services_.hotKeys.quietUntil = services_.clock.monotonic() + KeystrokeLoopGuard::echoWindow;
}

void CustomActionPerformer::sendOne(const Keystroke& keystroke, std::int32_t target,
                                    const std::vector<HotKey>& reserved,
                                    std::optional<HotKey> hotKey,
                                    std::function<void(KeystrokeSender::Result)> then) {
    // Read before the job is queued, so the sender is told whether the target was in front when
    // the send was asked for.
    const bool inFront = services_.workspace->frontmostApplicationPID() == target;
    keys_.async(
        [sender = services_.sender, keystroke, target, inFront, reserved,
         hotKey = std::move(hotKey)] {
            // The clash is checked again inside the job, which blocks the send with the loop
            // notice.
            if (KeystrokeLoopGuard::clash(keystroke, reserved)) {
                return KeystrokeSender::Result::block(KeystrokeLoopGuard::notice);
            }
            return sender->sendKeystroke(keystroke, target, inFront, hotKey);
        },
        [this, weak = Weak(life_), then = std::move(then)](KeystrokeSender::Result result) {
            if (!weak.lock()) {
                return;
            }
            // The quiet period is renewed after each send, so the window counts from the last key
            // sent.
            setQuietPeriod();
            then(std::move(result));
        });
}

void CustomActionPerformer::performKeystroke(const CustomAction& action,
                                             std::optional<std::int32_t> target,
                                             const std::optional<HotKey>& hotKey,
                                             const std::vector<HotKey>& reserved,
                                             std::shared_ptr<RunHandle> handle, Completion done) {
    // A payload that does not parse has no keys to send.
    const auto keystroke = Keystroke::parse(action.payload);
    if (!keystroke) {
        finish(done, Outcome::failure(noKeysRecordedText(action.name)));
        return;
    }
    // The clash is checked before any prompt, so a keystroke that would retrigger a hot key never
    // asks for approval.
    if (KeystrokeLoopGuard::clash(*keystroke, reservedKeys(reserved))) {
        finish(done, Outcome::failure(KeystrokeLoopGuard::notice));
        return;
    }
    if (!targetUsable(target)) {
        finish(done, Outcome::failure(KeystrokeGuard::noTargetNotice));
        return;
    }
    const auto pid = *target;
    // Only denied combinations ask; all others are sent at once, and no approval record is read or
    // written for them.
    if (!KeystrokeDenylist::isDenied(*keystroke)) {
        sendApproved(*keystroke, pid, hotKey, reserved, handle, std::move(done));
        return;
    }
    const Keystroke keys = *keystroke;
    auto ask = [this, action, keys, pid](ActionApproval::Need need) {
        const auto app = services_.applications->application(pid);
        // Falls back to `unknownAppName` when the app is gone or has an empty name.
        const auto appName =
            app && !app->localizedName.empty() ? app->localizedName : std::string(unknownAppName);
        return confirmSendAlert(action, keys, appName, need);
    };
    auto send = [this, keys, pid, hotKey, reserved, handle, done] {
        sendApproved(keys, pid, hotKey, reserved, handle, done);
    };
    // Keys approved just now go to the app once it is in front again.
    auto activateThenSend = [this, weak = Weak(life_), pid, send] {
        services_.workspace->activate(pid);
        // Sends after `activationPause`, and only if the performer still lives.
        services_.loop.after(activationPause, [weak, send] {
            if (weak.lock()) {
                send();
            }
        });
    };
    // An existing approval sends at once. A new one activates the target first, because the prompt
    // brought this program forward.
    confirmThen(action, hotKey, ask, done, send, activateThenSend);
}

void CustomActionPerformer::sendApproved(const Keystroke& keystroke, std::int32_t target,
                                         const std::optional<HotKey>& hotKey,
                                         const std::vector<HotKey>& reserved,
                                         std::shared_ptr<RunHandle> handle, Completion done) {
    // A cancel that came while the prompt was open, or during the activation pause, halts without
    // sending.
    if (handle->isCancelled()) {
        finish(done, Outcome::halted());
        return;
    }
    setQuietPeriod();
    // The sender's result decides the outcome: `sent` means finished, and anything else fails with
    // the result's text.
    sendOne(keystroke, target, reservedKeys(reserved), hotKey,
            [done](KeystrokeSender::Result result) {
                done(result.kind == KeystrokeSender::Result::sent ? Outcome::finished()
                                                                  : Outcome::failure(result.text));
            });
}

// Must be called on the main thread. Sends a sequence with no approval path: the whole sequence is
// refused if it is empty or any step is on the denylist. The target and every step's clash are
// checked before the first key goes out.
std::shared_ptr<RunHandle> CustomActionPerformer::performKeys(const std::vector<Keystroke>& steps,
                                                              const std::string& name,
                                                              std::optional<std::int32_t> target,
                                                              const std::vector<HotKey>& reserved,
                                                              Completion done) {
    requireMainThread(services_.loop, "CustomActionPerformer::performKeys");
    auto handle = std::make_shared<RunHandle>();
    // Example: no steps sets `denied` to true, so an empty sequence fails with `noKeysSentText`.
    bool denied = steps.empty();
    for (const auto& step : steps) {
        denied = denied || KeystrokeDenylist::isDenied(step);
    }
    if (denied) {
        finish(done, Outcome::failure(noKeysSentText(name)));
        return handle;
    }
    if (!targetUsable(target)) {
        finish(done, Outcome::failure(KeystrokeGuard::noTargetNotice));
        return handle;
    }
    const auto keys = reservedKeys(reserved);
    for (const auto& step : steps) {
        if (KeystrokeLoopGuard::clash(step, keys)) {
            finish(done, Outcome::failure(KeystrokeLoopGuard::notice));
            return handle;
        }
    }
    setQuietPeriod();
    sendStep(steps, 0, name, *target, reserved, handle, std::move(done));
    return handle;
}

// Sends the step at `index`, then schedules the next after `PresetKeys::chordGap`; arguments are
// taken by value and moved into each callback.
void CustomActionPerformer::sendStep(std::vector<Keystroke> steps, std::size_t index,
                                     std::string name, std::int32_t target,
                                     std::vector<HotKey> reserved,
                                     std::shared_ptr<RunHandle> handle, Completion done) {
    if (index == steps.size()) {
        setQuietPeriod();
        finish(done, Outcome::finished());
        return;
    }
    // Cancellation is checked before each step; it halts and renews the quiet period.
    if (handle->isCancelled()) {
        setQuietPeriod();
        finish(done, Outcome::halted());
        return;
    }
    const auto step = steps[index];
    // Steps carry no hot key, unlike a single keystroke command.
    sendOne(step, target, reservedKeys(reserved), std::nullopt,
            [this, weak = Weak(life_), steps = std::move(steps), index, name = std::move(name),
             target, reserved = std::move(reserved), handle,
             done = std::move(done)](KeystrokeSender::Result result) mutable {
                // The first step that is not sent ends the sequence with its text, and the later
                // steps are never sent.
                if (result.kind != KeystrokeSender::Result::sent) {
                    done(Outcome::failure(result.text));
                    return;
                }
                // The last step finishes at once, without waiting out a gap.
                if (index + 1 == steps.size()) {
                    done(Outcome::finished());
                    return;
                }
                services_.loop.after(
                    PresetKeys::chordGap, [this, weak, steps = std::move(steps), index, name,
                                           target, reserved, handle, done]() mutable {
                        if (weak.lock()) {
                            sendStep(std::move(steps), index + 1, std::move(name), target,
                                     std::move(reserved), handle, std::move(done));
                        }
                    });
            });
}

}  // namespace vz
