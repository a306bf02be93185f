#pragma once

// The strip model with the real command performer over the simulated desktop: links and apps
// open in a simulated workspace, keys go to a simulated poster, alerts are answered by the test,
// and scripts run as real child processes in a temporary home folder.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/commands/CustomActionPerformer.hpp"
#include "core/commands/FixedApprovalKey.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "platform/posix/PosixFileStore.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"
#include "platform/sim/SimFocusedElement.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimKeyEventPoster.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "platform/sim/SimSecureInput.hpp"
#include "platform/sim/SimWorkspace.hpp"
#include "support/TempDir.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {

// Keeps every alert until the test answers it, or answers at once with `autoAnswer`.
class HeldAlerts final : public AlertPresenter {
  public:
    explicit HeldAlerts(MainLoop& loop) : loop_(loop) {}

    std::optional<int> autoAnswer;
    std::vector<Alert> shown;
    std::vector<std::function<void(int)>> pending;

    void present(const Alert& alert, std::function<void(int)> done) override {
        shown.push_back(alert);
        if (autoAnswer) {
            loop_.post([done, response = *autoAnswer] { done(response); });
            return;
        }
        pending.push_back(std::move(done));
    }
    void answerLast(int response) {
        ASSERT_FALSE(pending.empty());
        auto done = std::move(pending.back());
        pending.pop_back();
        done(response);
    }

  private:
    MainLoop& loop_;
};

struct StripRunsTest : StripModelTest {
    testing::TempDir home;
    SimHotKeyRegistrar registrar;
    HotKeyCenter hotKeys{registrar, loop, loop};
    SimScreenReader screenReader;
    std::shared_ptr<SimWorkspace> desk = std::make_shared<SimWorkspace>();
    std::shared_ptr<HeldAlerts> alerts = std::make_shared<HeldAlerts>(loop);
    std::shared_ptr<SimKeyEventPoster> poster = std::make_shared<SimKeyEventPoster>();
    std::shared_ptr<SimFocusedElement> focused = std::make_shared<SimFocusedElement>();
    std::shared_ptr<SimSecureInput> secureInput = std::make_shared<SimSecureInput>();
    std::shared_ptr<SimProcessEnvironment> process = std::make_shared<SimProcessEnvironment>();
    std::shared_ptr<ActionRunner> runner =
        std::make_shared<ActionRunner>(std::make_shared<PosixProcessLauncher>(), loop);
    SuggestionCenter* usage = nullptr;
    std::vector<bool> pressed;
    int performersBuilt = 0;
    // Where the performer's approval key comes from.
    std::shared_ptr<ApprovalKeyProvider> approvalKeys =
        std::make_shared<FixedApprovalKey>(Data(32, 7));

    StripRunsTest() {
        process->home = home.path();
        desk->setFrontmost(editorPid);
        focused->setSubrole(editorPid, std::nullopt);
        focused->setSubrole(510, std::nullopt);
    }
    ~StripRunsTest() override {
        model.reset();
        runner->terminateAll();
    }

    StripModel::Dependencies runsDependencies() {
        auto deps = dependencies();
        deps.hotKeys = &hotKeys;
        deps.opener = desk;
        deps.process = process;
        deps.suggestions = [this](Defaults& d, PersistenceQueue& p, bool enabled) {
            auto made = std::make_unique<SuggestionCenter>(d, p, enabled, loop, loop, screenReader);
            usage = made.get();
            return made;
        };
        deps.performer = [this] {
            ++performersBuilt;
            // The model's defaults live as long as the fixture.
            std::shared_ptr<Defaults> shared(std::shared_ptr<Defaults>{}, &defaults);
            return std::make_unique<CustomActionPerformer>(CustomActionPerformer::Services{
                loop, loop, shared, approvalKeys, runner,
                std::make_shared<ShortcutListCache>(
                    60, 5, [](double) { return ShortcutListCache::Names{}; }, [] { return 0.0; }),
                desk, std::make_shared<SimRunningApplications>(desktop), alerts,
                std::make_shared<KeystrokeSender>(poster, focused, secureInput, ownPid,
                                                  [](double) {}),
                process, PosixFileStore::shared(), hotKeys});
        };
        return deps;
    }
    StripModel& makeRuns() {
        StripModel& m = make(runsDependencies());
        m.onPressed = [this](bool opensWindow) { pressed.push_back(opensWindow); };
        return m;
    }

    // Brings an app to front for the model and for the performer alike.
    void bringToFront(std::int32_t pid) {
        desk->setFrontmost(pid);
        workspace->activate(pid);
    }

    // Runs what is posted, waiting for the worker threads (keys, approvals, child processes),
    // until the condition holds; the clock does not move. Gives up after about 20 s.
    void settle(const std::function<bool()>& until) {
        for (int turn = 0; turn < 2000; ++turn) {
            loop.runPending();
            if (until()) {
                return;
            }
            loop.waitForPosted(0.01);
        }
        FAIL() << "never settled";
    }
    // Answers the newest scan request when it is still open (a fresh cached scan asks none).
    void answerOpenScan(const Items& items) {
        if (!reader->scans.empty() && reader->scans.back().done) {
            reader->answerLast(items);
        }
    }

    const StripButton& shown(const std::string& title) {
        for (const auto& b : model->buttons().get()) {
            if (b.title == title) {
                return b;
            }
        }
        ADD_FAILURE() << title << " is not shown";
        static StripButton none;
        return none;
    }
    PressPhase flash(const std::string& title) {
        return model->flashes().state(shown(title).id())->phase();
    }
};

// A command shown on the editor's strip.
inline CustomAction scriptCommand(const std::string& name, const std::string& script,
                                  CustomActionKind kind = CustomActionKind::shell) {
    return CustomAction(UUID::nameBased(name), name, std::nullopt, kind, script,
                        std::string("com.example.editor"));
}

}  // namespace vz::test
