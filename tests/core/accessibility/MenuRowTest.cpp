#include <gtest/gtest.h>

#include <map>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTree.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/configuration/ButtonFace.hpp"
#include "tests/core/accessibility/MenuItemAt.hpp"
#include "tests/core/accessibility/NotebookApp.hpp"
#include "tests/support/StripButtons.hpp"

namespace vz {
namespace {

using Path = std::vector<std::string>;
using test::at;
using test::titles;

std::vector<std::string> titles(const std::vector<MenuItemInfo>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        out.push_back(item.title);
    }
    return out;
}

// The Notebook fixture as the menu walk reads it.
const std::vector<MenuItemInfo>& notebookScan() {
    static const std::vector<MenuItemInfo> items = [] {
        ManualLoop loop;
        return *MenuTree::scan(notebook::source(), notebook::pid, loop);
    }();
    return items;
}

TEST(MenuRow, NotebookWithoutPinsOrPresetIsChosenAutomatically) {
    auto row = MenuPicker::row({.items = notebookScan()});
    // Submenu items and two-modifier shortcuts first, spread across Edit, View and Format.
    EXPECT_EQ(titles(row),
              (std::vector<std::string>{"Find Next", "Show Sidebar", "Bigger", "Find and Replace…",
                                        "Hide Toolbar", "Smaller"}));
    const StripButton& find = row[0];
    EXPECT_EQ(find.path, (Path{"Edit", "Find", "Find Next"}));
    EXPECT_EQ(find.menu, "Edit");
    EXPECT_EQ(find.shortcut, "⌘G");
    EXPECT_EQ(find.pin, std::nullopt);
    EXPECT_EQ(find.presetSlot, std::nullopt);
    EXPECT_EQ(find.label, ButtonFace::label("Find Next", 11));
    EXPECT_EQ(find.symbol, ButtonFace::symbol("Find Next"));
    EXPECT_EQ(row[1].shortcut, "⌃⌘S");
}

TEST(MenuRow, NotebookWithPins) {
    auto row = MenuPicker::row({.items = notebookScan(),
                                .appPins = {{"Edit", "Undo Typing"}},
                                .globalPins = {{"View", "Hide Sidebar"},
                                               {"File", "Open Recent", "report.txt"},
                                               {"File", "Missing"},
                                               {"Edit", "Undo Typing"}}});
    EXPECT_EQ(titles(row),
              (std::vector<std::string>{"Undo Typing", "Show Sidebar", "Find Next", "Hide Toolbar",
                                        "Bigger", "Find and Replace…"}));
    EXPECT_EQ(row[0].pin, PinScope::app);
    EXPECT_EQ(row[0].path, (Path{"Edit", "Undo Typing"})) << "the button's path has no quotes";
    EXPECT_EQ(row[1].pin, PinScope::global);
    EXPECT_EQ(row[1].path, (Path{"View", "Show Sidebar"}));
}

TEST(MenuRow, NotebookWithAPreset) {
    MenuPreset preset{
        "test.notebook",
        {
            PresetSlot({{"View", "Show Sidebar"}}, "sidebar.left", "Sidebar"),
            PresetSlot({{"File", "Export to PDF"}, {"File", "Export as PDF"}}, "doc.richtext",
                       "PDF"),
            PresetSlot::keysOnly("⌘L ⌘C", false, "link", "Copy Link"),
            PresetSlot({{"Tools", "Rotate"}}, "rotate.left", "Rotate"),
        },
    };
    auto row = MenuPicker::row({.items = notebookScan(), .preset = preset});
    EXPECT_EQ(titles(row), (std::vector<std::string>{"Show Sidebar", "Export as PDF…", "Copy Link",
                                                     "Find Next", "Hide Toolbar", "Bigger"}));
    EXPECT_EQ(row[0].symbol, "sidebar.left");
    EXPECT_EQ(row[0].label, "Sidebar");
    EXPECT_EQ(row[0].presetSlot, (Path{"View", "Show Sidebar"}));
    EXPECT_EQ(row[1].presetSlot, (Path{"File", "Export to PDF"})) << "the slot's main path";
    EXPECT_EQ(row[2].presetKeys, PresetKeys::parse("⌘L ⌘C", false));
    EXPECT_EQ(row[2].menu, "");
    EXPECT_EQ(row[2].path, (Path{std::string(PresetKeys::pathMarker), "Copy Link"}));

    // A hidden slot gives no button, and its command is not picked automatically either.
    auto hidden = MenuPicker::row(
        {.items = notebookScan(), .preset = preset, .hiddenPresets = {{"View", "Hide Sidebar"}}});
    EXPECT_EQ(titles(hidden),
              (std::vector<std::string>{"Export as PDF…", "Copy Link", "Find Next", "Hide Toolbar",
                                        "Bigger", "Find and Replace…"}));

    // Without automatic picks the row holds only pins and slots; keys need a scan.
    auto bare = MenuPicker::row({.items = notebookScan(), .preset = preset, .autoFill = false});
    EXPECT_EQ(titles(bare),
              (std::vector<std::string>{"Show Sidebar", "Export as PDF…", "Copy Link"}));
    EXPECT_EQ(titles(MenuPicker::row({.items = {}, .preset = preset})), std::vector<std::string>{});
}

// A caller that keeps what the rows learn of one scan gets the rows a fresh screening gives,
// whatever its requests hold, also after the texts of earlier requests are gone.
TEST(MenuRow, RowsOverAKeptScreeningMatchFreshOnes) {
    MenuPreset preset{"test.notebook",
                      {PresetSlot({{"View", "Show Sidebar"}}, "sidebar.left", "Sidebar"),
                       PresetSlot({{"File", "Export to PDF"}, {"File", "Export as PDF"}},
                                  "doc.richtext", "PDF")}};
    const std::vector<MenuPicker::RowRequest> requests{
        {.items = notebookScan()},
        {.items = notebookScan(),
         .appPins = {{"Edit", "Undo Typing"}},
         .globalPins = {{"View", "Hide Sidebar"}, {"File", "Open Recent", "report.txt"}}},
        {.items = notebookScan(), .preset = preset, .hiddenPresets = {{"View", "Hide Sidebar"}}},
        {.items = notebookScan(), .preset = preset, .cap = 3},
        {.items = notebookScan(), .autoFill = false},
        {.items = notebookScan()},
    };
    MenuPicker::RowRequest kept{.items = notebookScan()};
    kept.screened = std::make_shared<MenuPicker::ScanScreening>(kept.items.size());
    for (const auto& request : requests) {
        // The pins are copied in and freed again after each row, as the model's are.
        kept.appPins = request.appPins;
        kept.globalPins = request.globalPins;
        kept.preset = request.preset;
        kept.hiddenPresets = request.hiddenPresets;
        kept.cap = request.cap;
        kept.autoFill = request.autoFill;
        EXPECT_EQ(MenuPicker::row(kept), MenuPicker::row(request));
        kept.appPins = {{"Scratch " + std::string(64, 'x')}};
        kept.globalPins.clear();
    }
}

TEST(MenuRow, NoFaceReadsAsAnotherCommandOfTheApp) {
    auto keyed = [](Path path, int index, const char* key, int modifiers) {
        return at(std::move(path), index,
                  {.hasShortcut = true, .cmdChar = std::string(key), .modifiers = modifiers});
    };
    // A text editor whose shortened titles read as its own common commands.
    const std::vector<MenuItemInfo> items = {
        keyed({"File", "New"}, 2, "N", 0),
        keyed({"Edit", "Paste"}, 3, "V", 0),
        at({"Edit", "Paste Special", "Paste from History"}, 3),
        keyed({"Search", "Find"}, 4, "F", 0),
        keyed({"Search", "Find Next"}, 4, "G", 0),
        keyed({"Search", "Find Previous"}, 4, "G", 1),
        at({"Insert", "Object", "New…"}, 5),
        at({"Tools", "Toggle Comment Block"}, 6),
    };
    std::map<std::string, std::string> faces;
    for (const StripButton& button : MenuPicker::row({.items = items})) {
        std::string path;
        for (const auto& part : button.path) {
            path += (path.empty() ? "" : " > ") + part;
        }
        faces[path] = button.label;
    }
    const std::map<std::string, std::string> expected = {
        {"Edit > Paste Special > Paste from History", "Paste from…"},  // not "Paste"
        {"Search > Find Previous", "Find Previ…"},                     // not "Find"
        {"Insert > Object > New…", "Object New"},                      // not File's "New"
        {"Tools > Toggle Comment Block", "Toggle"},  // shortened, but no command reads so
        {"Search > Find Next", "Find Next"},
    };
    EXPECT_EQ(faces, expected);

    // A preset's own label is the preset's choice and stays.
    MenuPreset preset;
    preset.bundleID = "com.example.editor";
    preset.slots = {PresetSlot({{"Search", "Find Previous"}}, "magnifyingglass", "Find")};
    const auto row = MenuPicker::row({.items = items, .preset = preset, .autoFill = false});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].label, "Find");
}

