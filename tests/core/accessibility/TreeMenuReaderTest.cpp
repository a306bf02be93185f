/*
 * Tests the menu reader, which walks an app's accessibility menus on its own queue and posts each
 * answer back to the main loop. The first tests use the in-memory notebook source; the fixture at
 * the end runs end to end through the live source over the simulated desktop. Each test queues
 * scans or presses, then pumps the ManualLoop with waitForReader until the callbacks it counts
 * have run, so results are checked only after the loop has delivered them. The live fixture reads
 * time from the simulated desktop, so its timeouts and scan deadline are measured in simulated
 * seconds.
 */
#include "core/accessibility/TreeMenuReader.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "core/base/ManualLoop.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimDesktop.hpp"
#include "platform/sim/SimRunningApplications.hpp"
#include "tests/core/accessibility/NotebookApp.hpp"

namespace vz {
namespace {

using Path = std::vector<std::string>;
using Items = std::optional<std::vector<MenuItemInfo>>;

// Running applications given by hand.
class FixedApplications final : public RunningApplications {
  public:
    // Keyed by process id. A pid with no entry yields no running application, which the chat-app
    // test relies on for its first scan.
    std::map<std::int32_t, RunningApplication> apps;
    std::optional<RunningApplication> application(std::int32_t pid) const override {
        auto found = apps.find(pid);
        return found == apps.end() ? std::nullopt : std::optional(found->second);
    }
    // Matches the notebook source, which is told that ownPid is this program.
    std::int32_t currentProcessIdentifier() const override { return notebook::ownPid; }
};

// Runs the main loop until `done` holds.
template <class Done>
void waitForReader(ManualLoop& loop, Done done) {
    // A false result fails the assertion, so a reader that never answers fails the test instead of
    // looping forever. A failed ASSERT here returns only from this helper, not from the calling
    // test.
    while (!done()) {
        ASSERT_TRUE(loop.waitForPosted()) << "no answer from the reader";
    }
}

// Titles must match exactly.
bool contains(const std::vector<MenuItemInfo>& items, std::string_view title) {
    return std::any_of(items.begin(), items.end(),
                       [&](const MenuItemInfo& item) { return item.title == title; });
}

TEST(TreeMenuReader, WorksOneCallAtATimeOnItsQueueAndAnswersOnTheMainLoop) {
    ManualLoop loop;
    AXNodeSource source = notebook::source();
    // A second app under the next pid. Its Tools menu id is looked for in the visited list below.
    source.addApp(
        notebook::pid + 1,
        AXNode::app({AXNode::menu("Apple", {AXNode::item("x")}),
                     AXNode::menu("Other", {AXNode::item("About Other")}),
                     AXNode::menu("Tools", {AXNode::item("Tool A"), AXNode::item("Tool B")})}));
    std::mutex mutex;
    std::vector<std::string> visited;
    std::vector<std::thread::id> threads;
    // The hook runs on whichever thread sends each message, so the mutex guards both lists. A null
    // node is recorded as an empty id.
    source.setMessageHook([&](const AXNode* node) {
        std::lock_guard lock(mutex);
        visited.push_back(node ? node->id : "");
        threads.push_back(std::this_thread::get_id());
    });
    // The same ManualLoop is passed twice: as the loop answers are posted to, and in the slot the
    // live fixture fills with its clock.
    TreeMenuReader<AXNodeSource> reader(source, loop, loop);
    EXPECT_EQ(TreeMenuReader<AXNodeSource>::queueLabel, "vuviduzo.accessibility");
    EXPECT_EQ(reader.queue().label(), "vuviduzo.accessibility");

    std::vector<std::string> answers;
    // All three calls are queued before the loop is pumped, and the answers are expected back in
    // call order.
    reader.scan(notebook::pid, [&](Items items) {
        EXPECT_TRUE(loop.isMainThread());
        answers.push_back("notebook " + std::to_string(items ? items->size() : 0));
    });
    reader.scan(notebook::pid + 1, [&](Items items) {
        answers.push_back("other " + std::to_string(items ? items->size() : 0));
    });
    reader.press(notebook::pid, {"File", "New Note"}, [&](PressResult result) {
        answers.push_back(result == PressResult::pressed ? "pressed" : "not pressed");
    });
    waitForReader(loop, [&] { return answers.size() == 3; });
    // The other app gives 3, namely About Other, Tool A and Tool B; its Apple menu is left out, as
    // it is for the notebook.
    EXPECT_EQ(answers, (std::vector<std::string>{"notebook 35", "other 3", "pressed"}));

    // The second scan started only when the first had returned.
    auto firstOther = std::find(visited.begin(), visited.end(), "Tools");
    ASSERT_NE(firstOther, visited.end());
    // "Bigger" is in the notebook's Font ▸ Size submenu. Finding it after the other app's Tools
    // menu would mean the two scans interleaved.
    EXPECT_EQ(std::find(firstOther, visited.end(), "Bigger"), visited.end());
    for (auto id : threads) {
        EXPECT_NE(id, std::this_thread::get_id()) << "no accessibility work on the main thread";
    }
}

TEST(TreeMenuReader, RefusesItsOwnProcessAndWorksWithoutTrust) {
    ManualLoop loop;
    AXNodeSource source = notebook::source();
    TreeMenuReader<AXNodeSource> reader(source, loop, loop);
    EXPECT_TRUE(reader.isTrusted());
    EXPECT_EQ(reader.fixedTarget(), std::nullopt);

    std::vector<Items> scans;
    std::vector<PressResult> presses;
    // Refused with nullopt even while trust holds, because ownPid is this program.
    reader.scan(notebook::ownPid, [&](Items items) { scans.push_back(std::move(items)); });
    waitForReader(loop, [&] { return scans.size() == 1; });
    EXPECT_EQ(scans[0], std::nullopt);

    // Once trust is withdrawn, a scan answers nullopt and a press answers failed, and no press
    // reaches the source.
    source.setTrusted(false);
    EXPECT_FALSE(reader.isTrusted()) << "answered at once, on the caller's thread";
    reader.scan(notebook::pid, [&](Items items) { scans.push_back(std::move(items)); });
    reader.press(notebook::pid, {"File", "New Note"},
                 [&](PressResult result) { presses.push_back(result); });
    waitForReader(loop, [&] { return scans.size() == 2 && presses.size() == 1; });
    EXPECT_EQ(scans[1], std::nullopt);
    EXPECT_EQ(presses[0], PressResult::failed);
    EXPECT_TRUE(source.presses().empty());
}

TEST(TreeMenuReader, ScreensTheScanOfAnAIChatApp) {
    ManualLoop loop;
    AXNodeSource source(notebook::pid,
                        AXNode::app({AXNode::menu("Apple", {AXNode::item("x")}),
                                     AXNode::menu("Claude", {AXNode::item("About Claude")}),
                                     AXNode::menu("File", {AXNode::item("Search Chats"),
                                                           AXNode::item("Project Alpha"),
                                                           AXNode::item("New Chat", true, "n")})}));
    auto apps = std::make_shared<FixedApplications>();
    TreeMenuReader<AXNodeSource> reader(source, loop, loop, apps);
    std::vector<Items> scans;
    // Queued while `apps` has no entry for the pid, so nothing is screened and all four non-Apple
    // items come back.
    reader.scan(notebook::pid, [&](Items items) { scans.push_back(std::move(items)); });
    // With the chat app's bundle identifier known, the second scan is screened from four items
    // down to two: New Chat and the About item remain, while Search Chats and Project Alpha are
    // dropped.
    apps->apps[notebook::pid] = {notebook::pid, "com.anthropic.claudefordesktop", "Claude"};
    reader.scan(notebook::pid, [&](Items items) { scans.push_back(std::move(items)); });
    waitForReader(loop, [&] { return scans.size() == 2; });
    ASSERT_TRUE(scans[0] && scans[1]);
    EXPECT_EQ(scans[0]->size(), 4u) << "no running application: the scan passes unchanged";
    ASSERT_EQ(scans[1]->size(), 2u);
    EXPECT_TRUE(contains(*scans[1], "New Chat"));
    EXPECT_TRUE(contains(*scans[1], "About Claude"));
}

TEST(TreeMenuReader, ContextPressesGoThroughTheMatcher) {
    ManualLoop loop;
    AXNodeSource source = notebook::source();
    // Picks the Italic item for the italic action only. Any other action matches nothing, so the
    // bold press answers notFound and is never sent.
    auto match = [](const ContextAction& action,
                    const std::vector<MenuItemInfo>& items) -> std::optional<MenuItemInfo> {
        for (const auto& item : items) {
            if (action.kind == ContextAction::Kind::italic && item.title == "Italic") {
                return item;
            }
        }
        return std::nullopt;
    };
    // nullptr stands for no running-applications lookup, so no scan is screened here.
    TreeMenuReader<AXNodeSource> reader(source, loop, loop, nullptr, match);
    std::vector<PressResult> results;
    reader.pressContext(notebook::pid, {.kind = ContextAction::Kind::italic},
                        [&](PressResult result) { results.push_back(result); });
    reader.pressContext(notebook::pid, {.kind = ContextAction::Kind::bold},
                        [&](PressResult result) { results.push_back(result); });
    waitForReader(loop, [&] { return results.size() == 2; });
    EXPECT_EQ(results, (std::vector{PressResult::pressed, PressResult::notFound}));
    // Only the matched item reaches the source, recorded by its title.
    EXPECT_EQ(source.presses(), std::vector<std::string>{"Italic"});

    // A reader without context presses answers failed.
    class Bare final : public MenuReading {
      public:
        // Bare overrides only these three calls, so its pressContext and fixedTarget are
        // MenuReading's defaults.
        bool isTrusted() const override { return true; }
        void scan(std::int32_t, ScanDone done) override { done(std::nullopt); }
        void press(std::int32_t, std::vector<std::string>, PressDone done) override {
            done(PressResult::pressed);
        }
    } bare;
    std::optional<PressResult> answer;
    bare.pressContext(1, {}, [&](PressResult result) { answer = result; });
    EXPECT_EQ(answer, PressResult::failed);
    EXPECT_EQ(bare.fixedTarget(), std::nullopt);
}

// ---- The live source over the simulated desktop, end to end ----------------------------------

// The simulated desktop's clock as the scans' clock.
class DesktopTime final : public Clock {
  public:
    explicit DesktopTime(std::shared_ptr<SimDesktop> desktop) : desktop_(std::move(desktop)) {}
    // Wall-clock time is a fixed base plus the desktop's time. Monotonic time is the desktop time
    // itself, so scan deadlines advance only as the simulation does.
    Date now() const override { return Date{1'800'000'000.0 + desktop_->time()}; }
    double monotonic() const override { return desktop_->time(); }

  private:
    std::shared_ptr<SimDesktop> desktop_;
};

class LiveMenuReader : public ::testing::Test {
  protected:
    ManualLoop loop;
    std::shared_ptr<SimDesktop> desktop = SimDesktop::demo();
    DesktopTime time{desktop};
    // The live source is given the desktop's own pid, which it refuses to scan, and
    // MenuTree::timeout.
    TreeMenuReader<LiveAXSource> reader{LiveAXSource(std::make_shared<SimAccessibility>(desktop),
                                                     desktop->ownPid(), MenuTree::timeout),
                                        loop, time,
                                        std::make_shared<SimRunningApplications>(desktop)};
    std::int32_t safari = desktop->appWithBundleID("com.apple.Safari")->pid();

    // Blocks the test by pumping the loop until the callback has stored the result.
    Items scan(std::int32_t pid) {
        Items out;
        bool done = false;
        reader.scan(pid, [&](Items items) {
            out = std::move(items);
            done = true;
        });
        waitForReader(loop, [&] { return done; });
        return out;
    }

    // Every press from this helper targets the browser.
    PressResult press(const Path& path) {
        std::optional<PressResult> out;
        reader.press(safari, path, [&](PressResult result) { out = result; });
        waitForReader(loop, [&] { return out.has_value(); });
        return *out;
    }
};

TEST_F(LiveMenuReader, ScansTheDemoBrowserPressesByPathAndFillsItsRow) {
    Items items = scan(safari);
    ASSERT_TRUE(items);
    // The Apple menu is not part of the scan.
    EXPECT_FALSE(contains(*items, "About This Mac"));
    auto reader = std::find_if(items->begin(), items->end(), [](const MenuItemInfo& item) {
        return item.title == "Show Reader";
    });
    ASSERT_NE(reader, items->end());
    EXPECT_EQ(reader->path, (Path{"View", "Show Reader"}));
    // The item's key equivalent with its Shift modifier, rendered as text.
    EXPECT_EQ(reader->shortcutText(), "⇧⌘R");
    EXPECT_EQ(reader->menuIndex, 4);
    auto window = std::find_if(items->begin(), items->end(), [](const MenuItemInfo& item) {
        return item.path == Path{"Window", "Example Domain"};
    });
    ASSERT_NE(window, items->end());
    EXPECT_TRUE(window->isWindowTitle && window->hasMark);
    auto quit = std::find_if(items->begin(), items->end(),
                             [](const MenuItemInfo& item) { return item.title == "Quit Safari"; });
    ASSERT_NE(quit, items->end());
    EXPECT_EQ(quit->identifier, "terminate:");

    EXPECT_EQ(press({"View", "Show Reader"}), PressResult::pressed);
    // The quit item is found by the scan, yet pressing it answers notFound. The desktop records
    // only the first press, so the refused one never reaches the app.
    EXPECT_EQ(press({"Safari", "Quit Safari"}), PressResult::notFound);
    ASSERT_EQ(desktop->presses().size(), 1u);
    EXPECT_EQ(desktop->presses()[0].pid, safari);
    EXPECT_EQ(desktop->presses()[0].path, (Path{"View", "Show Reader"}));

    // The row combines the scanned items with the browser's preset. The test pins both the exact
    // labels and their order.
    auto row = MenuPicker::row({.items = *items, .preset = MenuPreset::preset("com.apple.Safari")});
    std::vector<std::string> labels;
    for (const auto& button : row) {
        labels.push_back(button.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Reader", "Pin Tab", "Duplicate", "Translate",
                                                "Clear Cache", "Copy Link"}));
}

TEST_F(LiveMenuReader, TimeOutsAndTheDeadlineUseSimulatedTime) {
    SimApp& browser = *desktop->app(safari);
    // The app takes two seconds to handle the press: it is sent, but not confirmed in time.
    browser.item({"View", "Show Reader"})->setActionDelay(2.0);
    // The two-second action delay outlasts the wait for confirmation. The press is sent but
    // answered unconfirmed, and the desktop logs it as unanswered.
    EXPECT_EQ(press({"View", "Show Reader"}), PressResult::unconfirmed);
    ASSERT_EQ(desktop->presses().size(), 1u);
    EXPECT_FALSE(desktop->presses()[0].answered);

    // An element that answers nothing in time cannot even be found.
    browser.item({"View", "Zoom In"})->setDelay(0.5);
    // A half-second delay on the element itself leaves it unfound, so the press answers notFound.
    EXPECT_EQ(press({"View", "Zoom In"}), PressResult::notFound);

    // Every message to the browser takes a hundredth of a second: the scan stops at one second
    // of simulated time with what it read.
    const std::size_t full = scan(safari)->size();
    browser.setMessageDelay(0.01);
    const double start = desktop->time();
    Items slow = scan(safari);
    ASSERT_TRUE(slow);
    // At 0.01 seconds per message, about 100 messages fit in the one-second budget. The scan must
    // run at least scanSeconds and stop within 0.2 seconds after it.
    EXPECT_GE(desktop->time() - start, MenuTree::scanSeconds);
    EXPECT_LT(desktop->time() - start, MenuTree::scanSeconds + 0.2);
    EXPECT_GT(slow->size(), 0u);
    EXPECT_LT(slow->size(), full);

    // The live path also refuses the desktop's own process.
    EXPECT_EQ(scan(desktop->ownPid()), std::nullopt) << "never its own process";
}

}  // namespace
}  // namespace vz
