#pragma once

// The strip view over the strip model of the core tests' fixture (the simulated desktop's
// workspace, a menu reader whose answers the test hands out, the manual loop), with display
// settings the test sets and a text measure of 8 points a character.

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdlib>
#include <memory>

#include "platform/sim/SimDisplaySettings.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/strip/StripModelFixture.hpp"
#include "tests/ui/strip/StripPictures.hpp"
#include "ui/strip/StripView.hpp"

namespace vz::test {

// Live controls that offer what the test says and expand as it says.
class FakeLive final : public LiveModel {
  public:
    std::vector<LiveControlKind> kinds;
    LiveControlSession current;
    int collapses = 0;

    std::vector<LiveControlKind> available() const override { return kinds; }
    LiveControlSession session() const override { return current; }
    void collapse() override {
        ++collapses;
        current.expanded.reset();
    }
    void refresh(const std::optional<std::string>&, const std::vector<MenuItemInfo>&) override {}
};

struct StripViewTest : StripModelTest {
    SimDisplaySettings display;
    std::unique_ptr<StripView> view;
    int searches = 0;
    int accessibilityOpened = 0;
    int settingsOpened = 0;
    std::vector<LiveControlKind> expanded;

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

    StripView& makeView() {
        StripView::Actions actions;
        actions.openSearch = [this] { ++searches; };
        actions.openAccessibilitySettings = [this] { ++accessibilityOpened; };
        actions.openCustomCommandSettings = [this] { ++settingsOpened; };
        actions.expandLive = [this](LiveControlKind kind) { expanded.push_back(kind); };
        view = std::make_unique<StripView>(*model, &display, std::move(actions));
        StripEnvironment environment = view->environment();
        environment.measure = eightPerCharacter;
        view->setEnvironment(environment);
        return *view;
    }
};

}  // namespace vz::test