TEST(MenuRow, CapsAndExclusions) {
    EXPECT_TRUE(MenuPicker::row({.items = notebookScan(), .cap = 0}).empty());
    EXPECT_EQ(MenuPicker::row({.items = notebookScan(), .cap = 10}).size(), 6u);
    auto two = MenuPicker::row({.items = notebookScan(), .cap = 2});
    EXPECT_EQ(titles(two), (std::vector<std::string>{"Find Next", "Show Sidebar"}));
    auto excluded = MenuPicker::row(
        {.items = notebookScan(), .cap = 2, .notAutomatic = {{"Edit", "Find", "Find Next"}}});
    EXPECT_EQ(titles(excluded), (std::vector<std::string>{"Find and Replace…", "Show Sidebar"}));
}

TEST(MenuRow, PinsSeeOnlyAllowedItems) {
    std::vector<MenuItemInfo> items = {
        at({"Develop", "Empty Caches"}, 3),
        at({"View", "Reload"}, 2, {.enabled = false}),
        at({"View", "Close Panel"}, 2),
    };
    auto row = MenuPicker::row(
        {.items = items,
         .appPins = {{"Develop", "Empty Caches"}, {"View", "Close Panel"}, {"View", "Reload"}},
         .cap = 1,
         .autoFill = false});
    ASSERT_EQ(row.size(), 1u) << "refused pins do not use up the cap";
    EXPECT_EQ(row[0].title, "Reload");
    EXPECT_FALSE(row[0].enabled);

    MenuPreset preset{"test.app", {PresetSlot({{"Develop", "Empty Caches"}}, "trash", "Cache")}};
    auto slot = MenuPicker::row({.items = items, .preset = preset, .autoFill = false});
    ASSERT_EQ(slot.size(), 1u) << "a preset slot reaches a curated exception";
    EXPECT_EQ(slot[0].label, "Cache");
}

