/*
 * Tests the static helpers of CheatSheet that turn menu items into a sheet: key text built from a
 * glyph, a key code or a character plus modifiers; picking entries from items; grouping entries by
 * menu into filtered sections; spreading sections over balanced columns; moving a selection id
 * through columns; speaking shortcuts as words; the pointer threshold; and the add and pin
 * sentences. Items come from keyedItem, which takes a menu path and a KeyEquivalent, so each case
 * varies only the key fields it names.
 */
#include "core/cheatsheet/CheatSheet.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

// A key equivalent; a null character for none.
struct KeyEquivalent {
    // A null pointer means no character at all, which is not the same as an empty string.
    const char* character;
    std::optional<int> glyph = std::nullopt;
    std::optional<int> virtualKey = std::nullopt;
    // Passed to the item unchanged; the cases expect 0 to give ⌘ alone, 1 to add ⇧, 7 to give ⌃⌥⇧⌘
    // and 8 to drop ⌘.
    int modifiers = 0;
};

// The path's first element becomes the menu and its last the title.
MenuItemInfo keyedItem(std::vector<std::string> path, KeyEquivalent key = {"n"},
                       int menuIndex = 3) {
    MenuItemInfo::Fields fields;
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = std::move(path);
    if (key.character) {
        fields.cmdChar = std::string(key.character);
    }
    fields.cmdGlyph = key.glyph;
    fields.cmdVirtualKey = key.virtualKey;
    fields.modifiers = key.modifiers;
    // A non-null pointer counts even when it points to an empty string, so "" claims a shortcut
    // yet yields no text.
    fields.hasShortcut = key.character || key.glyph || key.virtualKey;
    fields.menuIndex = menuIndex;
    return MenuItemInfo(fields);
}

// Entries are titled by menu and index with a fixed shortcut text, so the move test can predict
// their ids.
CheatSheetSection section(const std::string& menu, int entries) {
    CheatSheetSection out{menu, {}};
    for (int i = 0; i < entries; ++i) {
        out.entries.push_back({keyedItem({menu, menu + " " + std::to_string(i)}), "⌘N"});
    }
    return out;
}

// The number of entries of each section of each column.
std::vector<std::vector<std::size_t>> shape(const CheatSheet::Columns& columns) {
    std::vector<std::vector<std::size_t>> out;
    for (const auto& column : columns) {
        auto& sizes = out.emplace_back();
        for (const auto& s : column) {
            sizes.push_back(s.entries.size());
        }
    }
    return out;
}

TEST(CheatSheet, KeyTextComesFromTheGlyphTheKeyCodeOrTheCharacter) {
    struct Case {
        KeyEquivalent key;
        std::optional<std::string> text;
    };
    // The character is trimmed of surrounding whitespace and upper-cased, so " k\t" gives K and ß
    // gives SS; one space names the Space key, but two spaces or an empty string give no text.
    const Case cases[] = {
        {{"q"}, "⌘Q"},
        {{"q", std::nullopt, std::nullopt, 8}, "Q"},
        {{"n", std::nullopt, std::nullopt, 1}, "⇧⌘N"},
        {{"n", std::nullopt, std::nullopt, 7}, "⌃⌥⇧⌘N"},
        {{","}, "⌘,"},
        {{" k\t"}, "⌘K"},
        // A glyph wins over the character; one outside the table falls through.
        {{"x", 23}, "⌘⌫"},
        {{"x", 99}, "⌘X"},
        {{nullptr, 99, 96, 8}, "F5"},
        {{nullptr, 111}, "⌘F1"},
        {{nullptr, 122}, "⌘F12"},
        {{nullptr, 9}, "⌘Space"},
        {{nullptr, 12}, "⌘↩"},
        {{"a", std::nullopt, 123}, "⌘←"},
        {{nullptr, std::nullopt, 111}, "⌘F12"},
        {{nullptr, std::nullopt, 5}, std::nullopt},  // not in the key-code table
        // Characters that stand for keys.
        {{"\r"}, "⌘↩"},
        {{"\x03"}, "⌘↩"},
        {{"\x7f"}, "⌘⌫"},
        {{"\t"}, "⌘⇥"},
        {{"\x1b"}, "⌘⎋"},
        {{" "}, "⌘Space"},
        {{"\uF700"}, "⌘↑"},
        {{"\uF704"}, "⌘F1"},
        {{"\uF70F"}, "⌘F12"},
        {{"\uF72D"}, "⌘⇟"},
        {{"\x01"}, std::nullopt},
        {{"  "}, std::nullopt},
        {{""}, std::nullopt},
        {{nullptr}, std::nullopt},
        {{"ß"}, "⌘SS"},
    };
    // Every case uses the path File › Thing, so only the key fields differ.
    for (const auto& c : cases) {
        const MenuItemInfo it = keyedItem({"File", "Thing"}, c.key);
        EXPECT_EQ(CheatSheet::shortcutText(it), c.text)
            << (c.key.character ? c.key.character : "-") << " " << c.key.glyph.value_or(-1) << " "
            << c.key.virtualKey.value_or(-1);
    }
}

