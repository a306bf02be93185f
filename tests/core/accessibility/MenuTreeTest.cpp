/*
 * Runs MenuTree over simulated accessibility trees. Trees are built from AXNode values, mostly the
 * notebook fixture app, served by an AXNodeSource. Scans walk the menu bar under a ManualLoop
 * clock. They return nullopt when no bar may be read, and otherwise items in walk order, stopping
 * at a depth, a one-second deadline, a count of elements or another process's element. Presses
 * resolve a path, screen the item found and report a PressResult. The source records each press
 * and message so the checks can see what was touched. pressContext scans first, lets a matcher
 * choose, then presses the choice.
 */
#include "core/accessibility/MenuTree.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/base/ManualLoop.hpp"
#include "tests/core/accessibility/NotebookApp.hpp"

namespace vz {
namespace {

using Path = std::vector<std::string>;
using notebook::key;
using notebook::separator;
using notebook::submenu;
using notebook::withIdentifier;

// Lists the paths in scan order so a whole result can be compared at once.
std::vector<Path> pathsOf(const std::vector<MenuItemInfo>& items) {
    std::vector<Path> out;
    for (const auto& item : items) {
        out.push_back(item.path);
    }
    return out;
}

// Returns the first item with exactly this title, or nullptr.
const MenuItemInfo* find(const std::vector<MenuItemInfo>& items, std::string_view title) {
    auto found = std::find_if(items.begin(), items.end(),
                              [&](const MenuItemInfo& item) { return item.title == title; });
    return found == items.end() ? nullptr : &*found;
}

// An app with the system menu, an app menu and the given menus.
AXNodeSource appWith(std::vector<AXNode> menus) {
    // Both go in at the front, so the order becomes Apple, App, then the given menus. Since the
    // system menu is skipped, "About App" is always the first record.
    menus.insert(menus.begin(), AXNode::menu("App", {AXNode::item("About App")}));
    menus.insert(menus.begin(), AXNode::menu("Apple", {AXNode::item("About This Mac")}));
    return AXNodeSource(notebook::pid, AXNode::app(std::move(menus)));
}

// Makes items named stem plus index, from "Item 0" to "Item count-1".
std::vector<AXNode> plainItems(int count, const std::string& stem = "Item ") {
    std::vector<AXNode> items;
    for (int i = 0; i < count; ++i) {
        items.push_back(AXNode::item(stem + std::to_string(i)));
    }
    return items;
}

// The ManualLoop's time moves only when advanced, so deadlines never cut these scans short.
class MenuTreeScan : public ::testing::Test {
  protected:
    ManualLoop loop;
};

TEST_F(MenuTreeScan, ReadsTheNotebookInWalkOrder) {
    auto items = MenuTree::scan(notebook::source(), notebook::pid, loop);
    ASSERT_TRUE(items);
    EXPECT_EQ(items->size(), 35u);
    EXPECT_EQ(items->front().path, (Path{"Notebook", "About Notebook"}));
    EXPECT_EQ(items->back().path, (Path{"Help", "Notebook Help"}));
    EXPECT_EQ(find(*items, "About This Mac"), nullptr) << "the system menu is never walked";

    // The full record expected for Print…. It is the last group of File, at index 2 after the app
    // menu, and its key is "p" with no modifiers.
    MenuItemInfo print({.title = "Print…",
                        .menu = "File",
                        .path = Path{"File", "Print…"},
                        .enabled = true,
                        .hasShortcut = true,
                        .cmdChar = "p",
                        .modifiers = 0,
                        .menuIndex = 2,
                        .section = 2,
                        .inLastSection = true});
    EXPECT_EQ(*find(*items, "Print…"), print);

    // Submenus to depth 3: the Size items are read, "More" inside Size is not entered.
    EXPECT_EQ(find(*items, "Bigger")->path, (Path{"Format", "Font", "Size", "Bigger"}));
    EXPECT_EQ(find(*items, "Huge"), nullptr);
    EXPECT_EQ(find(*items, "More"), nullptr);
    // The identifier is left unset, not empty, when the element has none.
    EXPECT_EQ(find(*items, "Bigger")->identifier, std::nullopt) << "no AXIdentifier there";

    // Identifiers are read in the application menu and in submenus.
    EXPECT_EQ(find(*items, "Quit Notebook")->identifier, "terminate:");
    EXPECT_EQ(find(*items, "report.txt")->identifier, "_openRecentDocument:");

    // In the Window menu, the open note's record carries the mark, the window-title flag and the
    // last-section flag.
    const MenuItemInfo* note = find(*items, "Note 1");
    EXPECT_TRUE(note->hasMark);
    EXPECT_TRUE(note->isWindowTitle);
    EXPECT_TRUE(note->inLastSection);
    EXPECT_EQ(note->section, 2);
    EXPECT_FALSE(find(*items, "Minimize")->inLastSection);
    EXPECT_FALSE(find(*items, "Actual Size")->enabled);
    EXPECT_EQ(find(*items, "Show Sidebar")->modifiers, 4);

    // A description names an item without a title.
    EXPECT_EQ(find(*items, "Search")->path, (Path{"Help", "Search"}));
    // A readable menu bar leaves the language flag unset rather than false.
    for (const auto& item : *items) {
        EXPECT_EQ(item.unreadableLanguage, std::nullopt);
    }
}

TEST_F(MenuTreeScan, SeparatorsMakeSections) {
    // Traced: the leading separator is ignored, so A is in 0. The double separator opens one new
    // section, so B is in 1, and the submenu entry C also sits in 1. C's children count their own
    // sections. D is in 2, and the trailing separator opens nothing, so D is last. About App is
    // alone, so it is both first and last in the App menu.
    auto source = appWith({AXNode::menu(
        "Edit", {separator(), AXNode::item("A"), separator(), separator(), AXNode::item("B"),
                 submenu("C", {AXNode::item("C1"), separator(), AXNode::item("C2")}), separator(),
                 AXNode::item("D"), separator()})});
    auto items = MenuTree::scan(source, notebook::pid, loop);
    ASSERT_TRUE(items);
    std::vector<std::pair<std::string, int>> sections;
    std::vector<std::string> last;
    for (const auto& item : *items) {
        sections.emplace_back(item.title, item.section.value_or(-1));
        if (item.inLastSection) {
            last.push_back(item.title);
        }
    }
    // A leading separator starts nothing; a run counts once; a submenu entry takes part.
    EXPECT_EQ(sections, (std::vector<std::pair<std::string, int>>{
                            {"About App", 0}, {"A", 0}, {"B", 1}, {"C1", 0}, {"C2", 1}, {"D", 2}}));
    EXPECT_EQ(last, (std::vector<std::string>{"About App", "C2", "D"}));
}

TEST_F(MenuTreeScan, DescriptionTitlesThatRepeatOrDoNotOpenAMenuAreSkipped) {
    // Makes an item whose title is empty, so only its description can name it.
    auto described = [](const std::string& text) {
        return AXNode(
            {.role = "AXMenuItem", .strings = {{"AXTitle", ""}, {"AXDescription", text}}});
    };
    // This item has children, but they form a group, not a menu. The item is dropped and X inside
    // it is never read.
    AXNode notAMenu = described("Panel");
    notAMenu.children.push_back(AXNode({.role = "AXGroup", .children = {AXNode::item("X")}}));
    auto source = appWith({AXNode::menu(
        "View", {AXNode::item("Grid"), described("Grid"), notAMenu, described("Ruler")})});
    auto items = MenuTree::scan(source, notebook::pid, loop);
    ASSERT_TRUE(items);
    EXPECT_EQ(pathsOf(*items),
              (std::vector<Path>{{"App", "About App"}, {"View", "Grid"}, {"View", "Ruler"}}));
}

TEST_F(MenuTreeScan, AMenuBarInAnUnknownLanguageMarksEveryRecord) {
    // Every menu after the system menu is in a script the scan does not read. Both records are
    // still returned, each flagged.
    AXNodeSource source(notebook::pid,
                        AXNode::app({AXNode::menu("Apple", {AXNode::item("x")}),
                                     AXNode::menu("Приложение", {AXNode::item("О программе")}),
                                     AXNode::menu("Файл", {AXNode::item("Новый")})}));
    auto items = MenuTree::scan(source, notebook::pid, loop);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 2u);
    for (const auto& item : *items) {
        EXPECT_EQ(item.unreadableLanguage, true);
    }
}

TEST_F(MenuTreeScan, ThaiToggleBesideItsPartner) {
    // The flag is set only on the item whose partner is in the same menu. The menu's index is 2,
    // after Apple at 0 and App at 1.
    auto source =
        appWith({AXNode::menu("มุมมอง", {withIdentifier(AXNode::item("ปิดเสียง"), "toggleSound:"),
                                        AXNode::item("เปิดเสียง"), AXNode::item("ปิดแถบ")})});
    auto items = MenuTree::scan(source, notebook::pid, loop);
    ASSERT_TRUE(items);
    const MenuItemInfo* off = find(*items, "ปิดเสียง");
    ASSERT_NE(off, nullptr);
    EXPECT_TRUE(off->thaiOnSibling);
    EXPECT_EQ(off->menuIndex, 2);
    EXPECT_EQ(off->identifier, "toggleSound:") << "read at depth 1 for a title holding ปิด";
    EXPECT_FALSE(find(*items, "เปิดเสียง")->thaiOnSibling);
    EXPECT_FALSE(find(*items, "ปิดแถบ")->thaiOnSibling) << "no partner";
}

TEST_F(MenuTreeScan, StopsAtTheDeadlineWithWhatItRead) {
    // Reading "Export…" takes the rest of the second: the walk stops before the next element.
    for (double spent : {1.0, 0.999}) {
        ManualLoop clock;
        AXNodeSource source = notebook::source();
        bool advanced = false;
        // The hook sees each message about a node, and advances the clock only once, on the first
        // message about Export….
        source.setMessageHook([&](const AXNode* node) {
            if (node && node->id == "Export…" && !advanced) {
                advanced = true;
                clock.advance(spent);
            }
        });
        auto items = MenuTree::scan(source, notebook::pid, clock);
        ASSERT_TRUE(items);
        if (spent < 1.0) {
            EXPECT_EQ(items->size(), 35u);
            continue;
        }
        // Export… is the eighth record, and what follows it, such as Export as PDF…, is never
        // read.
        ASSERT_EQ(items->size(), 8u);
        EXPECT_EQ(items->back().title, "Export…");
        EXPECT_TRUE(items->back().inLastSection) << "computed from the sections seen";
        EXPECT_EQ(find(*items, "Export as PDF…"), nullptr);
    }
}

TEST_F(MenuTreeScan, StopsAfterFifteenHundredCountedElements) {
    // The element that brings the count to 1,500 is not read.
    auto one =
        MenuTree::scan(appWith({AXNode::menu("File", plainItems(1600))}), notebook::pid, loop);
    ASSERT_TRUE(one);
    // About App plus 1,498 File items makes 1,499 counted. The 1,500th element is never read.
    EXPECT_EQ(one->size(), 1u + 1498u) << "About App counts too";

    // 1 (app menu) + 1,497 read in File; the second menu reads one more element, then stops.
    auto two = MenuTree::scan(appWith({AXNode::menu("File", plainItems(1497)),
                                       AXNode::menu("Edit", plainItems(5, "Edit "))}),
                              notebook::pid, loop);
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 1u + 1497u + 1u);
    EXPECT_EQ(two->back().title, "Edit 0");
    // The last record read is marked last in its section, even though the menu holds more.
    EXPECT_TRUE(two->back().inLastSection);