TEST(MenuRow, FixedButtonsAndBestMatches) {
    StripButton fixed{.title = "Reload", .menu = "View", .path = {"View", "Reload"}};
    MenuPreset preset{
        "test.app",
        {PresetSlot({{"View", "Reload"}}, "arrow.clockwise", std::nullopt, fixed, std::nullopt),
         PresetSlot({{"View", "Show Sidebar"}}, "sidebar.left", "Sidebar")}};
    std::vector<MenuItemInfo> items = {
        at({"View", "Reload"}, 2),
        at({"View", "Show Sidebar Panel"}, 2),  // a prefix match only
        at({"View", "Hide Sidebar"}, 2, {.enabled = false}),
        at({"View", "Show Sidebar"}, 2, {.enabled = false}),
    };
    auto pinned = MenuPicker::row(
        {.items = items, .appPins = {{"View", "Reload"}}, .preset = preset, .autoFill = false});
    ASSERT_EQ(pinned.size(), 2u) << "a fixed button is not added twice";
    EXPECT_EQ(pinned[0].pin, PinScope::app);
    EXPECT_EQ(pinned[1].title, "Hide Sidebar") << "equal under the toggle keys beats a prefix";

    auto free = MenuPicker::row({.items = items, .preset = preset, .autoFill = false});
    EXPECT_EQ(free[0], fixed);

    std::vector<MenuItemInfo> twins = {at({"View", "Show Sidebar"}, 2, {.enabled = false}),
                                       at({"View", "Hide Sidebar"}, 2)};
    EXPECT_EQ(MenuPicker::bestMatch(twins, {"View", "Show Sidebar"})->title, "Hide Sidebar")
        << "then an enabled one";
    EXPECT_EQ(MenuPicker::bestMatch({}, {"View", "Show Sidebar"}), std::nullopt);
}

