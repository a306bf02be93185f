// The perf run's synthetic app, audio device and model.
#include <gtest/gtest.h>

#include <thread>

#include "core/accessibility/MenuTree.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/live/VolumeControl.hpp"
#include "core/perf/PerfAXSource.hpp"
#include "core/perf/PerfAudio.hpp"
#include "core/perf/PerfModel.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "platform/sim/SimDesktop.hpp"
#include "platform/sim/SimRunningApplications.hpp"
#include "platform/sim/SimWorkspaceEvents.hpp"

namespace vz {
namespace {

// The hooks let the test choose whether a call counts as on the main thread. Sleeps are recorded
// instead of waited, so the press latencies can be read without delay.
struct SyntheticApp : ::testing::Test {
    ManualLoop clock;
    PerfRecorder recorder{true};
    std::vector<double> slept;
    bool onMain = false;
    PerfAXSource source{recorder,
                        PerfAXSource::Hooks{.isMainThread = [this] { return onMain; },
                                            .sleep = [this](double s) { slept.push_back(s); }}};
};

TEST_F(SyntheticApp, EveryProcessSeesTheSameFiveMenusAndNoWindow) {
    // Scans for two different pids give equal results, because the synthetic tree does not depend
    // on the pid.
    const auto first = MenuTree::scan(source, 812, clock);
    const auto other = MenuTree::scan(source, 99999, clock);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, other);
    EXPECT_EQ(first->size(), 16u) << "every item but the Apple menu's, which the walk leaves out";
    EXPECT_EQ(first->at(2).title, "Open\u2026");

    // The tree: 17 items in five menus, 14 with a Command key.
    std::vector<std::string> menus;
    std::vector<std::string> keys;
    int items = 0;
    // Menus hang under the root's AXMenuBar attribute, and each menu's entries sit under its first
    // child.
    for (const AXNode& menu : source.root().elementAttributes.at("AXMenuBar").children) {
        menus.push_back(menu.strings.at("AXTitle"));
        for (const AXNode& entry : menu.children.at(0).children) {
            ++items;
            EXPECT_EQ(entry.bools.at("AXEnabled"), true);
            EXPECT_EQ(entry.ints.at("AXMenuItemCmdModifiers"), 0);
            if (auto key = entry.strings.find("AXMenuItemCmdChar"); key != entry.strings.end()) {
                keys.push_back(key->second);
            }
        }
    }
    EXPECT_EQ(menus, (std::vector<std::string>{"Apple", "File", "Edit", "View", "Format"}));
    EXPECT_EQ(items, 17);
    EXPECT_EQ(keys, (std::vector<std::string>{"N", "T", "O", "S", "P", "Z", "C", "V", "F", "+", "-",
                                              "B", "I", "U"}));

    const AXNodeElement app = source.application(812);
    EXPECT_EQ(source.owner(app), 812);
    // AXWindows exists but is empty, while an unknown attribute gives nullopt. This separates "no
    // elements" from "no such attribute".
    ASSERT_TRUE(source.elements(app, "AXWindows"));
    EXPECT_TRUE(source.elements(app, "AXWindows")->empty());
    auto bar = source.element(app, "AXMenuBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(source.owner(*bar), 812) << "what is reached from a pid carries it";
    // Child 1 of the bar is File, its first child holds the entries, and entry 0 is New Window.
    const auto item = source.firstChild(source.children(*bar).at(1)).value();
    const auto newWindow = source.children(item).at(0);
    EXPECT_EQ(source.title(newWindow), "New Window");
    EXPECT_TRUE(source.elements(newWindow, "AXChildren")->empty());
    EXPECT_EQ(source.elements(newWindow, "AXSomethingElse"), std::nullopt);
}

TEST_F(SyntheticApp, WritesFailAndReadsOfAbsentValuesGiveNothing) {
    const AXNodeElement app = source.application(5);
    // Takes the first entry of the menu at index 2. Writing to it fails and leaves the value as it
    // was.
    const auto item = source.children(
        source.firstChild(source.children(*source.element(app, "AXMenuBar"))[2]).value())[0];
    EXPECT_EQ(source.setBool(item, "AXEnabled", false), AXSetOutcome::failed);
    EXPECT_EQ(source.boolean(item, "AXEnabled"), true) << "nothing was written";
    EXPECT_EQ(source.url(item, "AXURL"), std::nullopt);
    EXPECT_EQ(source.url(app, "AXURL"), std::nullopt);
    EXPECT_EQ(source.string(item, "AXIdentifier"), std::nullopt);
    EXPECT_EQ(source.rangeLength(item, "AXSelectedTextRange"), std::nullopt);
    EXPECT_TRUE(source.isTrusted());
}

TEST_F(SyntheticApp, PressesTakeTheFixedLatenciesInTurnAndSayWhereTheyRan) {
    // The copy and the source share one press count and one latency sequence. Alternating between
    // them still steps through the sequence in turn.
    PerfAXSource copy = source;  // the copies a reader's queue works with count along
    const AXNodeElement app = source.application(1);
    for (int i = 0; i < 11; ++i) {
        onMain = i == 0;
        EXPECT_TRUE(i % 2 == 0 ? copy.press(app) : source.press(app));
    }
    EXPECT_EQ(source.pressOutcome(app), AXPressOutcome::accepted);
    // Eleven presses plus pressOutcome make 12 sleeps. The ten-value sequence wraps, so the 11th
    // and 12th repeat 0.040 and 0.120.
    const std::vector<double> expected{0.040, 0.120, 0.070, 0.095, 0.055, 0.110,
                                       0.080, 0.045, 0.100, 0.065, 0.040, 0.120};
    ASSERT_EQ(slept.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(slept[i], expected[i], 1e-12) << i;
    }
    EXPECT_EQ(source.presses(), 12);
    const auto onMainSamples = recorder.values("press.ax_ran_on_main");
    ASSERT_EQ(onMainSamples.size(), 12u);
    // onMain is true only for i == 0, so only the first sample is 1. pressOutcome runs with onMain
    // still false.
    EXPECT_EQ(onMainSamples[0], 1);
    EXPECT_EQ(onMainSamples[1], 0);
    EXPECT_EQ(MenuTree::scan(source, 1, clock), MenuTree::scan(source, 2, clock));
    EXPECT_EQ(source.root(), PerfAXSource::application()) << "a press changes nothing";
}

TEST(PerfAudio, OneDeviceWhoseMainVolumeStaysAtThreeTenths) {
    // Device 1 is the default. Elements 1 and 2 are not settable for either device tried, element
    // 0 is.
    auto hardware = std::make_shared<PerfAudio>();
    EXPECT_EQ(hardware->defaultOutputDevice().value(), 1u);
    for (AudioHardware::DeviceID device : {1u, 7u}) {
        EXPECT_TRUE(hardware->isVolumeSettable(device, 0));
        EXPECT_FALSE(hardware->isVolumeSettable(device, 1));
        EXPECT_FALSE(hardware->isVolumeSettable(device, 2));
    }
    const VolumeControl volume(hardware);
    // set reports success, yet the read-back stays at 0.3.
    EXPECT_TRUE(volume.set(0.9f));
    EXPECT_FLOAT_EQ(volume.current().value(), 0.3f);
}

struct PerfModelTest : ::testing::Test {
    ManualLoop loop;
    PerfRecorder recorder{true};
    std::shared_ptr<SimDesktop> desktop = std::make_shared<SimDesktop>();
    std::shared_ptr<SimWorkspaceEvents> workspace = std::make_shared<SimWorkspaceEvents>(desktop);

