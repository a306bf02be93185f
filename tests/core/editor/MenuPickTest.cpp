/*
 * Tests the MenuPick helpers that turn scanned menu items into pickable entries, along with
 * MenuPickLoad equality. The entries step removes submenu holders, duplicate paths, items whose
 * title disagrees with their path, blank or unprintable titles and screened commands, and cuts to
 * a limit. Search scores titles above menu paths and enabled above disabled entries. Grouping
 * keeps first-seen menu order. Labels strip trailing ellipses and cap at 24 characters, and item()
 * turns an entry into a new strip place.
 */
#include "core/editor/MenuPick.hpp"
#include "core/editor/MenuPickLoad.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

// Builds a scanned item whose menu is the first path title, or empty for an empty path. The
// shortcut flag follows whether a key was given, and every item gets the same menu index.
MenuItemInfo pickItem(std::vector<std::string> path, std::string title, bool enabled = true,
                      std::optional<std::string> key = std::nullopt) {
    MenuItemInfo::Fields fields;
    fields.title = std::move(title);
    fields.menu = path.empty() ? std::string() : path.front();
    fields.path = path;
    fields.enabled = enabled;
    fields.cmdChar = key;
    fields.hasShortcut = key.has_value();
    fields.menuIndex = 3;
    return MenuItemInfo(fields);
}

TEST(MenuPick, EntriesScreenAndDescribeTheScan) {
    // Two entries are expected to survive. The Font item opens the submenu holding Bold, so it is
    // dropped. The second Bold repeats a path, Zoom In disagrees with its path, and the delete
    // command is screened. The disabled Show Ruler is kept.
    const std::vector<MenuItemInfo> items = {
        pickItem({"Format", "Font"}, "Font"),
        pickItem({"Format", "Font", "Bold"}, "Bold", true, "B"),
        pickItem({"Format", "Font", "Bold"}, "Bold"),
        pickItem({"View", "Zoom"}, "Zoom In"),  // title and path disagree
        pickItem({"View", "Show Ruler"}, "Show Ruler", false),
        pickItem({"Edit", "Delete All Notes"}, "Delete All Notes"),
    };
    auto entries = MenuPick::entries(items, MenuPick::limit);
    ASSERT_EQ(entries.size(), 2u);
    // The breadcrumb is the path without its last title, joined by a chevron.
    EXPECT_EQ(entries[0].breadcrumb, "Format › Font");
    EXPECT_EQ(entries[0].shortcut, std::optional<std::string>("⌘B"));
    // The id joins every path title with the \x1F control character.
    EXPECT_EQ(entries[0].id(),
              "Format\x1F"
              "Font\x1F"
              "Bold");
    EXPECT_FALSE(entries[1].enabled) << "disabled items are offered too";
    // The limit is a hard cap: 1 keeps one entry and 0 keeps none.
    EXPECT_EQ(MenuPick::entries(items, 1).size(), 1u);
    EXPECT_TRUE(MenuPick::entries(items, 0).empty());
}

}  // namespace
}  // namespace vz

namespace vz {
namespace {

// Takes the title from the last path element and the menu from the first, so the path must not be
// empty.
MenuPickEntry entry(std::vector<std::string> path, bool enabled = true) {
    MenuPickEntry e;
    e.title = path.back();
    e.menu = path.front();
    e.path = std::move(path);
    e.enabled = enabled;
    e.symbol = "doc";
    return e;
}

std::vector<std::string> titles(const std::vector<MenuPickEntry>& entries) {
    std::vector<std::string> out;
    for (const auto& e : entries) {
        out.push_back(e.title);
    }
    return out;
}

TEST(MenuPick, SearchRanksTitlesAboveMenusAndEnabledAboveDimmed) {
    const std::vector<MenuPickEntry> entries = {
        entry({"File", "Export", "PDF"}), entry({"File", "Export…"}, false),
        entry({"File", "Export Again"}),  entry({"File", "Exported Files", "Open"}),
        entry({"Edit", "Paste"}),         entry({"File", "Export…"}),
    };
    // For File › Export › PDF the title does not match, but the menu title Export matches exactly.
    EXPECT_EQ(MenuPick::score("export", entries[0]), 90) << "an exact menu match, cut to 900";
    EXPECT_EQ(MenuPick::score("zzz", entries[0]), std::nullopt);
    // Exact title matches come first, then the prefix title match Export Again, then entries
    // matched only through a path title. An exact path title such as Export ranks above a prefix
    // one such as Exported Files.
    EXPECT_EQ(titles(MenuPick::search(entries, "export")),
              (std::vector<std::string>{"Export…", "Export…", "Export Again", "PDF", "Open"}));
    EXPECT_TRUE(MenuPick::search(entries, "export")[0].enabled) << "the enabled one first";
    // A query of only whitespace returns every entry in its original order.
    EXPECT_EQ(MenuPick::search(entries, " \t\n"), entries) << "a blank query filters nothing";
    EXPECT_TRUE(MenuPick::search(entries, "zzz").empty());
}

TEST(MenuPick, GroupsKeepTheOrderOfTheirFirstMenu) {
    // Groups appear in the order their menu first appears, and each collects all its entries, even
    // entries that are not adjacent.
    const auto groups = MenuPick::grouped(
        {entry({"A", "1"}), entry({"B", "2"}), entry({"A", "3"}), entry({"C", "4"})});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].menu, "A");
    EXPECT_EQ(titles(groups[0].entries), (std::vector<std::string>{"1", "3"}));
    // A group's id is its menu title.
    EXPECT_EQ(groups[2].id(), "C");
    EXPECT_TRUE(MenuPick::grouped({}).empty());
}

