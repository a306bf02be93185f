#pragma once

// The strip view over the strip model of the core tests' fixture (the simulated desktop's
// workspace, a menu reader whose answers the test hands out, the manual loop), with display
// settings the test sets and a text measure of 8 points a character.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "core/live/LiveModel.hpp"
#include "platform/sim/SimAudioHardware.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimMediaScripting.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/strip/StripModelFixture.hpp"
#include "tests/ui/strip/StripPictures.hpp"
#include "ui/strip/StripView.hpp"

namespace vz::test {

struct StripViewTest : StripModelTest {
    SimDisplaySettings display;
    std::unique_ptr<StripView> view;
    int searches = 0;
    int accessibilityOpened = 0;
    int settingsOpened = 0;
    // The live controls' services: Music plays a track, the output's volume can be set.
    std::shared_ptr<SimMediaScripting> players = SimMediaScripting::demo([] { return 0.0; });
    std::shared_ptr<SimAudioHardware> audio = SimAudioHardware::demo();

    StripViewTest() {
        testing::qtApp();
        display.setAccentColor(std::nullopt);
    }

    StripModel& makeModel() {
        auto deps = dependencies();
        deps.textWidth = eightPerCharacter;
        deps.meeting = meetingModel();
        return make(std::move(deps));
    }

    // Live controls over the simulated music player and output device.
    std::unique_ptr<LiveModel> liveModel() {
        return std::make_unique<LiveModel>(
            LiveModel::Dependencies{.loop = loop,
                                    .clock = loop,
                                    .scripting = players,
                                    .volumeControl = VolumeControl(audio)});
    }

    // Runs the live controls' queues and the loop until nothing is left to do.
    void settle() {
        while (true) {
            if (LiveModel* live = model->live()) {
                live->service().queue().sync([] {});
                live->audioQueue().sync([] {});
            }
            if (loop.runPending() == 0) {
                return;
            }
        }
    }

    // Ends the turn: the view draws what the model published in it.
    void redraw() { loop.runPending(); }

    // Shows the row of these items and ends the turn.
    void showWith(const Items& items) {
        StripModelTest::showWith(items);
        redraw();
    }

    StripView& makeView() {
        view = std::make_unique<StripView>(*model, loop, &display);
        QObject::connect(view.get(), &StripView::searchRequested, [this] { ++searches; });
        QObject::connect(view.get(), &StripView::accessibilitySettingsRequested,
                         [this] { ++accessibilityOpened; });
        QObject::connect(view.get(), &StripView::customCommandSettingsRequested,
                         [this] { ++settingsOpened; });
        StripEnvironment environment = view->environment();
        environment.measure = eightPerCharacter;
        view->setEnvironment(environment);
        return *view;
    }
};

}  // namespace vz::test
