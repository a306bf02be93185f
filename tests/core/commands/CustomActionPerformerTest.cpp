/*
 * Tests CustomActionPerformer by wiring it to simulated desktop services and a ManualLoop, so time
 * moves only when a test advances it. Three local fakes stand in for outside effects:
 * ScriptedLauncher records spawn requests and reports a scripted exit, AnsweringAlerts replies to
 * every prompt with a chosen button through the loop, and DeferringWorkspace holds launch
 * completions for the test to answer later. The PerformerTest fixture builds the Services bundle
 * from these, and await pumps the loop, its timers and posts from worker threads until the
 * completion fires. The tests cover links, apps, script approval, keystrokes and chords, and
 * cancellation.
 */
#include "core/commands/CustomActionPerformer.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/commands/FixedApprovalKey.hpp"
#include "core/commands/KeychainApprovalKey.hpp"
#include "core/commands/KeystrokeFlags.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/sim/SimDesktop.hpp"
#include "platform/sim/SimFocusedElement.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimKeyEventPoster.hpp"
#include "platform/sim/SimKeychain.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimRunningApplications.hpp"
#include "platform/sim/SimSecureInput.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

using PerformOutcome = CustomActionPerformer::Outcome;
using ActionKind = CustomActionKind;

// The performer's own pid, given both to the desktop and to KeystrokeSender, so keys aimed at it
// are refused.
constexpr std::int32_t ownPID = 42;
// Pid of the simulated Safari launched in the fixture; it is the default target of perform.
constexpr std::int32_t safari = 500;

// Processes that end as the test says, without starting anything or signalling anyone.
class ScriptedLauncher final : public ProcessLauncher {
  public:
    // Nonzero makes spawn fail with this error instead of returning pid 4242.
    int spawnError = 0;
    // Returned by every reap; a test sets it to status 1 to make a run fail.
    Exit exit{Exit::Kind::exited, 0};
    // Runs until it is signalled.
    bool hangs = false;
    // Called after the request is recorded and before spawn returns, so a test can cancel a run at
    // the moment it starts.
    std::function<void()> onSpawn;

    // Hands back a copy taken under the lock, because spawn can append from another thread while
    // the test reads.
    std::vector<Request> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Records the request first, so it counts even when spawnError then makes the spawn fail.
    Spawned spawn(const Request& request) override {
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(request);
        }
        if (onSpawn) {
            onSpawn();
        }
        return spawnError ? Spawned(unexpected(spawnError)) : Spawned(4242);
    }
    // While hangs is set, the process stays running until signalGroup has been called once;
    // otherwise every poll reports it ended.
    Poll poll(std::int32_t) override {
        std::lock_guard lock(mutex_);
        return hangs && !signalled_ ? Poll::running : Poll::ended;
    }
    std::optional<Exit> reap(std::int32_t) override { return exit; }
    // The only way to end a hanging process: the flag makes the next poll report ended.
    void signalGroup(std::int32_t, Signal) override {
        std::lock_guard lock(mutex_);
        signalled_ = true;
    }
    // Returns a default-constructed result without recording the request.
    Captured runCapturingOutput(const Request&, double) override { return Captured{}; }

  private:
    // Mutable so the const requests() can lock it.
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    bool signalled_ = false;
};

// Answers every alert with the button the test chose, and keeps what it showed.
class AnsweringAlerts final : public AlertPresenter {
  public:
    // The loop delivers each answer later, as a real alert would, rather than inside present.
    explicit AnsweringAlerts(MainLoop& loop) : loop_(loop) {}
    // By default the first button is chosen, which the prompts in these tests label Cancel, so a
    // prompt declines unless a test changes this.
    int answer = Alert::firstButton;
    std::vector<Alert> shown;
    // Runs synchronously while the alert is up, before the answer is posted; used to cancel a run
    // during its prompt.
    std::function<void()> whileShown;

    // The answer is copied when the alert is shown, so changing answer afterwards does not alter a
    // reply that is already posted.
    void present(const Alert& alert, std::function<void(int)> done) override {
        shown.push_back(alert);
        if (whileShown) {
            whileShown();
        }
        loop_.post([done, response = answer] { done(response); });
    }