    // Separators and submenu entries count; the limit can fall inside a submenu.
    std::vector<AXNode> items = plainItems(1490);
    items.push_back(separator());
    items.push_back(submenu("More", plainItems(20, "More ")));
    items.push_back(AXNode::item("After"));
    auto inside = MenuTree::scan(appWith({AXNode::menu("File", items)}), notebook::pid, loop);
    ASSERT_TRUE(inside);
    // 1 + 1,490 + separator + entry = 1,493 counted; the submenu reads 6 more.
    EXPECT_EQ(inside->size(), 1u + 1490u + 6u);
    // The six submenu items "More 0" to "More 5" bring the count to 1,499, and "After" is never
    // reached.
    EXPECT_EQ(inside->back().title, "More 5");
    EXPECT_TRUE(inside->back().inLastSection);
    EXPECT_EQ(find(*inside, "After"), nullptr);
}

TEST_F(MenuTreeScan, NoMenuBarMeansNoScan) {
    AXNodeSource source = notebook::source();
    // Own process, pids 0 and below, an unknown pid, an untrusted source and a bar owned by
    // another pid all give nullopt rather than an empty list.
    EXPECT_EQ(MenuTree::scan(source, notebook::ownPid, loop), std::nullopt) << "own process";
    EXPECT_EQ(MenuTree::scan(source, 0, loop), std::nullopt);
    EXPECT_EQ(MenuTree::scan(source, -3, loop), std::nullopt);
    EXPECT_EQ(MenuTree::scan(source, 5, loop), std::nullopt) << "no such app";
    source.setTrusted(false);
    EXPECT_EQ(MenuTree::scan(source, notebook::pid, loop), std::nullopt);

    AXNode borrowed = notebook::app();
    borrowed.elementAttributes.at("AXMenuBar").pid = 1;
    EXPECT_EQ(MenuTree::scan(AXNodeSource(notebook::pid, borrowed), notebook::pid, loop),
              std::nullopt)
        << "a bar owned by another process";
}