TEST(MenuRow, PresetSlotFallsBackToItsSecondPath) {
    std::vector<MenuItemInfo> items = {
        at({"View", "Thumbnails"}, 3, {.cmdChar = "2", .modifiers = 2})};
    auto row =
        MenuPicker::row({.items = items, .preset = MenuPreset::preview(), .autoFill = false});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0].title, "Thumbnails");
    EXPECT_EQ(row[0].presetSlot, (Path{"View", "Show Sidebar"}));
}

TEST(MenuPick, SameCommandsAreTakenOnce) {
    std::vector<MenuItemInfo> items = {
        at({"File", "Export…"}, 2),
        at({"File", "Export as PDF…"}, 2),
        at({"File", "Save…"}, 2, {.hasShortcut = true, .cmdChar = "s", .modifiers = 1}),
        at({"File", "Save As…"}, 2),
        at({"Edit", "Keep"}, 3, {.hasShortcut = true, .cmdChar = "k", .modifiers = 2}),
        at({"Edit", "Also K"}, 3, {.hasShortcut = true, .cmdChar = "K", .modifiers = 2}),
        at({"View", "Rotate…"}, 4),
        at({"View", "Seitenleiste einblenden"}, 4),
    };
    // Titles like a button on the row, with an ellipsis or in another language, are skipped.
    auto picks = MenuPicker::pick(
        items, 6, {{{"Tools", "Rotate"}, "Rotate"}, {{"Window", "Show Sidebar"}, "Show Sidebar"}});
    EXPECT_EQ(titles(picks), (std::vector<std::string>{"Save…", "Keep", "Export…"}));
    EXPECT_TRUE(MenuPicker::pick(items, 0, {}).empty());
    EXPECT_EQ(MenuPicker::sameCommandKey({"File"}, "Export as PDF…"),
              MenuPicker::sameCommandKey({"Ablage"}, "Export…"));
    EXPECT_EQ(MenuPicker::coreWords("Show Sidebar"), "showhide sidebar");
    EXPECT_EQ(MenuPicker::coreWords("…"), "");
    EXPECT_EQ(MenuPicker::shortcutKey(items[2]), "S#1");
    EXPECT_EQ(MenuPicker::shortcutKey(items[0]), std::nullopt);
}

TEST(MenuPick, TiersSpreadAcrossMenus) {
    std::vector<MenuItemInfo> items = {
        at({"View", "Direct ⌘", "One"}, 4), at({"File", "Sub", "File One"}, 2),
        at({"File", "Sub", "File Two"}, 2), at({"File", "Sub", "File Three"}, 2),
        at({"Edit", "Sub", "Edit One"}, 3), at({"Edit", "Sub", "Edit Two"}, 3),
    };
    EXPECT_EQ(titles(MenuPicker::pick(items, 4, {})),
              (std::vector<std::string>{"File One", "Edit One", "One", "File Two"}));

    std::vector<MenuItemInfo> tiers = {
        at({"File", "Bold It"}, 2, {.hasShortcut = true, .cmdChar = "b"}),
        at({"File", "Plain"}, 2),
        at({"File", "Two Keys"}, 2, {.hasShortcut = true, .cmdChar = "t", .modifiers = 1}),
        at({"File", "Deep", "Nested"}, 2),
    };
    EXPECT_EQ(titles(MenuPicker::pick(tiers, 6, {})),
              (std::vector<std::string>{"Two Keys", "Nested", "Plain", "Bold It"}));
    EXPECT_EQ(MenuPicker::modifierCount(tiers[0]), 1);
    EXPECT_EQ(MenuPicker::modifierCount(at({"F", "x"}, 2, {.modifiers = 15})), 3);
}