    // The desktop has its own pid 4321 and a second app, pid 77, in front. The model should take
    // that one as its target.
    PerfModelTest() {
        desktop->setOwnPid(4321);
        desktop->launch(4321, "app.vuviduzo.Vuviduzo", "Vuviduzo");
        desktop->launch(77, "com.example.terminal", "Terminal");
        workspace->setFrontmost(77);
    }

    // Each call builds a new SimRunningApplications over the shared desktop.
    PerfModel::Services services() {
        return PerfModel::Services{
            .loop = loop,
            .clock = loop,
            .recorder = recorder,
            .applications = std::make_shared<SimRunningApplications>(desktop),
            .workspace = workspace,
        };
    }
};

TEST_F(PerfModelTest, WithoutAStoreOfItsOwnNothingIsBuilt) {
    PerfModel::Services s = services();
    std::vector<std::string> asked;
    // When makeSuite returns null, make gives nullopt. The name asked for ends with the own pid,
    // 4321.
    s.makeSuite = [&](const std::string& name) -> std::shared_ptr<Defaults> {
        asked.push_back(name);
        return nullptr;
    };
    EXPECT_EQ(PerfModel::make(std::move(s)), std::nullopt);
    EXPECT_EQ(asked, std::vector<std::string>{"app.vuviduzo.perftest.4321"});
}

TEST_F(PerfModelTest, TheModelReadsTheSyntheticAppAndKeepsItsSettingsInItsOwnEmptiedStore) {
    // A domain of the run's name left from before, beside the user's own settings.
    auto standard = std::make_shared<MemoryDefaults>();
    standard->set("appPins", DefaultsValue(std::string("the user's")));
    // The suite comes from the same store as the user's value and holds a stale entry. make must
    // empty it.
    auto suite = standard->suite(PerfModel::suiteName(4321));
    suite->set("appPins", DefaultsValue(std::string("stale")));
    PerfModel::Services s = services();
    s.makeSuite = [&](const std::string&) -> std::shared_ptr<Defaults> { return suite; };
    auto built = PerfModel::make(std::move(s));
    ASSERT_TRUE(built);
    EXPECT_EQ(built->suite, suite);
    EXPECT_FALSE(suite->contains("appPins")) << "the run starts from nothing stored";
    StripModel& model = *built->model;
    EXPECT_TRUE(model.isTrusted().get());
    ASSERT_TRUE(model.target().get());
    EXPECT_EQ(model.target().get()->name, "Terminal");

    model.setVisible(true);
    // Runs posted work until the row shows buttons. The test fails if a wait of 10 finds nothing
    // posted.
    while (model.rowState().kind != StripModel::RowState::Kind::buttons) {
        ASSERT_TRUE(loop.waitForPosted(10));
    }
    const auto buttons = model.rowState().buttons;
    ASSERT_FALSE(buttons.empty());
    // After the pin and the flush, the suite holds appPins, while the standard store keeps the
    // user's value.
    model.setPinned(buttons.front(), PinScope::app, true);
    model.persistence().flush();
    EXPECT_TRUE(suite->contains("appPins")) << "edits go to the run's store";
    EXPECT_EQ(standard->string("appPins"), "the user's") << "and never to the user's";
    ASSERT_TRUE(model.live());
    EXPECT_TRUE(model.live()->volumeControl().isAvailable());
}

}  // namespace
}  // namespace vz