TEST(MenuPick, LabelsItemsAndLookUps) {
    // Cases for label(): trailing "…" and "..." are removed together, surrounding spaces are
    // trimmed, a title with nothing else becomes no label, and long titles stop at 24 characters.
    const struct {
        std::string title;
        std::optional<std::string> label;
    } cases[] = {
        {"Save As…", "Save As"},
        {"Print... ", "Print"},
        {" … ", std::nullopt},
        {"Export ...…", "Export"},
        {"A Very Long Command Title Indeed", "A Very Long Command Titl"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuPick::label(c.title), c.label) << c.title;
    }

    const auto pdf = entry({"File", "Export", "PDF…"});
    // The place holds the entry's one path, the cleaned label and the entry's symbol.
    const EditorItem item = MenuPick::item(pdf);
    EXPECT_EQ(item.content, EditorItem::Content::menu({pdf.path}));
    EXPECT_EQ(item.label, "PDF");
    EXPECT_EQ(item.symbol, "doc");
    // Each call makes a new place id, so one entry can be added twice as distinct places.
    EXPECT_NE(MenuPick::item(pdf).id, item.id);

    const std::vector<MenuPickEntry> list = {entry({"File", "Export"}), pdf};
    // Lookup needs the whole path; File alone is only a prefix and finds nothing.
    EXPECT_EQ(MenuPick::entry({"File", "Export", "PDF…"}, list), pdf);
    EXPECT_EQ(MenuPick::entry({"File"}, list), std::nullopt);
    EXPECT_EQ(MenuPick::footerHint(true), "Press Add, or drag the command into the strip.");
    EXPECT_EQ(MenuPick::footerHint(false), "Select a command to add");
}

TEST(MenuPick, SubmenusBlankPathsAndTheCut) {
    // "Danger" opens a submenu whose only command is screened out: it is still never offered.
    const std::vector<MenuItemInfo> screened = {
        pickItem({"Edit", "Danger"}, "Danger"),
        pickItem({"Edit", "Danger", "Delete All Notes"}, "Delete All Notes"),
        pickItem({"Edit", " \t"}, " \t"),
        pickItem({"Edit", "\x01"}, "\x01"),
        pickItem({}, "Nothing"),
        pickItem({"Window"}, "Window"),
    };
    // Only Window survives. Danger opens a submenu, so it is dropped even though its sole command
    // is screened out. The blank and unprintable titles are dropped, and so is the item with an
    // empty path.
    auto kept = MenuPick::entries(screened, MenuPick::limit);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].title, "Window");
    EXPECT_EQ(kept[0].breadcrumb, "") << "a one-title path has no breadcrumb";
    EXPECT_TRUE(MenuPick::entries({}, MenuPick::limit).empty());

    std::vector<MenuItemInfo> many;
    // 450 distinct, unscreened commands, more than the limit.
    for (int i = 0; i < 450; ++i) {
        const std::string title = "Command " + std::to_string(i);
        many.push_back(pickItem({"Tools", title}, title));
    }
    const auto cut = MenuPick::entries(many, MenuPick::limit);
    // The cut keeps the first 400 in scan order, which makes MenuPick::limit 400.
    ASSERT_EQ(cut.size(), 400u);
    EXPECT_EQ(cut.front().title, "Command 0");
    EXPECT_EQ(cut.back().title, "Command 399");
}

TEST(MenuPick, LoadStatesCompareByCaseAndEntryOrder) {
    const MenuPickEntry a = entry({"File", "Open"});
    const MenuPickEntry b = entry({"File", "Close"});
    // States of different kinds never compare equal, even when the loaded list is empty.
    EXPECT_NE(MenuPickLoad::loaded({}), MenuPickLoad::loading());
    EXPECT_NE(MenuPickLoad::loaded({}), MenuPickLoad::failed());
    EXPECT_EQ(MenuPickLoad::loaded({a, b}), MenuPickLoad::loaded({a, b}));
    // Loaded lists compare element by element, so the same entries in another order differ.
    EXPECT_NE(MenuPickLoad::loaded({a, b}), MenuPickLoad::loaded({b, a}));
    EXPECT_NE(MenuPickLoad::notRunning(), MenuPickLoad::untrusted());
}

}  // namespace
}  // namespace vz
