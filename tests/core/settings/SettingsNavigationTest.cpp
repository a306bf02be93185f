/*
 * Tests how the settings window moves between its pages. SettingsNavigation keeps the shown tab
 * and a history, a stack with an index, which back and forward walk; selecting a new page drops
 * the entries ahead of the index. SettingsTab::matching finds pages from a query through titles,
 * subtitles and keywords. DesktopWords says whether a display has a notch and how key symbols are
 * written. Tab::move steps with the arrow keys through the sidebar's grid of tiles and then its
 * list of rows.
 */
#include <gtest/gtest.h>

#include "core/settings/SettingsNavigation.hpp"

namespace vz {
namespace {

using Tab = SettingsTab;

// Copies the stack out of the history so the test can compare it whole.
std::vector<Tab> stackOf(const SettingsNavigation& nav) {
    return nav.history->stack;
}

TEST(SettingsNavigation, BackAndForwardWalkTheHistoryAndANewPageDropsTheForwardPart) {
    SettingsNavigation nav;
    EXPECT_EQ(nav.tab.get(), Tab::general);
    EXPECT_FALSE(nav.history->canGoBack());

    nav.select(Tab::theme);
    nav.select(Tab::pins);
    // A copy taken before pins is selected again, to show that the history stays equal.
    const SettingsHistory atPins = nav.history.get();
    int changes = 0;
    auto counting = nav.history.subscribe([&](const SettingsHistory&) { ++changes; });
    nav.select(Tab::pins);
    EXPECT_EQ(changes, 0) << "selecting the page shown adds nothing";
    EXPECT_EQ(nav.history.get(), atPins);

    // From index 2, two steps back reach general at index 0; the stack is kept, so forward is
    // still possible.
    nav.goBack();
    nav.goBack();
    EXPECT_EQ(nav.tab.get(), Tab::general);
    EXPECT_EQ(nav.history->index, 0u);
    EXPECT_TRUE(nav.history->canGoForward());
    nav.goBack();
    EXPECT_EQ(nav.history->index, 0u) << "back at the first entry does nothing";

    nav.goForward();
    EXPECT_EQ(nav.tab.get(), Tab::theme);
    EXPECT_EQ(stackOf(nav), (std::vector<Tab>{Tab::general, Tab::theme, Tab::pins}));
    nav.goBack();

    // From general at index 0, a new page replaces theme and pins, leaving two entries with the
    // index on the last.
    nav.select(Tab::shortcuts);
    EXPECT_EQ(stackOf(nav), (std::vector<Tab>{Tab::general, Tab::shortcuts}));
    EXPECT_EQ(nav.history->index, 1u);
    EXPECT_FALSE(nav.history->canGoForward());
    nav.goForward();
    EXPECT_EQ(nav.tab.get(), Tab::shortcuts) << "forward at the last entry does nothing";
}

TEST(SettingsSearch, FindsPagesByTitleSubtitleAndKeywordsAndShowsOnlyMatchingKeywords) {
    struct Case {
        const char* query;
        std::vector<Tab> pages;
        // The keywords shown under the first page found.
        std::vector<std::string> shown;
    };
    // Matching ignores case and surrounding whitespace and knows other spellings of a word.
    // Keywords are shown as stored, so "blue" lists two equal keywords.
    const std::vector<Case> cases = {
        {"colour", {Tab::theme}, {"Selection colour"}},
        {"COLOR", {Tab::theme}, {"Selection color"}},
        {"blue", {Tab::theme}, {"Vuviduzo blue", "Vuviduzo blue"}},
        // Found through its intro line only: listed, with nothing under it.
        {"hides", {Tab::general}, {}},
        {"pins", {Tab::pins}, {}},
        {" \tbeta ", {Tab::general}, {"Beta"}},
        {"Send Keystroke", {Tab::actions}, {"Send Keystroke"}},
        // The keys a person calls hot keys or shortcuts, however the word is written.
        {"hot key", {Tab::shortcuts}, {"Hot keys"}},
        {"HOTKEY", {Tab::shortcuts}, {"Hotkey"}},
        {"zzz", {}, {}},
    };
    const Tab::DesktopWords here;
    for (const auto& c : cases) {
        EXPECT_EQ(Tab::matching(c.query, here), c.pages) << c.query;
        if (!c.pages.empty()) {
            EXPECT_EQ(c.pages.front().matchedKeywords(c.query, here), c.shown) << c.query;
        }
    }

    // A query of only spaces counts as blank: all 8 pages, none showing keywords.
    const auto all = Tab::matching("  ", here);
    EXPECT_EQ(all.size(), 8u) << "a blank query lists every page";
    for (const Tab tab : all) {
        EXPECT_TRUE(tab.matchedKeywords("  ", here).empty());
    }
    // The apps page has no subtitle line.
    EXPECT_EQ(Tab(Tab::apps).subtitle(), std::nullopt);
    // Index 1 of the shortcuts page's search texts is its intro line.
    EXPECT_EQ(Tab(Tab::shortcuts).searchTexts(here).at(1),
              "Keys that open the strip, search menus, or run one command.");
}

// The search finds the words the pages show: the notch's only where a display has one, and keys
// as the desktop writes them.
TEST(SettingsSearch, FindsTheWordsThePagesShowOnThisDesktop) {
    const auto keys = [](std::string_view text) {
        std::string out(text);
        // Searches again from the start after each replacement, which ends because "Ctrl" contains
        // no ⌘.
        for (std::size_t at = out.find("⌘"); at != std::string::npos; at = out.find("⌘")) {
            out.replace(at, std::string_view("⌘").size(), "Ctrl");
        }
        return out;
    };
    // The first value says a display has a notch; the second rewrites key symbols for this
    // desktop.
    const Tab::DesktopWords notched{true, keys};
    const Tab::DesktopWords plain{false, keys};
    using Words = std::vector<std::string>;
    EXPECT_EQ(Tab::matching("notch", notched), std::vector<Tab>{Tab::general});
    EXPECT_EQ(Tab(Tab::general).matchedKeywords("notch", notched),
              (Words{"Open from the notch (rest the pointer or click)", "Notch",
                     "Built-in or notch display"}));
    EXPECT_EQ(Tab(Tab::general).matchedKeywords("hover", notched), Words{"Hover"});
    // Without a notch the notch and hover words are absent, and the display option reads "primary"
    // instead.
    EXPECT_TRUE(Tab::matching("notch", plain).empty());
    EXPECT_TRUE(Tab::matching("hover", plain).empty());
    EXPECT_EQ(Tab(Tab::general).matchedKeywords("built-in", plain),
              Words{"Built-in or primary display"});

    EXPECT_EQ(Tab(Tab::shortcuts).matchedKeywords("ctrl", plain),
              (Words{"Hold Ctrl", "Double-tap Ctrl"}));
    // Once ⌘ is written as Ctrl, no page holds ⌘ any more.
    EXPECT_TRUE(Tab::matching("⌘", plain).empty());
    // Without a writer the core's own words stand.
    EXPECT_EQ(Tab(Tab::shortcuts).matchedKeywords("⌘", Tab::DesktopWords{}),
              (Words{"Hold ⌘", "Double-tap ⌘"}));
}

TEST(SettingsSidebarKeys, ArrowsMoveThroughTheGridThenTheList) {
    using D = Tab::Direction;
    // An empty query gives every page in page order.
    const std::vector<Tab> all = Tab::matching("", Tab::DesktopWords{});
    struct Case {
        D direction;
        Tab from;
        Tab to;
    };
    // The cases fit a two-column grid, general and theme over apps and shortcuts, followed by the
    // list. Down from either bottom tile reaches pins, and up from pins returns to apps. Left and
    // right step to the previous or next page in order. Moves past either end stay put.
    const std::vector<Case> cases = {
        {D::down, Tab::general, Tab::apps},    {D::down, Tab::apps, Tab::pins},
        {D::down, Tab::shortcuts, Tab::pins},  {D::up, Tab::pins, Tab::apps},
        {D::up, Tab::actions, Tab::pins},      {D::up, Tab::apps, Tab::general},
        {D::right, Tab::theme, Tab::apps},     {D::left, Tab::pins, Tab::shortcuts},
        {D::up, Tab::general, Tab::general},   {D::down, Tab::about, Tab::about},
        {D::left, Tab::general, Tab::general}, {D::right, Tab::about, Tab::about},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tab::move(c.direction, c.from, all), c.to)
            << c.from.title() << " " << static_cast<int>(c.direction);
    }

    // A query that leaves Theme and Pins: Theme is the grid's only cell.
    const std::vector<Tab> two = {Tab::theme, Tab::pins};
    // With Theme as the grid's only cell, down leads straight into the list.
    EXPECT_EQ(Tab::move(D::down, Tab::theme, two), Tab::pins);
    EXPECT_EQ(Tab::move(D::up, Tab::pins, two), Tab::theme);
    // Three grid cells: down from the lone cell of the last row reaches the list.
    const std::vector<Tab> three = {Tab::general, Tab::theme, Tab::apps, Tab::about};
    // No tile lies below Theme, so down leaves the grid for the list's first row, about.
    EXPECT_EQ(Tab::move(D::down, Tab::theme, three), Tab::about);
    EXPECT_EQ(Tab::move(D::up, Tab::about, three), Tab::apps);

    // From a page that is not shown, a move lands on the first shown page; with no pages shown, it
    // stays where it is.
    EXPECT_EQ(Tab::move(D::down, Tab::about, two), Tab::theme) << "not shown: the first page";
    EXPECT_EQ(Tab::move(D::down, Tab::about, {}), Tab::about);
}

}  // namespace
}  // namespace vz