  private:
    MainLoop& loop_;
};

// Keeps every launch's completion, for the test to answer later from another thread.
class DeferringWorkspace final : public Workspace {
  public:
    // Completions in call order; the test calls them itself, possibly from another thread.
    std::vector<OpenCompletion> launches;

    // Every link fails, with an empty reason.
    void openURL(const std::string&, OpenCompletion done) override {
        done(unexpected(std::string()));
    }
    // Resolves any identifier to the same path, so any bundle identifier counts as installed.
    std::optional<std::string> applicationPath(const std::string&) const override {
        return "/usr/share/applications/calc.desktop";
    }
    // Keeps the completion instead of calling it, leaving the launch pending.
    void openApplication(const std::string&, OpenCompletion done) override {
        launches.push_back(std::move(done));
    }
    std::optional<std::int32_t> frontmostApplicationPID() const override { return std::nullopt; }
    void activate(std::int32_t) override {}
};

class PerformerTest : public ::testing::Test {
  protected:
    // Serves as both loop arguments of HotKeyCenter and Services; its clock moves only through
    // advance.
    ManualLoop loop;
    testing::TempDir home;
    std::shared_ptr<MemoryDefaults> defaults = std::make_shared<MemoryDefaults>();
    SimHotKeyRegistrar registrar;
    // The constructor registers the default hot key in the toggle slot, so a keystroke equal to it
    // is refused.
    HotKeyCenter center{registrar, loop, loop};
    std::shared_ptr<ScriptedLauncher> launcher = std::make_shared<ScriptedLauncher>();
    // What the shortcut list reader returns; shortcutReads counts the reads, so a test can prove
    // no list was fetched.
    ShortcutListCache::Names shortcutNames = std::nullopt;
    int shortcutReads = 0;
    std::shared_ptr<SimWorkspace> workspace = std::make_shared<SimWorkspace>();
    std::shared_ptr<SimDesktop> desktop = std::make_shared<SimDesktop>();
    std::shared_ptr<AnsweringAlerts> alerts = std::make_shared<AnsweringAlerts>(loop);
    std::shared_ptr<SimKeyEventPoster> poster = std::make_shared<SimKeyEventPoster>();
    std::shared_ptr<SimFocusedElement> focused = std::make_shared<SimFocusedElement>();
    std::shared_ptr<SimSecureInput> secure = std::make_shared<SimSecureInput>();
    std::shared_ptr<SimProcessEnvironment> process = std::make_shared<SimProcessEnvironment>();
    // Built in the constructor; a test may replace it with one that uses other services.
    std::shared_ptr<CustomActionPerformer> performer;