TEST(CheatSheet, EveryGlyphAndKeyCodeOfTheTablesHasItsText) {
    const std::map<int, std::string> glyphs = {
        {2, "⇥"},     {3, "⇤"},     {4, "⌤"},     {5, "⇧"},     {6, "⌃"},    {7, "⌥"},
        {9, "Space"}, {10, "⌦"},    {11, "↩"},    {12, "↩"},    {16, "↓"},   {23, "⌫"},
        {27, "⎋"},    {28, "⌧"},    {98, "⇞"},    {100, "←"},   {101, "→"},  {102, "↖"},
        {104, "↑"},   {105, "↘"},   {106, "↓"},   {107, "⇟"},   {111, "F1"}, {112, "F2"},
        {113, "F3"},  {114, "F4"},  {115, "F5"},  {116, "F6"},  {117, "F7"}, {118, "F8"},
        {119, "F9"},  {120, "F10"}, {121, "F11"}, {122, "F12"},
    };
    // Tries every code below 130 as a glyph with no character or key code, so any code missing
    // from the map must give no text.
    for (int code = 0; code < 130; ++code) {
        const auto text = CheatSheet::keyText(keyedItem({"File", "Thing"}, {nullptr, code}));
        const auto expected = glyphs.find(code);
        EXPECT_EQ(text, expected == glyphs.end() ? std::nullopt : std::optional(expected->second))
            << "glyph " << code;
    }
    const std::map<int, std::string> codes = {
        {36, "↩"},    {48, "⇥"},    {49, "Space"}, {51, "⌫"},   {53, "⎋"},   {76, "⌤"},
        {117, "⌦"},   {115, "↖"},   {119, "↘"},    {116, "⇞"},  {121, "⇟"},  {123, "←"},
        {124, "→"},   {125, "↓"},   {126, "↑"},    {122, "F1"}, {120, "F2"}, {99, "F3"},
        {118, "F4"},  {96, "F5"},   {97, "F6"},    {98, "F7"},  {100, "F8"}, {101, "F9"},
        {109, "F10"}, {103, "F11"}, {111, "F12"},
    };
    // The same sweep for key codes, with no character or glyph set.
    for (int code = 0; code < 130; ++code) {
        const auto text =
            CheatSheet::keyText(keyedItem({"File", "Thing"}, {nullptr, std::nullopt, code}));
        const auto expected = codes.find(code);
        EXPECT_EQ(text, expected == codes.end() ? std::nullopt : std::optional(expected->second))
            << "key code " << code;
    }
}