TEST_F(MenuTreeScan, AnElementOfAnotherProcessEndsItsMenu) {
    AXNode foreign = AXNode::item("Foreign");
    foreign.pid = 1;
    // The foreign element stops File at once, so "After" is lost, but the next menu is still read.
    auto items = MenuTree::scan(
        appWith({AXNode::menu("File", {AXNode::item("Before"), foreign, AXNode::item("After")}),
                 AXNode::menu("Edit", {AXNode::item("Copy")})}),
        notebook::pid, loop);
    ASSERT_TRUE(items);
    EXPECT_EQ(pathsOf(*items),
              (std::vector<Path>{{"App", "About App"}, {"File", "Before"}, {"Edit", "Copy"}}));
}

TEST_F(MenuTreeScan, AKeyTwoCommandsClaimIsShownForNeither) {
    // Print and Page Break both report Ctrl+P; Print Preview's Shift+Ctrl+P is its own.
    auto items =
        MenuTree::scan(appWith({AXNode::menu("File", {AXNode::item("Print…", true, "P", 0),
                                                      AXNode::item("Print Preview", true, "P", 1)}),
                                AXNode::menu("Insert", {AXNode::item("Page Break", true, "p", 0),
                                                        AXNode::item("Table…", true, "T", 0)})}),
                       notebook::pid, loop);
    ASSERT_TRUE(items);
    for (const char* shared : {"Print…", "Page Break"}) {
        const MenuItemInfo* item = find(*items, shared);
        ASSERT_TRUE(item) << shared;
        EXPECT_FALSE(item->hasShortcut) << shared;
        EXPECT_FALSE(item->cmdChar) << shared;
    }
    for (const char* own : {"Print Preview", "Table…"}) {
        const MenuItemInfo* item = find(*items, own);
        ASSERT_TRUE(item) << own;
        EXPECT_TRUE(item->hasShortcut) << own;
    }
}

