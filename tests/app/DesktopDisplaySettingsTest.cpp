#include "app/DesktopDisplaySettings.hpp"

#include <gtest/gtest.h>

#include "app/PanelAppearance.hpp"
#include "core/design/StripTheme.hpp"
#include "platform/sim/SimAppearance.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

using Scheme = Appearance::Scheme;

TEST(DesktopDisplaySettings, TheSystemAppearanceFollowsTheDesktopsColourScheme) {
    testing::qtApp();
    auto desktop = std::make_shared<SimAppearance>();
    desktop->setScheme(Scheme::dark);
    auto display = std::make_unique<DesktopDisplaySettings>(desktop);
    EXPECT_TRUE(display->darkAppearance());
    std::vector<DisplaySettings::Change> changes;
    display->addObserver([&changes](DisplaySettings::Change c) { changes.push_back(c); });

    // The strip's "auto" appearance (the "system" one) goes with it.
    StripTheme theme;
    theme.appearance = StripTheme::Appearance::automatic;
    EXPECT_TRUE(PanelAppearance::environment(theme, display.get()).dark);

    desktop->setScheme(Scheme::light);
    EXPECT_FALSE(display->darkAppearance());
    EXPECT_FALSE(PanelAppearance::environment(theme, display.get()).dark);
    // No preference reads as light: nothing changes for the views.
    desktop->setScheme(Scheme::noPreference);
    EXPECT_EQ(changes, std::vector<DisplaySettings::Change>{DisplaySettings::Change::appearance});
    desktop->setScheme(Scheme::dark);
    EXPECT_EQ(changes.size(), 2u);

    // The rest keeps the stand-in's values; a setting gone with its desktop tells no one.
    EXPECT_FALSE(display->increaseContrast());
    EXPECT_TRUE(display->accentColor());
    display.reset();
    desktop->setScheme(Scheme::light);
    EXPECT_EQ(changes.size(), 2u);

    DesktopDisplaySettings none(nullptr);
    EXPECT_FALSE(none.darkAppearance());
}

}  // namespace
}  // namespace vz