TEST(CheatSheet, EntriesAreTitledCandidatesWithAShortcut) {
    // Disabled, but still with a shortcut, so only its state keeps it out.
    MenuItemInfo disabled = keyedItem({"Edit", "Paste"}, {"v"});
    disabled.enabled = false;
    const std::vector<MenuItemInfo> items = {
        keyedItem({"File", "Export", "PDF…"}, {"e", std::nullopt, std::nullopt, 1}),
        keyedItem({"File", "Export"}, {"x"}),  // opens a submenu
        keyedItem({"Edit", "Copy"}, {"c"}),
        keyedItem({"Edit", "  "}, {"b"}),
        keyedItem({"Edit", "Select All"}, {nullptr}),
        keyedItem({"Edit", "Copy"}, {"d"}),  // the same path again
        disabled,
    };
    // The Export parent of a submenu item, the blank title, the item with no key, the second Copy
    // on an already seen path and the disabled Paste are all left out, so the first Copy wins over
    // its duplicate.
    const auto entries = CheatSheet::entries(items);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].title(), "PDF…");
    EXPECT_EQ(entries[0].shortcut, "⇧⌘E");
    EXPECT_EQ(entries[0].submenu(), "Export");
    // The id joins every element of the path with \x1F.
    EXPECT_EQ(entries[0].id(),
              "File\x1F"
              "Export\x1FPDF…");
    EXPECT_EQ(entries[1].title(), "Copy");
    EXPECT_EQ(entries[1].shortcut, "⌘C");
    EXPECT_EQ(entries[1].submenu(), "");

    const CheatSheetEntry deep{keyedItem({"Format", "Font", "Size", "Bigger"}), "⌘+"};
    // submenu() joins the path between menu and title with a spaced single right-pointing angle
    // quotation mark.
    EXPECT_EQ(deep.submenu(), "Font \u203A Size");
}

TEST(CheatSheet, SectionsFollowTheMenuBarAndTheFilterMatchesTitlesOrMenus) {
    const std::vector<MenuItemInfo> items = {
        keyedItem({"View", "Show Ruler"}, {"r"}, 5), keyedItem({"File", "New"}, {"n"}, 2),
        keyedItem({"View", "Zoom In"}, {"+"}, 5),    keyedItem({"Edit", "Copy"}, {"c"}, 3),
        keyedItem({"Window", "Minimise"}, {"m"}, 5), keyedItem({"File", "Open…"}, {"o"}, 2),
    };
    auto menus = [](const std::vector<CheatSheetSection>& sections) {
        std::vector<std::string> out;
        for (const auto& s : sections) {
            out.push_back(s.menu + ":" + std::to_string(s.entries.size()));
        }
        return out;
    };
    // By menu index; View and Window share one and keep the order they first appeared in.
    EXPECT_EQ(menus(CheatSheet::sections(items, "")),
              (std::vector<std::string>{"File:2", "Edit:1", "View:2", "Window:1"}));
    // A query of only whitespace behaves as an empty one.
    EXPECT_EQ(menus(CheatSheet::sections(items, " \t\n")), menus(CheatSheet::sections(items, "")));
    // A menu's name keeps all of its entries; the shortcut text is not searched.
    EXPECT_EQ(menus(CheatSheet::sections(items, "view")), (std::vector<std::string>{"View:2"}));
    EXPECT_EQ(menus(CheatSheet::sections(items, " zoom ")), (std::vector<std::string>{"View:1"}));
    // The ⌘ symbol matches nothing because shortcut text is never searched.
    EXPECT_TRUE(CheatSheet::sections(items, "⌘").empty());
    EXPECT_TRUE(CheatSheet::sections(std::vector<MenuItemInfo>{}, "").empty());
}