TEST(MenuTreeShortcut, ReadsTheKeyEquivalent) {
    AXNode node = AXNode::item("Delete", true, "", 1);
    node.ints["AXMenuItemCmdGlyph"] = 23;
    node.ints["AXMenuItemCmdVirtualKey"] = 51;
    // The walk goes from the bar to its first child (the File bar item), then to that item's first
    // child (the menu), and takes the first item inside. An empty character string reads as no
    // character; the glyph and virtual key come from the integer attributes.
    AXNodeSource source(1, AXNode::app({AXNode::menu("File", {node})}));
    auto bar = source.menuBar(1);
    auto item = source.children(*source.firstChild(source.children(*bar)[0]))[0];
    EXPECT_EQ(MenuTree::readShortcut(source, item),
              (MenuTree::Shortcut{
                  .character = std::nullopt, .glyph = 23, .virtualKey = 51, .modifiers = 1}));
}

// ---- Press ----------------------------------------------------------------------------------

class MenuTreePress : public ::testing::Test {
  protected:
    AXNodeSource source = notebook::source();

    // Presses in the notebook app by path, the way a pinned command would.
    PressResult press(const Path& path) { return MenuTree::press(source, notebook::pid, path); }
};

TEST_F(MenuTreePress, PressesACommandByItsPath) {
    EXPECT_EQ(press({"File", "New Note"}), PressResult::pressed);
    EXPECT_EQ(press({"Format", "Font", "Size", "Bigger"}), PressResult::pressed);
    // A pin of "Hide Sidebar" finds "Show Sidebar", and the quoted text is not needed.
    EXPECT_EQ(press({"View", "Hide Sidebar"}), PressResult::pressed);
    EXPECT_EQ(press({"Edit", "Undo Typing"}), PressResult::pressed);
    // presses() records the titles actually pressed, in order. A pinned "Hide Sidebar" reached
    // "Show Sidebar", and the quoted title was matched by its prefix.
    EXPECT_EQ(source.presses(), (std::vector<std::string>{"New Note", "Bigger", "Show Sidebar",
                                                          "Undo Typing “hello”"}));
}