    // Sets up a home folder, launches Safari as the frontmost app with no subrole, and registers
    // the toggle hot key before the performer exists.
    PerformerTest() {
        process->home = home.path();
        desktop->setOwnPid(ownPID);
        desktop->launch(safari, "com.apple.Safari", "Safari");
        workspace->setFrontmost(safari);
        focused->setSubrole(safari, std::nullopt);
        EXPECT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, HotKey::defaultHotKey()));
        performer = std::make_shared<CustomActionPerformer>(services(workspace));
    }

    // desk lets a test swap the workspace; keys defaults to a fixed 32-byte key with every byte 1,
    // so approvals persist across runs.
    CustomActionPerformer::Services services(std::shared_ptr<Workspace> desk,
                                             std::shared_ptr<ApprovalKeyProvider> keys =
                                                 std::make_shared<FixedApprovalKey>(Data(32, 1))) {
        // The members are given positionally, in the order the Services aggregate declares them.
        return CustomActionPerformer::Services{
            loop,
            loop,
            defaults,
            std::move(keys),
            std::make_shared<ActionRunner>(launcher, loop),
            std::make_shared<ShortcutListCache>(
                60, 5,
                [this](double) {
                    // Counted on each call, so a test can assert the reader was never called.
                    ++shortcutReads;
                    return shortcutNames;
                },
                [] { return 0.0; }),
            std::move(desk),
            std::make_shared<SimRunningApplications>(desktop),
            alerts,
            std::make_shared<KeystrokeSender>(poster, focused, secure, ownPID, [](double) {}),
            process,
            PosixFileStore::shared(),
            center};
    }

    // Runs the loop, its timers and what worker threads post, until the answer is in.
    PerformOutcome await(const std::function<void(CustomActionPerformer::Completion)>& start) {
        // Filled by the completion; the loop below stops as soon as it holds a value.
        std::optional<PerformOutcome> outcome;
        start([&](PerformOutcome o) { outcome = std::move(o); });
        // Each turn runs pending posts first; with none, it moves active timers on by 0.01, and
        // with no timers it blocks for a worker thread's post. 10,000 turns bound a test that
        // never completes.
        for (int turn = 0; turn < 10'000 && !outcome; ++turn) {
            if (loop.runPending() > 0) {
                continue;
            }
            if (loop.activeTimers() > 0) {
                loop.advance(0.01);
                continue;
            }
            EXPECT_TRUE(loop.waitForPosted(10));
        }
        EXPECT_TRUE(outcome);
        // Falls back to halted after the failed expectation, so the test can go on checking.
        return outcome.value_or(PerformOutcome::halted());
    }
    // Targets Safari with no triggering hot key unless a test says otherwise.
    PerformOutcome perform(const CustomAction& action, std::optional<std::int32_t> target = safari,
                           std::optional<HotKey> hotKey = std::nullopt) {
        return await([&](auto done) { performer->perform(action, target, hotKey, {}, done); });
    }
    // The name "Chord" is what the failure texts quote for a key sequence.
    PerformOutcome performKeys(const std::vector<Keystroke>& steps) {
        return await([&](auto done) { performer->performKeys(steps, "Chord", safari, {}, done); });
    }
};

// Each action gets a fresh random UUID; the default name "Tidy" is what the expected messages
// quote.
CustomAction make(ActionKind kind, std::string payload, std::string name = "Tidy") {
    return CustomAction(UUID::random(), std::move(name), std::nullopt, kind, std::move(payload));
}

PerformOutcome failedWith(std::string message) {
    return PerformOutcome::failure(std::move(message));
}

// The link is trimmed of surrounding whitespace before opening; a file link is refused; failures
// report a generic text, with the desktop's reason appended after a colon when it has one.
TEST_F(PerformerTest, LinksOpenTrimmedAndRefusedLinksNeverReachTheWorkspace) {
    EXPECT_EQ(perform(make(ActionKind::url, "  https://example.com/a\n")),
              PerformOutcome::finished());
    EXPECT_EQ(workspace->openedURLs(), std::vector<std::string>{"https://example.com/a"});
    EXPECT_EQ(perform(make(ActionKind::url, "file:///etc/passwd")),
              failedWith("\u201CTidy\u201D has a link Vuviduzo does not open."));
    workspace->setOpenURLFails(true);
    EXPECT_EQ(perform(make(ActionKind::url, "https://example.com")),
              failedWith("\u201CTidy\u201D could not open its link."));
    // The desktop's reason follows.
    workspace->setOpenURLError("xdg-open ended with status 4.");
    EXPECT_EQ(
        perform(make(ActionKind::url, "https://example.com")),
        failedWith("\u201CTidy\u201D could not open its link: xdg-open ended with status 4."));
    // Only the trimmed link was ever opened: the refused link never reached the workspace, and
    // failed opens add nothing.
    EXPECT_EQ(workspace->openedURLs().size(), 1u);
}