TEST(CheatSheet, SectionsSpreadOverBalancedColumnsWithoutSplitting) {
    struct Case {
        const char* name;
        std::vector<int> entries;
        std::vector<std::vector<std::size_t>> columns;
    };
    // By the arithmetic of the case names each section counts one row more than its entries, so 4
    // entries make 5 rows and {4, 1, 1} makes 9.
    const Case cases[] = {
        {"none", {}, {}},
        {"one section", {20}, {{20}}},
        {"eight rows", {3, 3}, {{3, 3}}},
        {"four of 5 rows: the limit rises to 10", {4, 4, 4, 4}, {{4, 4}, {4, 4}}},
        {"three of 11 rows", {10, 10, 10}, {{10}, {10}, {10}}},
        {"two sections, many rows", {12, 2}, {{12}, {2}}},
        {"a tall section stands alone", {1, 30, 1, 1}, {{1}, {30}, {1, 1}}},
        {"nine rows, two columns", {4, 1, 1}, {{4}, {1, 1}}},
    };
    for (const auto& c : cases) {
        std::vector<CheatSheetSection> sections;
        for (std::size_t i = 0; i < c.entries.size(); ++i) {
            sections.push_back(section("Menu" + std::to_string(i), c.entries[i]));
        }
        const auto columns = CheatSheet::columns(sections, CheatSheet::maxColumns);
        EXPECT_EQ(shape(columns), c.columns) << c.name;
        // Wrapping the sections in a single column and flattening gives the same count, so in each
        // case spreading loses or repeats no entry.
        EXPECT_EQ(CheatSheet::flatten(columns).size(), CheatSheet::flatten({sections}).size())
            << c.name;
    }
}