TEST_F(MenuTreePress, RefusesWhatItMayNotPress) {
    // Paths of one component, or with a blank last component, are refused before any message is
    // sent. The other refusals may query the tree, but none of them presses.
    std::size_t before = source.messageCount();
    EXPECT_EQ(press({"File"}), PressResult::notFound);
    EXPECT_EQ(press({"File", "  "}), PressResult::notFound);
    EXPECT_EQ(source.messageCount(), before) << "refused without an accessibility call";

    EXPECT_EQ(press({"Apple", "About This Mac"}), PressResult::notFound) << "the system menu";
    EXPECT_EQ(press({"Notebook", "Quit Notebook"}), PressResult::notFound);
    EXPECT_EQ(press({"Notebook", "Hide Notebook"}), PressResult::notFound);
    EXPECT_EQ(press({"File", "Open Recent", "report.txt"}), PressResult::notFound);
    EXPECT_EQ(press({"Edit", "Find"}), PressResult::notFound) << "a submenu, not a command";
    EXPECT_EQ(press({"Edit", "Find", "Find Everything"}), PressResult::notFound);
    EXPECT_EQ(press({"Tools", "Anything"}), PressResult::notFound);
    EXPECT_EQ(press({"Window", "Minimize", "Deeper"}), PressResult::notFound);
    EXPECT_TRUE(source.presses().empty());
}

TEST_F(MenuTreePress, ReportsEveryOutcome) {
    // A disabled item reports disabled. An unconfirmed press stays unconfirmed, and a refused
    // press becomes failed. A missing app, the own process and an untrusted source also give
    // failed, never notFound.
    EXPECT_EQ(press({"View", "Actual Size"}), PressResult::disabled);
    source.setPressOutcome("Zoom In", AXPressOutcome::unconfirmed);
    EXPECT_EQ(press({"View", "Zoom In"}), PressResult::unconfirmed);
    source.setPressOutcome("Zoom Out", AXPressOutcome::refused);
    EXPECT_EQ(press({"View", "Zoom Out"}), PressResult::failed);
    EXPECT_EQ(MenuTree::press(source, 5, {"View", "Zoom In"}), PressResult::failed) << "no app";
    EXPECT_EQ(MenuTree::press(source, notebook::ownPid, {"View", "Zoom In"}), PressResult::failed);
    source.setTrusted(false);
    EXPECT_EQ(press({"View", "Zoom In"}), PressResult::failed);
}

