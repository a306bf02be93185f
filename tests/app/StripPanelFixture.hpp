#pragma once

// The strip panel controller over the strip model of the core tests' fixture (a menu reader whose
// answers the test hands out, the simulated desktop's workspace, the manual loop), with simulated
// displays, pointer, mouse monitors, window list, space switches, compositor and hot keys. The
// panel is a real window on Qt's offscreen platform.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/StripArranger.hpp"
#include "app/StripPanel.hpp"
#include "app/StripPanelController.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/live/LiveModel.hpp"
#include "core/strip/StripModelFixture.hpp"
#include "platform/api/Keys.hpp"
#include "platform/sim/SimActiveSpaceEvents.hpp"
#include "platform/sim/SimAudioHardware.hpp"
#include "platform/sim/SimCompositor.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimMediaScripting.hpp"
#include "platform/sim/SimMouseEventMonitor.hpp"
#include "platform/sim/SimPointerLocation.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "platform/sim/SimScreens.hpp"
#include "platform/sim/SimWindowList.hpp"
#include "support/QtTestApp.hpp"

namespace vz::test {

using Event = HideController::Event;
using Busy = HideController::Busy;
using Type = MouseEventMonitor::EventType;

// The notched laptop's top edge and notch (1512 × 982, a notch 200 wide and 37 tall).
inline constexpr double screenWidth = 1512;
inline constexpr double screenHeight = 982;
inline constexpr ScreenPoint onNotch{756, 970};
inline constexpr ScreenPoint farAway{200, 300};

struct StripPanelTest : StripModelTest {
    std::shared_ptr<SimScreens> screens = std::make_shared<SimScreens>();
    std::shared_ptr<SimPointerLocation> pointer = std::make_shared<SimPointerLocation>(farAway);
    std::shared_ptr<SimMouseEventMonitor> mouse = std::make_shared<SimMouseEventMonitor>();
    std::shared_ptr<SimWindowList> windows = std::make_shared<SimWindowList>();
    std::shared_ptr<SimActiveSpaceEvents> spaces = std::make_shared<SimActiveSpaceEvents>();
    std::shared_ptr<SimCompositor> compositor = std::make_shared<SimCompositor>();
    std::shared_ptr<SimDisplaySettings> display = std::make_shared<SimDisplaySettings>();
    std::shared_ptr<SimMediaScripting> players = SimMediaScripting::demo([] { return 0.0; });
    std::shared_ptr<SimAudioHardware> audio = SimAudioHardware::demo();
    SimScreenReader screenReader;
    SimHotKeyRegistrar registrar;
    HotKeyCenter hotKeys{registrar, loop, loop};
    std::shared_ptr<StripModel> shared;
    std::unique_ptr<StripPanelController> controller;
    int searches = 0;
    std::vector<std::pair<std::string, int>> announcements;

    StripPanelTest() {
        testing::qtApp();
        screens->setScreens({SimScreens::notchedLaptop()});
    }

    ~StripPanelTest() override {
        controller.reset();
        shared.reset();
    }

    StripModel::Dependencies panelDependencies() {
        auto deps = dependencies();
        deps.textWidth = [](std::string_view text, const StripMetrics::Font&) {
            return 8.0 * static_cast<double>(text.size());
        };
        deps.hotKeys = &hotKeys;
        deps.screens = screens;
        deps.live = std::make_unique<LiveModel>(
            LiveModel::Dependencies{.loop = loop,
                                    .clock = loop,
                                    .scripting = players,
                                    .volumeControl = VolumeControl(audio)});
        deps.suggestions = [this](Defaults& d, PersistenceQueue& queue, bool enabled) {
            return std::make_unique<SuggestionCenter>(d, queue, enabled, loop, loop, screenReader);
        };
        return deps;
    }

    StripPanelController& makePanel(bool showOnLaunch = false) {
        return makePanel(panelDependencies(), showOnLaunch);
    }

    StripPanelController& makePanel(StripModel::Dependencies deps, bool showOnLaunch = false) {
        shared = std::make_shared<StripModel>(std::move(deps));
        controller = std::make_unique<StripPanelController>(shared, showOnLaunch,
                                                            StripPanelController::Services{
                                                                .loop = loop,
                                                                .clock = loop,
                                                                .hotKeys = hotKeys,
                                                                .screens = screens,
                                                                .pointer = pointer,
                                                                .mouse = mouse,
                                                                .windows = windows,
                                                                .workspace = workspace,
                                                                .spaces = spaces,
                                                                .compositor = compositor,
                                                                .display = display,
                                                            });
        QObject::connect(controller.get(), &StripPanelController::searchRequested,
                         [this] { ++searches; });
        QObject::connect(controller.get(), &StripPanelController::announced,
                         [this](const std::string& text, int priority) {
                             announcements.emplace_back(text, priority);
                         });
        loop.runPending();
        return *controller;
    }

    StripModel& m() { return *shared; }

    // Answers the scan that showing asks for (when one is open) and lets the row settle.
    void answerScan(const Items& items = editorItems()) {
        if (!reader->scans.empty() && reader->scans.back().done) {
            reader->answerLast(items);
        }
        loop.runPending();
    }

    // Opens the strip (forced: the hot key) with the editor's row and lets the motion end. The
    // live controls' queues answer first: their threads must not change the row (and so the
    // strip's width) at a moment of their own choosing later in the test.
    void open(bool force = true) {
        controller->show(force);
        answerScan();
        settleLive();
        loop.advance(0.5);
    }

    // Lets the live controls' queues answer, then runs what they posted.
    void settleLive() {
        for (int turn = 0; turn < 50; ++turn) {
            if (LiveModel* live = m().live()) {
                live->service().queue().sync([] {});
                live->audioQueue().sync([] {});
            }
            if (loop.runPending() == 0) {
                return;
            }
        }
    }

    bool escapeHeld() const { return registrar.isRegistered(Keys::Code::escape, 0); }
    std::vector<int> digitsHeld() const {
        std::vector<int> out;
        for (int digit = 1; digit <= 6; ++digit) {
            if (hotKeys.numberRefs().contains(digit - 1)) {
                out.push_back(digit);
            }
        }
        return out;
    }
    void pressEscape() {
        registrar.press(Keys::Code::escape, 0);
        loop.runPending();
    }

    // A suggestion to add a command of the editor that is not on its strip.
    Suggestion offer(const std::string& title = "Find") {
        return Suggestion{UsageItemKey("com.example.editor", {"Edit", title}), "Editor", 4,
                          std::nullopt, std::nullopt};
    }
};

}  // namespace vz::test