// What real apps' menus hold besides commands: values of a setting (check and radio items, marked
// or not, and any marked item), the items of a toolbars or view-options submenu, and numbered lists
// of documents, templates and windows. An automatic pick passes over them, and they keep no command
// out.
TEST(MenuPick, SettingsAndNumberedListsAreLeftToTheUser) {
    const std::vector<MenuItemInfo> items = {
        at({"View", "Color Scheme", "None"}, 4, {.hasMark = true, .holdsState = true}),
        at({"Document", "Tab Size", "2"}, 5, {.holdsState = true}),
        at({"Edit", "Block Selection"}, 3, {.holdsState = true}),
        // Marked, with nothing else said of it: a shown panel whose toolkit reports it checked,
        // not checkable.
        at({"View", "Widget Box"}, 4, {.hasMark = true}),
        at({"View", "Toolbars", "3D-Settings"}, 4),
        at({"View", "Toolbars", "Zoom"}, 4),
        at({"View", "View Options", "Wrap Lines"}, 4),
        at({"File", "New From Template", "1 calendar.gnumeric"}, 2),
        at({"File", "New From Template", "2 invoice.gnumeric"}, 2),
        at({"View", "Windows", "1 Book1.gnumeric"}, 4),
        // Commands: a number that starts no list, numbers that are not a list's first, a title
        // that only begins with a digit, and one like a passed-over item.
        at({"Format", "Pages", "2 Up"}, 6),
        at({"Format", "Pages", "3 Columns"}, 6),
        at({"Insert", "3D Text"}, 7),
        at({"View", "Zoom In"}, 4),
    };
    const auto picks = MenuPicker::pick(items, 6, {});
    EXPECT_EQ(titles(picks), (std::vector<std::string>{"2 Up", "3 Columns", "Zoom In", "3D Text"}));

    // The user's own choices still reach them.
    const auto row = MenuPicker::row(
        {.items = items,
         .appPins = {{"Document", "Tab Size", "2"}, {"View", "Toolbars", "3D-Settings"}},
         .cap = 3});
    EXPECT_EQ(titles(row), (std::vector<std::string>{"2", "3D-Settings", "2 Up"}));
    EXPECT_TRUE(MenuPicker::isSetting(items[0]));
    EXPECT_FALSE(MenuPicker::isSetting(at({"View", "Hide Toolbar"}, 4)));
}

// What the caller learned of an app's state items over its run overrides what one scan says:
// an item once seen holding a state stays a setting while it reads as plain, and an item the row
// took as a command stays one while it holds a state. The toolbars submenu is a setting either
// way.
TEST(MenuRow, TheStateItemsOfTheAppsRunOverrideWhatTheScanSays) {
    const std::vector<MenuItemInfo> items = {
        at({"Edit", "Block"}, 3, {.hasMark = true, .holdsState = true}),
        at({"Edit", "Overwrite"}, 3),
        at({"Tools", "Upper Case"}, 4),
        at({"View", "Toolbars", "Main"}, 5),
    };
    struct Case {
        const char* name;
        MenuPicker::PathSet stateItems;
        MenuPicker::PathSet commandItems;
        std::vector<std::string> row;
    };
    const Case cases[] = {
        {"as scanned", {}, {}, {"Overwrite", "Upper Case"}},
        {"a plain item once seen checked", {{"Edit", "Overwrite"}}, {}, {"Upper Case"}},
        {"a checked item shown as a command",
         {},
         {{"Edit", "Block"}, {"View", "Toolbars", "Main"}},
         {"Block", "Upper Case", "Overwrite"}},
    };
    for (const Case& c : cases) {
        const auto row = MenuPicker::row(
            {.items = items, .stateItems = c.stateItems, .commandItems = c.commandItems});
        EXPECT_EQ(titles(row), c.row) << c.name;
    }
}

}  // namespace
}  // namespace vz
