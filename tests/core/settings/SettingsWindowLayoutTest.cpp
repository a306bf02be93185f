#include <gtest/gtest.h>

#include "core/design/WindowPalette.hpp"
#include "core/design/ZezizIdu.hpp"
#include "core/settings/SettingsSidebarList.hpp"
#include "core/settings/SettingsWindowLayout.hpp"

namespace vz {
namespace {

using Tab = SettingsTab;
using L = SettingsWindowLayout;

TEST(SettingsWindowLayout, PagesGrowTheWindowToWhatTheyNeedAndNeverShrinkIt) {
    struct Case {
        Size current;
        Tab page;
        std::optional<Size> grown;
    };
    const std::vector<Case> cases = {
        {{900, 640}, Tab::general, std::nullopt},
        {{900, 640}, Tab::apps, Size{1232, 784}},
        // Back on another page, the larger size stays.
        {{1232, 784}, Tab::general, std::nullopt},
        {{1500, 700}, Tab::apps, Size{1500, 784}},
        {{1600, 900}, Tab::apps, std::nullopt},
        {{800, 500}, Tab::pins, Size{820, 600}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(L::grownSize(c.current, c.page), c.grown)
            << c.page.title() << " from " << c.current.width << "x" << c.current.height;
    }
}

// On a screen with less room than a page needs (a 1366 × 768 laptop: 1366 × 711 for the content
// under a panel and a title bar), the window grows only to the room and may be made as small as
// it; where the room is larger, the page's own need stands.
TEST(SettingsWindowLayout, NoSideIsAskedToBeLargerThanTheScreenHasRoomFor) {
    const Size laptop{1366, 711};
    EXPECT_EQ(L::grownSize({900, 640}, Tab::apps, laptop), (Size{1232, 711}));
    EXPECT_EQ(L::grownSize({1232, 711}, Tab::apps, laptop), std::nullopt);
    EXPECT_EQ(L::minimumSize(Tab::apps, true, laptop), (Size{1232, 711}));
    EXPECT_EQ(L::minimumSize(Tab::apps, false, Size{900, 500}), (Size{900, 500}));
    EXPECT_EQ(L::grownSize({700, 500}, Tab::general, Size{800, 560}), (Size{800, 560}));
    // A window already larger than the room is not shrunk by a page change.
    EXPECT_EQ(L::grownSize({1300, 760}, Tab::apps, laptop), std::nullopt);
    const Size large{2560, 1380};
    EXPECT_EQ(L::grownSize({900, 640}, Tab::apps, large), (Size{1232, 784}));
    EXPECT_EQ(L::minimumSize(Tab::apps, false, large), (Size{972, 784}));
}

TEST(SettingsWindowLayout, TheSmallestSizeFollowsThePageAndTheSidebar) {
    EXPECT_EQ(L::minimumSize(Tab::apps, true), (Size{1232, 784}));
    EXPECT_EQ(L::minimumSize(Tab::apps, false), (Size{972, 784}));
    EXPECT_EQ(L::minimumSize(Tab::about, true), (Size{820, 600}));
    EXPECT_EQ(L::minimumSize(Tab::about, false), (Size{560, 600}));
    // Without the window's own buttons in the content, the toggle and the toolbar are measured
    // from their fixed place: the toggle 8 after it, the toolbar 12 after the toggle.
    EXPECT_EQ(L::sidebarToggleOrigin().x, 69);
    EXPECT_EQ(L::sidebarToggleOrigin().y, 2);
    EXPECT_EQ(L::toolbarInset(true), 32);
    EXPECT_EQ(L::toolbarInset(false), 109);
}

TEST(SettingsTabCatalogue, EveryPageHasItsSymbolAndATileColourThatIgnoresTheScheme) {
    using Colors = DesignTokens::ZezizIdu::Colors;
    const std::vector<std::tuple<Tab, std::string, RGB>> pages = {
        {Tab::general, "gearshape", Colors::light().ink},
        {Tab::theme, "circle.lefthalf.filled", Colors::light().ink},
        {Tab::apps, "rectangle.3.group", Colors::light().ink},
        {Tab::shortcuts, "keyboard", Colors::light().ink},
        {Tab::pins, "pin", Colors::light().accent},
        {Tab::actions, "bolt", WindowPalette::light().warning},
        {Tab::features, "switch.2", WindowPalette::light().success},
        {Tab::about, "info.circle", Colors::dark().selection},
    };
    for (const auto& [tab, symbol, color] : pages) {
        EXPECT_EQ(tab.symbol(), symbol) << tab.title();
        EXPECT_EQ(tab.tileColor(), color) << tab.title();
    }
}

TEST(SettingsSidebarList, SplitsTheFoundPagesIntoTilesAndRowsAndNamesTwoMatchesAtMost) {
    const Tab::DesktopWords here;
    const auto all = SettingsSidebarList::of(" \t ", here);
    EXPECT_EQ(all.tiles, (std::vector<Tab>{Tab::general, Tab::theme, Tab::apps, Tab::shortcuts}));
    EXPECT_EQ(all.rows, (std::vector<Tab>{Tab::pins, Tab::actions, Tab::features, Tab::about}));
    EXPECT_EQ(all.first(), Tab::general);

    // "privacy" is an option of Features & Access and of About only: no tiles.
    const auto rows = SettingsSidebarList::of("privacy", here);
    EXPECT_TRUE(rows.tiles.empty());
    EXPECT_EQ(rows.rows, (std::vector<Tab>{Tab::features, Tab::about}));

    // Page order decides the first page, not how well it matched: "pi" is in Theme's "Undo
    // pill" and Pins' own title.
    const auto both = SettingsSidebarList::of("pi", here);
    EXPECT_EQ(both.shown, (std::vector<Tab>{Tab::theme, Tab::pins}));
    EXPECT_EQ(both.first(), Tab::theme);

    const auto none = SettingsSidebarList::of("zzz", here);
    EXPECT_TRUE(none.isEmpty());
    EXPECT_EQ(none.first(), std::nullopt);

    using Line = std::optional<std::string>;
    EXPECT_EQ(SettingsSidebarList::matchesLine({}), Line());
    EXPECT_EQ(SettingsSidebarList::matchesLine({"Hover"}), Line("Hover"));
    EXPECT_EQ(SettingsSidebarList::matchesLine({"Hover", "Notch", "Display"}),
              Line("Hover, Notch"));
}

}  // namespace
}  // namespace vz