TEST(CheatSheet, TheSelectionMovesThroughColumnsAndAcrossRows) {
    using Move = CheatSheet::Move;
    // Two columns: A (5 entries) | B (2), C (1).
    const CheatSheet::Columns columns = {{section("A", 5)}, {section("B", 2), section("C", 1)}};
    auto id = [](const std::string& menu, int i) {
        return menu + "\x1F" + menu + " " + std::to_string(i);
    };
    struct Case {
        std::optional<std::string> from;
        Move move;
        std::optional<std::string> to;
    };
    // With no selection or an unknown id, down and right go to the first entry, up and left to the
    // last. Up and down run across column ends; left and right keep the row, clamp to the last row
    // of a shorter column, and stay put at the outer edges.
    const Case cases[] = {
        {std::nullopt, Move::down, id("A", 0)},
        {std::nullopt, Move::right, id("A", 0)},
        {std::nullopt, Move::up, id("C", 0)},
        {std::nullopt, Move::left, id("C", 0)},
        {"gone", Move::down, id("A", 0)},
        {id("A", 4), Move::down, id("B", 0)},
        {id("B", 0), Move::up, id("A", 4)},
        {id("A", 0), Move::up, id("A", 0)},
        {id("C", 0), Move::down, id("C", 0)},
        {id("A", 4), Move::right, id("C", 0)},  // row 5 into a column of 3
        {id("A", 1), Move::right, id("B", 1)},
        {id("B", 1), Move::left, id("A", 1)},
        {id("A", 2), Move::left, id("A", 2)},
        {id("C", 0), Move::right, id("C", 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheatSheet::move(c.from, c.move, columns), c.to)
            << c.from.value_or("none") << " " << static_cast<int>(c.move);
    }
    // With no columns there is nothing to select.
    EXPECT_EQ(CheatSheet::move(id("A", 0), Move::down, {}), std::nullopt);
    // Columns without entries are skipped.
    const CheatSheet::Columns sparse = {{section("A", 1)}, {section("E", 0)}, {section("B", 1)}};
    // The empty column E is skipped, so right goes straight to B.
    EXPECT_EQ(CheatSheet::move(id("A", 0), Move::right, sparse), id("B", 0));
}

TEST(CheatSheet, ShortcutsAreSpokenAsWords) {
    // Each symbol becomes its word, words are separated by spaces, F-key text stays as written,
    // and symbols with no word, such as ⇤ and ⌧, are kept as they are.
    const std::pair<const char*, const char*> cases[] = {
        {"⇧⌘N", "Shift Command N"},
        {"⌘Space", "Command Space"},
        {"⌃F12", "Control F12"},
        {"⌥⌘←", "Option Command Left Arrow"},
        {"⌘⌫", "Command Delete"},
        {"F5", "F5"},
        {"⌘⇤", "Command ⇤"},
        {"⌧⌘", "⌧ Command"},
        {"", ""},
        {"⌃⌥⇧⌘⌦↩⌤⇥⎋→↑↓⇞⇟↖↘",
         "Control Option Shift Command Forward Delete Return Enter Tab Escape Right Arrow Up "
         "Arrow Down Arrow Page Up Page Down Home End"},
    };
    for (const auto& [text, spoken] : cases) {
        EXPECT_EQ(CheatSheet::spokenShortcut(text), spoken) << text;
    }
}

TEST(CheatSheet, ThePointerMovesPastThreePoints) {
    // With no opening position any point counts as moved. Exactly 3 points does not count; (12.2,
    // 12.2) is about 3.11 from (10, 10) though each axis moves only 2.2, so distance is measured
    // along the straight line.
    EXPECT_TRUE(CheatSheet::pointerMoved(std::nullopt, {0, 0}));
    EXPECT_FALSE(CheatSheet::pointerMoved(Point{10, 10}, {13, 10}));
    EXPECT_FALSE(CheatSheet::pointerMoved(Point{10, 10}, {10, 7}));
    EXPECT_TRUE(CheatSheet::pointerMoved(Point{10, 10}, {13.01, 10}));
    EXPECT_TRUE(CheatSheet::pointerMoved(Point{10, 10}, {12.2, 12.2}));
    // Returns the opposite of its argument in both cases shown.
    EXPECT_TRUE(CheatSheet::closesOnCommandRelease(false));
    EXPECT_FALSE(CheatSheet::closesOnCommandRelease(true));
}

TEST(CheatSheet, AddAndPinSentences) {
    using Outcome = CheatSheet::AddOutcome;
    struct Case {
        Outcome outcome;
        const char* app;
        std::string message;
        bool error;
    };
    // Among these cases isError holds only for full strips, full pins and no app.
    const Case cases[] = {
        {Outcome::addedToStrip(), "Pages", "Added “Export…” to Pages’ strip.", false},
        {Outcome::already(), "Safari", "“Export…” is already on Safari’s strip.", false},
        {Outcome::full(24), "Safari",
         "Safari’s strip is full (24). Remove a command in Settings, then try again.", true},
        {Outcome::appPinned({PinOutcome::pinned}), "Pages", "Pinned “Export…” for Pages.", false},
        {Outcome::appPinned({PinOutcome::alreadyPinned}), "Pages",
         "“Export…” is already pinned for Pages.", false},
        {Outcome::appPinned(PinOutcome::makeFull(6)), "Pages",
         "Pins are full (6). Remove a pin in Settings, then try again.", true},
        {Outcome::pinned({PinOutcome::pinned}), "Pages", "Pinned “Export…” for every app.", false},
        {Outcome::pinned({PinOutcome::alreadyPinned}), "Pages",
         "“Export…” is already pinned everywhere.", false},
        {Outcome::pinned(PinOutcome::makeFull(6)), "Pages",
         "Pins are full (6). Remove a pin in Settings, then try again.", true},
        // No app to pin for: the sheet names its own key for pinning everywhere (Shift-Return;
        // Command-Return runs the command here).
        {Outcome::appPinned({PinOutcome::noApp}), "Pages",
         "This app cannot have its own pins. Use ⇧Return to pin everywhere.", true},
        {Outcome::pinned({PinOutcome::noApp}), "Pages",
         "This app cannot have its own pins. Use ⇧Return to pin everywhere.", true},
    };
    for (const auto& c : cases) {
        // The title is set in curly quotes and the app name takes a possessive curly apostrophe.
        EXPECT_EQ(CheatSheet::addMessage(c.outcome, "Export…", c.app), c.message);
        EXPECT_EQ(c.outcome.isError(), c.error) << c.message;
    }
    // The search panel keeps its own sentence, where Command-Return pins everywhere.
    EXPECT_EQ(PinOutcome{PinOutcome::noApp}.message("Export…", PinScope::app, "Pages"),
              "This app cannot have its own pins. Use ⌘Return to pin everywhere.");
}

}  // namespace
}  // namespace vz
