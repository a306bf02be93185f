/*
 * Tests the two picker lists shown in the editor. The menu command list shows the first 200 items
 * when the query is blank. A search instead runs over every item and returns at most 100, and the
 * list's texts are fixed here as well. The symbol list offers the common symbol names that the
 * given predicate says the system can draw, finds them by their descriptive words as well as by
 * name, and offers any drawable name typed exactly through exactName.
 */
#include <gtest/gtest.h>

#include "core/editing/SymbolSearch.hpp"
#include "core/editor/PickerLists.hpp"

namespace vz {
namespace {

// A scanned item whose path is just its menu and title; index sets its section.
MenuItemInfo itemInSection(const std::string& menu, const std::string& title, int index) {
    MenuItemInfo::Fields fields;
    fields.title = title;
    fields.menu = menu;
    fields.path = std::vector<std::string>{menu, title};
    fields.menuIndex = 3;
    fields.section = index;
    return MenuItemInfo(fields);
}

// Makes count items in Format named "Style 0" upward, each in its own section.
std::vector<MenuItemInfo> commands(int count) {
    std::vector<MenuItemInfo> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(itemInSection("Format", "Style " + std::to_string(i), i));
    }
    return out;
}

TEST(MenuItemPickerList, ShowsTheFirst200UnfilteredAndSearchesAllForAtMost100) {
    const auto items = commands(250);
    const auto unfiltered = MenuItemPickerList::shown(items, "");
    ASSERT_EQ(unfiltered.size(), 200u);
    EXPECT_EQ(unfiltered.front().title, "Style 0");
    EXPECT_EQ(unfiltered.back().title, "Style 199");
    // Whitespace is trimmed first, so a blank query is treated as no query.
    EXPECT_EQ(MenuItemPickerList::shown(items, "  \t").size(), 200u) << "blank is unfiltered";

    const auto found = MenuItemPickerList::shown(items, "Style");
    EXPECT_EQ(found.size(), 100u);
    // The query is trimmed, and the search reaches item 249, beyond the first 200 shown
    // unfiltered.
    const auto late = MenuItemPickerList::shown(items, " Style 249 ");
    ASSERT_FALSE(late.empty()) << "a search reaches past the first 200";
    EXPECT_EQ(late.front().title, "Style 249");
    EXPECT_TRUE(MenuItemPickerList::shown(items, "zzzz").empty());

    EXPECT_EQ(MenuItemPickerList::emptyText(""), "No menu commands can be added.");
    // Unlike the list, the empty text looks at the query untrimmed: a single space already counts
    // as a search.
    EXPECT_EQ(MenuItemPickerList::emptyText(" "), "No match.") << "the text as typed";
    EXPECT_EQ(MenuItemPickerList::title("Safari"), "Choose from Safari’s Menus");
    // An app name ending in s takes a bare apostrophe in the failure text.
    EXPECT_EQ(MenuItemPickerList::failure("Notes"), "Notes’ menus can’t be read right now.");
    EXPECT_EQ(MenuItemPickerList::failureDetail("Notes"),
              "Open Notes and try again. Vuviduzo also needs the desktop’s accessibility support.");
}

TEST(SymbolPickerList, ShowsTheCommonNamesThatExistAndOffersAnExactName) {
    const auto& common = SymbolSearch::common();
    ASSERT_GE(common.size(), 2u);
    const std::string missing = common[1];
    // Pretends the system cannot draw the second common name or an empty name.
    auto exists = [&](std::string_view name) { return name != missing && !name.empty(); };

    // An empty query gives the common names in order, cut to the limit, leaving out names that
    // cannot be drawn.
    const auto all = SymbolPickerList::shown("", exists);
    EXPECT_LE(all.size(), SymbolPickerList::limit);
    EXPECT_EQ(all.front(), common[0]);
    EXPECT_EQ(std::find(all.begin(), all.end(), missing), all.end())
        << "a name the system cannot draw is never shown";

    // Found by the words a symbol is shown with as well as by its name.
    auto all_ = [](std::string_view) { return true; };
    // "lightning" is not part of any name; it finds bolt through the words bolt is shown with.
    EXPECT_EQ(SymbolPickerList::shown("lightning", all_), (std::vector<std::string>{"bolt"}));
    EXPECT_EQ(SymbolPickerList::shown("ALARM clock", all_), (std::vector<std::string>{"alarm"}));
    EXPECT_EQ(SymbolPickerList::shown("stack.3d", all_),
              (std::vector<std::string>{"square.stack.3d.up"}));

    // Only a name outside the common list can be drawn here, so a search finds nothing, while
    // exactName offers the trimmed name.
    auto onlyOwn = [](std::string_view name) { return name == "custom.thing"; };
    EXPECT_TRUE(SymbolPickerList::shown("custom.thing", onlyOwn).empty());
    EXPECT_EQ(SymbolPickerList::exactName("  custom.thing ", onlyOwn), "custom.thing");
    EXPECT_EQ(SymbolPickerList::exactName("nothing.here", onlyOwn), std::nullopt);
    // A blank entry is never offered, even when the predicate accepts anything.
    EXPECT_EQ(SymbolPickerList::exactName("   ", [](std::string_view) { return true; }),
              std::nullopt);
}

}  // namespace
}  // namespace vz