TEST_F(MenuTreePress, ScreensWhatItFoundUnderItsOwnTitles) {
    AXNode recent = withIdentifier(AXNode::item("Notes"), "_openRecentDocument:");
    AXNode foreign = AXNode::item("Elsewhere");
    foreign.pid = 1;
    // The top menu is localized, one item carries a recent-document identifier, and another
    // belongs to process 1.
    AXNodeSource other =
        appWith({AXNode::menu("Ablage", {AXNode::item("Neue Notiz"), recent, foreign}),
                 AXNode::menu("Develop", {key("Empty Caches", "e", 2)})});
    EXPECT_EQ(MenuTree::press(other, notebook::pid, {"File", "Neue Notiz"}), PressResult::pressed)
        << "the top-level menu matches by its localized name";
    EXPECT_EQ(MenuTree::press(other, notebook::pid, {"Ablage", "Notes"}), PressResult::notFound)
        << "an identifier of the user's content";
    EXPECT_EQ(MenuTree::press(other, notebook::pid, {"Ablage", "Elsewhere"}),
              PressResult::notFound);
    EXPECT_EQ(MenuTree::press(other, notebook::pid, {"Develop", "Empty Caches"}),
              PressResult::pressed)
        << "a curated exception";
}

TEST_F(MenuTreePress, ContextPressUsesTheMatchersChoice) {
    // pressContext needs a loop because it scans first. The matcher is offered all 35 notebook
    // items, and a nullopt choice gives notFound.
    ManualLoop loop;
    ContextAction bold{.kind = ContextAction::Kind::bold};
    std::vector<MenuItemInfo> offered;
    auto match = [&](const ContextAction& action,
                     const std::vector<MenuItemInfo>& items) -> std::optional<MenuItemInfo> {
        offered = items;
        if (action.kind != ContextAction::Kind::bold) {
            return std::nullopt;
        }
        return *find(items, "Bold");
    };
    EXPECT_EQ(MenuTree::pressContext(source, notebook::pid, bold, loop, match),
              PressResult::pressed);
    EXPECT_EQ(offered.size(), 35u);
    EXPECT_EQ(source.presses(), (std::vector<std::string>{"Bold"}));
    EXPECT_EQ(
        MenuTree::pressContext(source, notebook::pid,
                               ContextAction{.kind = ContextAction::Kind::italic}, loop, match),
        PressResult::notFound);

    // An item whose path no longer leads to it is not pressed.
    auto stale = [](const ContextAction&, const std::vector<MenuItemInfo>& items) {
        MenuItemInfo item = *find(items, "Bold");
        item.menuIndex = 4;
        return std::optional<MenuItemInfo>(item);
    };
    EXPECT_EQ(MenuTree::pressContext(source, notebook::pid, bold, loop, stale),
              PressResult::notFound);
    // The matcher's choice is pressed without re-checking the action, so a disabled choice reports
    // disabled.
    auto disabled = [](const ContextAction&, const std::vector<MenuItemInfo>& items) {
        return std::optional<MenuItemInfo>(*find(items, "Actual Size"));
    };
    EXPECT_EQ(MenuTree::pressContext(source, notebook::pid, bold, loop, disabled),
              PressResult::disabled);
    source.setTrusted(false);
    EXPECT_EQ(MenuTree::pressContext(source, notebook::pid, bold, loop, match),
              PressResult::failed);
}

}  // namespace
}  // namespace vz