// A folder without the .app suffix, a missing .app path, an unknown identifier and arbitrary text
// all give the same not-found failure; an existing .app folder and an installed identifier open.
TEST_F(PerformerTest, AppsOpenOnlyAsInstalledAppsOrAppBundles) {
    const auto notFound = failedWith("\u201CTidy\u201D: the app was not found.");
    // Real folders in the temporary home, since the services read the file system through
    // PosixFileStore.
    ASSERT_EQ(::mkdir(home.file("Tools").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(home.file("Notes.app").c_str(), 0700), 0);
    EXPECT_EQ(perform(make(ActionKind::app, home.file("Tools"))), notFound);
    EXPECT_EQ(perform(make(ActionKind::app, home.file("Missing.app"))), notFound);
    EXPECT_EQ(perform(make(ActionKind::app, "com.example.absent")), notFound);
    EXPECT_EQ(perform(make(ActionKind::app, "not an app")), notFound);

    EXPECT_EQ(perform(make(ActionKind::app, " " + home.file("Notes.app") + "\n")),
              PerformOutcome::finished());
    workspace->install("com.example.calc", "/usr/share/applications/calc.desktop");
    EXPECT_EQ(perform(make(ActionKind::app, "com.example.calc")), PerformOutcome::finished());
    // The bundle opens by its trimmed path and the identifier by its installed path, in run order.
    EXPECT_EQ(
        workspace->openedApplications(),
        (std::vector<std::string>{home.file("Notes.app"), "/usr/share/applications/calc.desktop"}));
    workspace->setOpenApplicationError("gio ended with status 1.");
    EXPECT_EQ(perform(make(ActionKind::app, "com.example.calc")),
              failedWith("\u201CTidy\u201D could not open the app: gio ended with status 1."));
}

// A unique_ptr performer over DeferringWorkspace, so it can be destroyed while its second launch
// is still pending.
TEST_F(PerformerTest, ALaunchAnsweredOnAnotherThreadReachesOnlyALivePerformer) {
    auto desk = std::make_shared<DeferringWorkspace>();
    auto own = std::make_unique<CustomActionPerformer>(services(desk));
    std::vector<PerformOutcome> outcomes;
    for (int run = 0; run < 2; ++run) {
        own->perform(make(ActionKind::app, "com.example.calc"), safari, std::nullopt, {},
                     [&](PerformOutcome o) { outcomes.push_back(std::move(o)); });
    }
    ASSERT_EQ(desk->launches.size(), 2u);

    // Answered on another thread: the result must hop to the main loop before the completion runs.
    std::thread([&] { desk->launches[0](Expected<void, std::string>()); }).join();
    EXPECT_TRUE(outcomes.empty()) << "the answer waits for the main loop";
    loop.runPending();
    EXPECT_EQ(outcomes, std::vector<PerformOutcome>{PerformOutcome::finished()});

    // At shutdown the launch may answer after the performer is gone.
    own.reset();
    // This launch answers after the performer is destroyed, so its completion must not reach the
    // test's callback.
    std::thread([&] { desk->launches[1](unexpected(std::string("launch failed"))); }).join();
    loop.runPending();
    EXPECT_EQ(outcomes.size(), 1u);
}

// Shortcuts and AppleScript have no tool on this desktop: a stored or imported command of either
// kind is refused with its reason, before any check, prompt or process.
TEST_F(PerformerTest, CommandsOfKindsThatCannotRunHereAreRefusedAndNeverRun) {
    // The shortcut exists and the prompt would approve, yet the refusal comes before both are
    // consulted.
    shortcutNames = std::vector<std::string>{"Morning"};
    alerts->answer = Alert::secondButton;
    EXPECT_EQ(perform(make(ActionKind::shortcut, "Morning")),
              failedWith("\u201CTidy\u201D was not run. This desktop has no Shortcuts app, so a "
                         "Run Shortcut command cannot run here."));
    EXPECT_EQ(perform(make(ActionKind::appleScript, "beep", "Ping")),
              failedWith("\u201CPing\u201D was not run. This desktop has no AppleScript, so a "
                         "Run AppleScript command cannot run here."));
    EXPECT_TRUE(launcher->requests().empty());
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_EQ(shortcutReads, 0);
    EXPECT_FALSE(defaults->contains(ActionApproval::key));
}

TEST_F(PerformerTest, AScriptRunsOnlyOnceItsExactTextIsApproved) {
    // With the default first button the prompt is declined.
    auto script = make(ActionKind::shell, "print hello");
    // Return, Escape or Cancel: the first button, stopped without a text.
    EXPECT_EQ(perform(script), PerformOutcome::halted());
    ASSERT_EQ(alerts->shown.size(), 1u);
    const auto& alert = alerts->shown[0];
    EXPECT_EQ(alert.style, Alert::Style::warning);
    EXPECT_EQ(alert.message, "Run \u201CTidy\u201D for the first time?");
    EXPECT_EQ(alert.informativeText,
              "This shell script runs as you, in your home folder. Check the full text below. You "
              "are asked again whenever it changes.");
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Cancel", "Run"}));
    EXPECT_EQ(alert.script,
              (Alert::ScriptView{"1 line \u00B7 11 characters", std::nullopt, "print hello"}));
    EXPECT_TRUE(launcher->requests().empty());

    alerts->answer = Alert::secondButton;
    EXPECT_EQ(perform(script), PerformOutcome::finished());
    // The payload is passed as the argument of -c, after -f, exactly as written.
    EXPECT_EQ(launcher->requests().back().arguments,
              (std::vector<std::string>{"-f", "-c", "print hello"}));
    EXPECT_EQ(perform(script), PerformOutcome::finished());
    EXPECT_EQ(alerts->shown.size(), 2u) << "approved: no alert";

    // A single changed character makes the approval no longer match, so the prompt returns.
    script.payload = "print hellO";
    // Exit status 1 turns the approved run into a failure text.
    launcher->exit = {ProcessLauncher::Exit::Kind::exited, 1};
    EXPECT_EQ(perform(script), failedWith("\u201CTidy\u201D did not finish successfully."));
    ASSERT_EQ(alerts->shown.size(), 3u) << "an edited script asks again";
    EXPECT_EQ(alerts->shown[2].message, "\u201CTidy\u201D changed since you approved it. Run it?");
    EXPECT_EQ(alerts->shown[2].informativeText, alerts->shown[0].informativeText);
}

// Without a keyring no approval can be kept: every run asks, and the prompt says why. Once a
// keyring answers, approving holds again.
TEST_F(PerformerTest, WithoutAKeyringEveryRunAsksAndSaysSo) {
    // An unavailable keychain behind KeychainApprovalKey means no approval can be stored.
    auto keychain = std::make_shared<SimKeychain>();
    keychain->available = false;
    performer = std::make_shared<CustomActionPerformer>(services(
        workspace,
        std::make_shared<KeychainApprovalKey>(std::make_shared<SystemKeychainStore>(keychain))));
    std::vector<bool> kept;
    // Records each report of whether approvals can be kept.
    performer->onApprovalKeeping = [&](bool answer) { kept.push_back(answer); };
    // Asks the performer to find out, pumps the loop until a new report arrives or no post comes,
    // and returns that report, or nothing if none came.
    const auto learn = [&] {
        const std::size_t told = kept.size();
        performer->learnApprovalKeeping();
        while (kept.size() == told && loop.waitForPosted(10)) {
            loop.runPending();
        }
        return kept.size() > told ? std::optional<bool>(kept.back()) : std::nullopt;
    };
    EXPECT_EQ(learn(), false);

    alerts->answer = Alert::secondButton;
    const auto script = make(ActionKind::shell, "print hello");
    EXPECT_EQ(perform(script), PerformOutcome::finished());
    EXPECT_EQ(perform(script), PerformOutcome::finished());
    ASSERT_EQ(alerts->shown.size(), 2u) << "asked before every run";
    for (const auto& alert : alerts->shown) {
        EXPECT_EQ(alert.message, "Run \u201CTidy\u201D?");
        EXPECT_EQ(alert.informativeText,
                  "This shell script runs as you, in your home folder. No keyring is available "
                  "to keep your approval, so you are asked before every run. Check the full text "
                  "below.");
    }
    EXPECT_EQ(launcher->requests().size(), 2u);
    EXPECT_FALSE(defaults->contains(ActionApproval::key));

    // Keys that can quit an app ask every time too.
    const auto quit =
        make(ActionKind::keystroke, Keystroke(12, HotKey::command, "Q").payload(), "Quit");
    EXPECT_EQ(perform(quit), PerformOutcome::finished());
    EXPECT_EQ(perform(quit), PerformOutcome::finished());
    ASSERT_EQ(alerts->shown.size(), 4u);
    EXPECT_EQ(alerts->shown[3].informativeText,
              "\u201CQuit\u201D sends a combination that can quit an app, lock the screen, log "
              "out or shut down. No keyring is available to keep your approval, so you are asked "
              "before every run.");
    // Five reports of false: one from learn and one from each of the four runs above.
    EXPECT_EQ(kept, (std::vector<bool>{false, false, false, false, false}));

    // A keyring now answers: the next run is a first run, and the one after asks nothing.
    keychain->available = true;
    EXPECT_EQ(learn(), true);
    EXPECT_EQ(perform(script), PerformOutcome::finished());
    EXPECT_EQ(alerts->shown.back().message, "Run \u201CTidy\u201D for the first time?");
    EXPECT_EQ(perform(script), PerformOutcome::finished());
    // Four earlier prompts plus the single first-time prompt; the last run asked nothing.
    EXPECT_EQ(alerts->shown.size(), 5u);
}

TEST_F(PerformerTest, HiddenCharactersMakeTheAlertCritical) {
    // U+202E is a right-to-left override, a hidden character that must make the alert critical.
    auto script = make(ActionKind::shell, "say \"a\u202Eb\"");
    script.setTimeout(30.9);
    perform(script);
    ASSERT_EQ(alerts->shown.size(), 1u);
    const auto& alert = alerts->shown[0];
    EXPECT_EQ(alert.style, Alert::Style::critical);
    ASSERT_TRUE(alert.script && alert.script->warning);
    // The hidden character is shown as its code point between brackets instead of being rendered.
    EXPECT_EQ(alert.script->text, "say \"a\u27E6U+202E\u27E7b\"");
    // With room 900 the view gets 900 minus 320, and 60 less again when a warning shows: 520 here,
    // 580 below. A 20-high text gets 80; no sizes, or room 300, give 160.
    EXPECT_EQ(Alert::ScriptView::height(1000, 900, true), 900 - 320 - 60);
    EXPECT_EQ(Alert::ScriptView::height(1000, 900, false), 900 - 320);
    EXPECT_EQ(Alert::ScriptView::height(20, 900, false), 80);
    EXPECT_EQ(Alert::ScriptView::height(std::nullopt, std::nullopt, true), 160);
    EXPECT_EQ(Alert::ScriptView::height(1000, 300, true), 160);
}

// The std::string length of 8 keeps the embedded NUL that a C string would end at.
TEST_F(PerformerTest, AScriptWithANulIsRefusedBeforeAnyPrompt) {
    alerts->answer = Alert::secondButton;
    EXPECT_EQ(
        perform(make(ActionKind::shell, std::string("echo a\0b", 8))),
        failedWith("\u201CTidy\u201D contains a NUL character (U+0000), which a script cannot "
                   "be given as written, so it was not run."));
    EXPECT_TRUE(alerts->shown.empty());
    EXPECT_TRUE(launcher->requests().empty());
    EXPECT_FALSE(defaults->contains(ActionApproval::key));
}

// failureText maps each run result to an outcome: a timeout quotes the action's 5 s limit, and a
// cancellation is halted rather than a failure.
TEST_F(PerformerTest, RunResultsBecomeTexts) {
    auto action = make(ActionKind::shell, "x", "Deploy");
    action.setTimeout(5);
    using R = ActionRunResult;
    EXPECT_EQ(CustomActionPerformer::failureText(R::success(), action), PerformOutcome::finished());
    EXPECT_EQ(CustomActionPerformer::failureText(R::failure(-9), action),
              failedWith("\u201CDeploy\u201D did not finish successfully."));
    EXPECT_EQ(CustomActionPerformer::failureText(R::notStarted(2), action),
              failedWith("\u201CDeploy\u201D could not start."));
    EXPECT_EQ(CustomActionPerformer::failureText(R::timeout(), action),
              failedWith("\u201CDeploy\u201D took longer than 5 s and was stopped."));
    EXPECT_EQ(CustomActionPerformer::failureText(R::cancellation(), action),
              PerformOutcome::halted());
}

// A hanging process lets cancellation be tested both during the prompt and during the run.
TEST_F(PerformerTest, CancellingARunStopsItsProcess) {
    launcher->hangs = true;
    auto script = make(ActionKind::shell, "sleep 100");
    alerts->answer = Alert::secondButton;
    std::shared_ptr<RunHandle> handle;
    // Cancelled while the prompt is open: nothing runs.
    alerts->whileShown = [&] { handle->cancel(); };
    EXPECT_EQ(await([&](auto done) {
                  handle = performer->perform(script, safari, std::nullopt, {}, done);
              }),
              PerformOutcome::halted());
    EXPECT_TRUE(launcher->requests().empty());

    // Cancelled while the process runs.
    alerts->whileShown = nullptr;
    const auto outcome = await([&](auto done) {
        handle = performer->perform(script, safari, std::nullopt, {}, done);
        // Set after perform returns and before the spawn, which waits for the posted prompt
        // answer; the cancel then signals the group and the hanging poll ends.
        launcher->onSpawn = [handle] { handle->cancel(); };
    });
    EXPECT_EQ(outcome, PerformOutcome::halted());
    EXPECT_EQ(launcher->requests().size(), 1u);
}

TEST_F(PerformerTest, KeystrokeCommandsSendToTheTargetAndQuietTheHotKeys) {
    // A payload that is not a recorded keystroke fails before any other check.
    EXPECT_EQ(perform(make(ActionKind::keystroke, "junk")),
              failedWith("\u201CTidy\u201D has no keys recorded."));
    const auto strip = HotKey::defaultHotKey();
    // The copy of the toggle hot key is refused even with no target, so this check comes before
    // target resolution.
    EXPECT_EQ(perform(make(ActionKind::keystroke,
                           Keystroke(strip.keyCode, strip.modifiers, "").payload()),
                      std::nullopt),
              failedWith("Not sent: same as a Vuviduzo shortcut."));
    const auto copy = make(ActionKind::keystroke, Keystroke(8, HotKey::command, "C").payload());
    EXPECT_EQ(perform(copy, std::nullopt), failedWith("Not sent: no app to send it to."));
    EXPECT_EQ(perform(copy, ownPID), failedWith("Not sent: no app to send it to."));
    // No target, the performer's own pid and an unknown pid 777 all give the same refusal.
    EXPECT_EQ(perform(copy, 777), failedWith("Not sent: no app to send it to."));
    EXPECT_FALSE(center.quietUntil) << "refusals before sending leave the hot keys live";
    EXPECT_TRUE(poster->posted().empty());

    EXPECT_EQ(perform(copy), PerformOutcome::finished());
    // One keystroke posts two events to the target.
    EXPECT_EQ(poster->postedTo(safari).size(), 2u);
    ASSERT_TRUE(center.quietUntil);
    // A sent keystroke quiets the hot keys for 0.3 of loop time, so the performer's own keys are
    // not taken as hot key presses.
    EXPECT_DOUBLE_EQ(*center.quietUntil, loop.monotonic() + 0.3);

    secure->setEnabled(true);
    EXPECT_EQ(perform(copy), failedWith("Not sent: another program holds the keyboard."));
    secure->setEnabled(false);
    // A terminated target is refused like a missing one.
    desktop->terminate(safari);
    EXPECT_EQ(perform(copy), failedWith("Not sent: no app to send it to."));
}

TEST_F(PerformerTest, DangerousKeysAskOnceAndActivateTheTarget) {
    auto quit = make(ActionKind::keystroke, Keystroke(12, HotKey::command, "Q").payload(), "Quit");
    // Safari is no longer frontmost, so sending requires activating it first.
    workspace->setFrontmost(std::nullopt);
    EXPECT_EQ(perform(quit), PerformOutcome::halted());
    ASSERT_EQ(alerts->shown.size(), 1u);
    EXPECT_EQ(alerts->shown[0].message, "Send \u2318Q to Safari?");
    EXPECT_EQ(alerts->shown[0].informativeText,
              "\u201CQuit\u201D sends a combination that can quit an app, lock the screen, log "
              "out or shut down. You are asked once for this command, and again if its keys "
              "change.");
    EXPECT_EQ(alerts->shown[0].buttons, (std::vector<std::string>{"Cancel", "Send"}));
    EXPECT_TRUE(poster->posted().empty());

    alerts->answer = Alert::secondButton;
    const double before = loop.monotonic();
    EXPECT_EQ(perform(quit), PerformOutcome::finished());
    EXPECT_EQ(workspace->activations(), std::vector<std::int32_t>{safari});
    // Activation is followed by at least 0.2 of loop time before the keys go out.
    EXPECT_GE(loop.monotonic() - before, 0.2) << "a pause after activating the target";
    EXPECT_EQ(poster->postedTo(safari).size(), 2u);

    // Approved: no alert and no activation next time.
    EXPECT_EQ(perform(quit), PerformOutcome::finished());
    EXPECT_EQ(alerts->shown.size(), 2u);
    EXPECT_EQ(workspace->activations().size(), 1u);

    // Other dangerous keys ask again; an app without a name is "the app".
    desktop->terminate(safari);
    desktop->launch(safari, std::nullopt, "");
    // Adding shift changes the keys, so the earlier approval does not cover them.
    quit.payload = Keystroke(12, HotKey::command | HotKey::shift, "Q").payload();
    alerts->answer = Alert::firstButton;
    EXPECT_EQ(perform(quit), PerformOutcome::halted());
    EXPECT_EQ(alerts->shown.back().message, "Send \u21E7\u2318Q to the app?");
}

TEST_F(PerformerTest, ChordsSendStepByStepAndStopAtTheFirstRefusal) {
    const Keystroke first(40, HotKey::command, "K");
    const Keystroke second(6, 0, "Z");
    const auto outcome = await([&](auto done) {
        performer->performKeys({first, second}, "Chord", safari, {}, done);
    });
    EXPECT_EQ(outcome, PerformOutcome::finished());
    const auto posted = poster->postedTo(safari);
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_EQ(posted[0].keyCode, 40);
    EXPECT_EQ(posted[0].flags, KeystrokeFlags::command);
    // Events 0 and 1 belong to the first step, 2 and 3 to the second.
    EXPECT_EQ(posted[2].keyCode, 6);

    // An empty chord, and one with a step that cannot be sent, are refused as a whole: nothing is
    // posted from their earlier steps.
    EXPECT_EQ(performKeys({}), failedWith("\u201CChord\u201D has no keys Vuviduzo sends."));
    EXPECT_EQ(performKeys({first, Keystroke(53, HotKey::option | HotKey::command, "")}),
              failedWith("\u201CChord\u201D has no keys Vuviduzo sends."));
    EXPECT_EQ(poster->posted().size(), 4u);

    secure->setEnabled(true);
    // With secure input on, the chord is refused before its first step posts anything.
    EXPECT_EQ(performKeys({first, second}),
              failedWith("Not sent: another program holds the keyboard."));
    EXPECT_EQ(poster->posted().size(), 4u);
}

// Between steps the performer waits 0.06 of loop time: at 0.059 the second step has not been sent,
// at 0.06 it is.
TEST_F(PerformerTest, TheSecondStepWaitsTheChordGap) {
    const Keystroke first(40, HotKey::command, "K");
    const Keystroke second(6, 0, "Z");
    std::optional<PerformOutcome> outcome;
    performer->performKeys({first, second}, "Chord", safari, {},
                           [&](PerformOutcome o) { outcome = o; });
    // Pumps worker posts until the first step's two events are out.
    while (poster->posted().size() < 2) {
        if (!loop.runPending()) {
            ASSERT_TRUE(loop.waitForPosted(10));
        }
    }
    loop.runPending();
    EXPECT_EQ(poster->posted().size(), 2u);
    loop.advance(0.059);
    EXPECT_EQ(poster->posted().size(), 2u);
    loop.advance(0.001);
    while (!outcome) {
        if (!loop.runPending()) {
            ASSERT_TRUE(loop.waitForPosted(10));
        }
    }
    EXPECT_EQ(*outcome, PerformOutcome::finished());
    EXPECT_EQ(poster->posted().size(), 4u);
}

}  // namespace
}  // namespace vz
