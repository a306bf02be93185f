#include <gtest/gtest.h>

#include "app/ModalWindowGuard.hpp"
#include "core/accessibility/LiveAXSource.hpp"
#include "core/accessibility/MenuTree.hpp"
#include "core/accessibility/TreeMenuReader.hpp"
#include "core/base/ManualLoop.hpp"
#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/AtspiTrustWatch.hpp"
#include "unit/FakeAtspiBus.hpp"

namespace vz {
namespace {

using test::FakeAppBuilder;
using test::FakeAtspiBus;
using test::FakeObject;
using Toolkit = FakeAppBuilder::Toolkit;

constexpr std::int32_t editorPid = 4100;
constexpr std::int32_t ownPid = 77;
const std::string editorBus = ":1.12";

std::uint64_t bits(std::initializer_list<int> states) {
    std::uint64_t out = 0;
    for (int state : states) {
        out |= 1ULL << state;
    }
    return out;
}

// Paths of a few objects of the editor.
struct EditorPaths {
    std::string file, view, open, save, recent, frame, bar;
};

// The same menus in either toolkit's shape, with each toolkit's spelling of its key bindings.
FakeAtspiBus::App editor(Toolkit toolkit, EditorPaths& paths) {
    FakeAppBuilder app(toolkit, "editor");
    const bool gtk = toolkit == Toolkit::gtk;
    auto keys = [&](const char* gtkBinding, const char* qtBinding) {
        return std::string(gtk ? gtkBinding : qtBinding);
    };
    paths.frame = app.frame();
    paths.bar = app.bar();
    paths.file = app.menu("File");
    app.item(paths.file, "New", keys("n;<Alt>f:n;<Primary>n", "Ctrl+N"));
    paths.open = app.item(paths.file, "Open…", keys("o;<Alt>f:o;<Primary>o", "Ctrl+O"));
    app.separator(paths.file);
    app.separator(paths.file);
    paths.recent = app.submenu(paths.file, "Recent");
    app.item(paths.recent, "Notes.txt");
    app.separator(paths.file);
    const std::string exportMenu = app.submenu(paths.file, "Export");
    app.item(exportMenu, "PDF", keys("p;<Alt>f:e:p;<Primary><Shift>e", "Ctrl+Shift+E"));
    const std::string image = app.submenu(exportMenu, "Image");
    app.item(image, "PNG");
    const std::string deep = app.submenu(image, "Deep");
    app.item(deep, "TIFF");
    paths.save = app.item(paths.file, "Save", keys("s;<Alt>f:s;<Primary>s", "Ctrl+S"),
                          {.states = bits({atspi::stateVisible})});
    paths.view = app.menu("View");
    app.item(paths.view, "Show Sidebar", keys("b;<Alt>v:b;<Primary><Alt>s", "Ctrl+Alt+S"),
             {.states = bits({atspi::stateEnabled, atspi::stateChecked, atspi::stateVisible})});
    app.item(paths.view, "Zoom In", keys("z;<Alt>v:z;<Primary>plus", "Ctrl++"));
    app.item(paths.view, "Full Screen", keys("f;<Alt>v:f;F11", "F11"));
    app.item(paths.view, "Move Line Up", keys("u;<Alt>v:u;<Alt>Up", "Alt+Up"));
    FakeAtspiBus::App built = app.build(editorPid);
    if (!gtk) {
        // Qt marks no item of a closed menu visible.
        for (auto& [path, object] : built.objects) {
            if (object.role != atspi::roleMenuBar && object.role != atspi::roleFrame) {
                object.states &= ~bits({atspi::stateVisible});
            }
        }
    }
    return built;
}

struct Record {
    std::vector<std::string> path;
    bool enabled;
    std::optional<std::string> cmdChar;
    int modifiers;
    std::optional<int> glyph;
    int menuIndex;
    int section;
    bool inLastSection;
    bool hasMark;

    bool operator==(const Record&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Record& r) {
    for (const auto& part : r.path) {
        out << part << " > ";
    }
    return out << (r.enabled ? "enabled" : "disabled") << " char=" << r.cmdChar.value_or("-")
               << " mods=" << r.modifiers << " glyph=" << r.glyph.value_or(-1)
               << " menu=" << r.menuIndex << " section=" << r.section
               << (r.inLastSection ? " last" : "") << (r.hasMark ? " marked" : "");
}

std::vector<Record> records(const std::vector<MenuItemInfo>& items) {
    std::vector<Record> out;
    for (const MenuItemInfo& item : items) {
        out.push_back({item.path, item.enabled, item.cmdChar, item.modifiers, item.cmdGlyph,
                       item.menuIndex, item.section.value_or(-1), item.inLastSection,
                       item.hasMark});
    }
    return out;
}

class AtspiAccessibilityTest : public ::testing::TestWithParam<Toolkit> {
  protected:
    std::shared_ptr<FakeAtspiBus> bus = std::make_shared<FakeAtspiBus>();
    ManualLoop clock;
    EditorPaths paths;

    void SetUp() override { bus->apps[editorBus] = editor(GetParam(), paths); }

    FakeObject& object(const std::string& path) { return bus->apps[editorBus].objects[path]; }

    std::shared_ptr<AtspiAccessibility> accessibility(AtspiAccessibility::Limits limits = {}) {
        return std::make_shared<AtspiAccessibility>(bus, nullptr, limits);
    }

    std::optional<std::vector<MenuItemInfo>> scan(const std::shared_ptr<AtspiAccessibility>& ax,
                                                  std::int32_t pid = editorPid) {
        LiveAXSource source(ax, ownPid, MenuTree::timeout);
        return MenuTree::scan(source, pid, clock);
    }

    PressResult press(const std::shared_ptr<AtspiAccessibility>& ax,
                      const std::vector<std::string>& path) {
        LiveAXSource source(ax, ownPid, MenuTree::timeout);
        return MenuTree::press(source, editorPid, path);
    }
};

const std::vector<Record> editorRecords = {
    {{"File", "New"}, true, "N", 0, {}, 2, 0, false, false},
    {{"File", "Open…"}, true, "O", 0, {}, 2, 0, false, false},
    {{"File", "Recent", "Notes.txt"}, true, {}, 0, {}, 2, 0, true, false},
    {{"File", "Export", "PDF"}, true, "E", 1, {}, 2, 0, true, false},
    {{"File", "Export", "Image", "PNG"}, true, {}, 0, {}, 2, 0, true, false},
    {{"File", "Save"}, false, "S", 0, {}, 2, 2, true, false},
    {{"View", "Show Sidebar"}, true, "S", 2, {}, 3, 0, true, true},
    {{"View", "Zoom In"}, true, "+", 0, {}, 3, 0, true, false},
    {{"View", "Full Screen"}, true, {}, 8, 121, 3, 0, true, false},
    {{"View", "Move Line Up"}, true, {}, 10, 104, 3, 0, true, false},
};

TEST_P(AtspiAccessibilityTest, ScanReadsTheMenusInTheHomePlatformsShape) {
    auto items = scan(accessibility());
    ASSERT_TRUE(items);
    EXPECT_EQ(records(*items), editorRecords);
    // The app's menus follow the system menu and the app's own: the readable-language test
    // skips those two, and the menu bar reads as English.
    EXPECT_FALSE(items->front().unreadableLanguage.has_value());
}

// Items that hold a state, marked or not: GTK gives check and radio items their own roles, Qt
// says its items can be checked; and a checked item of either, whatever its role, as Qt 6.4 gives
// its checked items no checkable state.
TEST_P(AtspiAccessibilityTest, CheckAndRadioItemsAreReadAsHoldingAState) {
    const bool gtk = GetParam() == Toolkit::gtk;
    {
        // Show Sidebar is a plain menu item that is checked, and says no more.
        auto items = scan(accessibility());
        ASSERT_TRUE(items);
        std::vector<std::string> holding;
        for (const MenuItemInfo& item : *items) {
            if (item.holdsState) {
                holding.push_back(item.title);
            }
        }
        EXPECT_EQ(holding, std::vector<std::string>{"Show Sidebar"});
    }
    for (auto& [path, o] : bus->apps[editorBus].objects) {
        if (o.name == "Show Sidebar" && gtk) {
            o.role = atspi::roleCheckMenuItem;
        } else if (o.name == "Show Sidebar") {
            o.states |= bits({atspi::stateCheckable});
        } else if (o.name == "Full Screen" && gtk) {
            o.role = atspi::roleRadioMenuItem;
        }
    }
    auto items = scan(accessibility());
    ASSERT_TRUE(items);
    std::vector<std::string> holding;
    for (const MenuItemInfo& item : *items) {
        if (item.holdsState) {
            holding.push_back(item.title);
        }
    }
    const std::vector<std::string> expected =
        gtk ? std::vector<std::string>{"Show Sidebar", "Full Screen"}
            : std::vector<std::string>{"Show Sidebar"};
    EXPECT_EQ(holding, expected);
}

TEST_P(AtspiAccessibilityTest, TheMenuBarStartsWithTheSystemAndApplicationMenus) {
    auto running = std::make_shared<AtspiAccessibility>(bus, nullptr);
    LiveAXSource source(running, ownPid, MenuTree::timeout);
    auto bar = source.menuBar(editorPid);
    ASSERT_TRUE(bar);
    std::vector<std::string> titles;
    for (const AXUIElement& top : source.children(*bar)) {
        titles.push_back(source.menuTitle(top));
        EXPECT_EQ(source.string(top, "AXRole"), "AXMenuBarItem");
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"", "editor", "File", "View"}));
    EXPECT_EQ(source.string(source.application(editorPid), "AXTitle"), "editor");
}

TEST_P(AtspiAccessibilityTest, MenusAreReadOneLevelPerRoundTripWhateverTheirSize) {
    // Reading costs round trips per menu level, not per item.
    auto countBatches = [&](int items) {
        auto fresh = std::make_shared<FakeAtspiBus>();
        FakeAppBuilder app(GetParam(), "big");
        for (int m = 0; m < 5; ++m) {
            const std::string menu = app.menu("Menu " + std::to_string(m));
            for (int i = 0; i < items; ++i) {
                app.item(menu, "Item " + std::to_string(i),
                         GetParam() == Toolkit::gtk ? "i;;<Primary>i" : "Ctrl+I");
            }
        }
        fresh->apps[editorBus] = app.build(editorPid);
        auto ax = std::make_shared<AtspiAccessibility>(fresh, nullptr);
        LiveAXSource source(ax, ownPid, MenuTree::timeout);
        auto scanned = MenuTree::scan(source, editorPid, clock);
        EXPECT_EQ(scanned ? scanned->size() : 0U, static_cast<std::size_t>(5 * items));
        // Key bindings are asked of commands only.
        EXPECT_EQ(fresh->callsByKind[AtspiCall::Kind::keyBinding], 5 * items);
        return fresh->batches;
    };
    const int small = countBatches(10);
    EXPECT_EQ(countBatches(200), small);
    EXPECT_LE(small, 40);
}

TEST_P(AtspiAccessibilityTest, ReadingPastTheReadAheadBudgetStillGivesEveryRecord) {
    auto items = scan(accessibility({.readAheadElements = 12}));
    ASSERT_TRUE(items);
    EXPECT_EQ(records(*items), editorRecords);
}

TEST_P(AtspiAccessibilityTest, PressPerformsTheItemsDefaultActionWithItsOutcome) {
    auto ax = accessibility();
    EXPECT_EQ(press(ax, {"File", "Open…"}), PressResult::pressed);
    EXPECT_EQ(bus->actions, std::vector<std::string>{paths.open});

    // A disabled command is not pressed.
    EXPECT_EQ(press(ax, {"File", "Save"}), PressResult::disabled);
    EXPECT_EQ(bus->actions.size(), 1U);

    // An app that does not answer in time may still act: unconfirmed.
    object(paths.open).actionTimesOut = true;
    EXPECT_EQ(press(ax, {"File", "Open…"}), PressResult::unconfirmed);
    // An app that refuses: failed.
    object(paths.open).actionTimesOut = false;
    object(paths.open).acceptsAction = false;
    EXPECT_EQ(press(ax, {"File", "Open…"}), PressResult::failed);

    // An item that has gone from its menu is not found; a submenu is never pressed.
    std::erase(object(paths.file).children, paths.open);
    EXPECT_EQ(press(ax, {"File", "Open…"}), PressResult::notFound);
    EXPECT_EQ(press(ax, {"File", "Recent"}), PressResult::notFound);
}

// An app may make a menu anew between the walk that found an item and the press (LibreOffice
// does whenever a submenu opens): the press reaches the item of that title as the menu is now,
// and nothing at all when the menu no longer holds it.
TEST_P(AtspiAccessibilityTest, APressReachesTheItemAsTheMenuIsNowOrNothing) {
    struct Case {
        const char* name;
        // What became of the object read for Open…, and whether the menu still holds an Open….
        bool objectGone;
        bool renamed;
        bool menuHoldsIt;
        bool pressed;
    };
    const Case cases[] = {
        {"the menu was made anew", true, false, true, true},
        {"the object now stands for another item", false, true, false, false},
        {"the item has gone", true, false, false, false},
        {"nothing changed", false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        bus->actions.clear();
        auto ax = accessibility();
        LiveAXSource source(ax, ownPid, MenuTree::timeout);
        auto bar = source.menuBar(editorPid);
        ASSERT_TRUE(bar);
        auto file = source.firstChild(source.children(*bar).at(2));
        ASSERT_TRUE(file);
        const AXUIElement open = source.children(*file).at(1);
        ASSERT_EQ(source.title(open), "Open…");

        auto& fileMenu = object(paths.file).children;
        const auto at = std::find(fileMenu.begin(), fileMenu.end(), paths.open);
        std::string now = paths.open;
        if (c.objectGone) {
            FakeObject moved = object(paths.open);
            bus->apps[editorBus].objects.erase(paths.open);
            now = paths.open + "/anew";
            if (c.menuHoldsIt) {
                *at = now;
                bus->apps[editorBus].objects[now] = moved;
            } else {
                fileMenu.erase(at);
            }
        } else if (c.renamed) {
            object(paths.open).name = "Open Location…";
        }
        EXPECT_EQ(source.pressOutcome(open),
                  c.pressed ? AXPressOutcome::accepted : AXPressOutcome::refused);
        EXPECT_EQ(bus->actions,
                  c.pressed ? std::vector<std::string>{now} : std::vector<std::string>{});
    }
}

// An app whose menu bar keeps the keyboard after a press, or that leaves open the submenu the
// pressed item sits in, has its menus closed one level per Escape until the focus is out of them;
// one whose focus goes back where it was, or that does not say where its focus is, is left alone.
TEST_P(AtspiAccessibilityTest, MenusAPressLeftHoldingTheKeyboardAreClosed) {
    enum class Left { document, bar, submenu };
    struct Case {
        const char* name;
        bool answersFocus;
        Left left;
        bool opensDialog;
        int closes;
    };
    const Case cases[] = {
        {"the bar keeps the keyboard", true, Left::bar, false, 1},
        // Each Escape closes one level: the submenu, its menu, then the bar lets go.
        {"a submenu was left open", true, Left::submenu, false, 3},
        {"the focus stays in the document", true, Left::document, false, 0},
        {"the app does not say", false, Left::bar, false, 0},
        // Escape would close the dialog the command opened.
        {"a dialog opened", true, Left::bar, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        bus->apps[editorBus].answersFocus = c.answersFocus;
        object(paths.frame).states |= bits({atspi::stateFocused, atspi::stateActive});
        // Where the focus goes, from the press on: each Escape moves it one step along.
        std::vector<std::string> focus{paths.frame};
        if (c.left == Left::bar) {
            focus = {paths.bar, paths.frame};
        } else if (c.left == Left::submenu) {
            focus = {paths.recent, paths.file, paths.bar, paths.frame};
        }
        std::size_t step = 0;
        auto focusOn = [&](FakeAtspiBus& fake, const std::string& path) {
            for (auto& [p, o] : fake.apps[editorBus].objects) {
                o.states &= ~bits({atspi::stateFocused});
            }
            fake.object(editorBus, path)->states |= bits({atspi::stateFocused});
        };
        bus->afterAction = [&](FakeAtspiBus& fake, const std::string& app, const std::string&) {
            focusOn(fake, focus[0]);
            if (c.opensDialog) {
                fake.object(app, paths.frame)->states &= ~bits({atspi::stateActive});
                auto& objects = fake.apps[app].objects;
                objects["/dialog"] =
                    FakeObject{.role = atspi::roleFrame, .states = bits({atspi::stateActive})};
                objects[atspi::rootPath].children.push_back("/dialog");
            }
        };
        auto ax = accessibility();
        int closes = 0;
        ax->setMenuCloser(
            [&](std::int32_t pid) {
                EXPECT_EQ(pid, editorPid);
                ++closes;
                step = std::min(step + 1, focus.size() - 1);
                focusOn(*bus, focus[step]);
            },
            {.checks = 8, .interval = std::chrono::milliseconds(0)});
        EXPECT_EQ(press(ax, {"File", "Open…"}), PressResult::pressed);
        ax->waitForMenusSettled();
        EXPECT_EQ(closes, c.closes);
    }
}

// An app that opens the menus down to an item to run it and makes that menu's items anew as it
// opens: the object pressed goes before it runs, and the menus stay open in popups of their own.
// The item as it is now is pressed once more, which runs it; with no such item nothing more is
// pressed and the menus are closed.
TEST_P(AtspiAccessibilityTest, AnItemMadeAnewAsItsMenuOpenedIsPressedAgainAsItIsNow) {
    struct Case {
        const char* name;
        bool itemStays;
        std::vector<std::string> pressed;
    };
    const std::string fresh = "/open-anew";
    const Case cases[] = {
        {"the item is there anew", true, {paths.open, fresh}},
        {"the item is gone", false, {paths.open}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        bus->actions.clear();
        bus->apps[editorBus].answersFocus = true;
        object(paths.frame).states |= bits({atspi::stateFocused, atspi::stateActive});
        std::string menu;
        for (const auto& [path, o] : bus->apps[editorBus].objects) {
            if (std::find(o.children.begin(), o.children.end(), paths.open) != o.children.end()) {
                menu = path;
            }
        }
        auto focusOn = [&](FakeAtspiBus& fake, const std::string& path) {
            for (auto& [p, o] : fake.apps[editorBus].objects) {
                o.states &= ~bits({atspi::stateFocused});
            }
            fake.object(editorBus, path)->states |= bits({atspi::stateFocused});
        };
        auto& root = object(atspi::rootPath).children;
        bus->afterAction = [&](FakeAtspiBus& fake, const std::string&, const std::string& path) {
            if (path == paths.open) {
                FakeObject anew = object(paths.open);
                object(paths.open).vanished = true;
                std::erase(object(menu).children, paths.open);
                if (c.itemStays) {
                    object(fresh) = anew;
                    object(menu).children.push_back(fresh);
                }
                object("/popup") = FakeObject{.role = atspi::roleWindow};
                root.push_back("/popup");
                focusOn(fake, paths.file);
            } else {
                std::erase(root, "/popup");
                focusOn(fake, paths.bar);
            }
        };
        auto ax = accessibility();
        int closes = 0;
        ax->setMenuCloser(
            [&](std::int32_t) {
                ++closes;
                std::erase(root, "/popup");
                focusOn(*bus, paths.frame);
            },
            {.checks = 8, .interval = std::chrono::milliseconds(0)});
        EXPECT_EQ(press(ax, {"File", "Open…"}), PressResult::pressed);
        ax->waitForMenusSettled();
        EXPECT_EQ(bus->actions, c.pressed);
        EXPECT_EQ(closes, 1);
    }
}

TEST_P(AtspiAccessibilityTest, AMenuThatDoesNotAnswerLeavesOutOnlyItsItems) {
    object(paths.recent).childrenTimeOut = true;
    auto items = scan(accessibility());
    ASSERT_TRUE(items);
    auto expected = editorRecords;
    std::erase_if(expected, [](const Record& r) { return r.path[1] == "Recent"; });
    // The entry itself still counts for sections: Save stays in the last section.
    EXPECT_EQ(records(*items), expected);
}

INSTANTIATE_TEST_SUITE_P(Toolkits, AtspiAccessibilityTest,
                         ::testing::Values(Toolkit::gtk, Toolkit::qt), [](const auto& info) {
                             return info.param == Toolkit::gtk ? "Gtk" : "Qt";
                         });

// GTK marks its items' visibility even in closed menus: items it hides are left out.
TEST_P(AtspiAccessibilityTest, TitlesOfAnyLengthAreKeptNoLongerThanAnyMenuNeeds) {
    // Twelve commands of 100 KB each, half of them cut inside a two-byte character.
    std::string accents;
    for (std::size_t n = 0; n < 100 * 1024 / 2; ++n) {
        accents += "é";
    }
    for (int i = 0; i < 12; ++i) {
        const std::string path = paths.view + "/long" + std::to_string(i);
        object(paths.view).children.push_back(path);
        object(path) = FakeObject{
            .role = atspi::roleMenuItem,
            .name = std::to_string(i) + std::string(static_cast<std::size_t>(i % 2), 'x') + accents,
            .states = bits({atspi::stateEnabled, atspi::stateVisible})};
    }
    auto ax = accessibility();
    const auto items = scan(ax);
    ASSERT_TRUE(items);
    std::vector<std::string> titles;
    for (const auto& item : *items) {
        if (item.path.front() == "View" && item.path.back().size() > 20) {
            titles.push_back(item.path.back());
        }
    }
    ASSERT_EQ(titles.size(), 12u);
    for (const auto& title : titles) {
        EXPECT_LE(title.size(), AtspiAccessibility::maxTextBytes);
        EXPECT_GE(title.size(), AtspiAccessibility::maxTextBytes - 1);
        EXPECT_EQ(title.back(), '\xa9') << "cut at the start of a character";
    }
    // A command is still found by the title it was read with.
    EXPECT_EQ(press(ax, {"View", titles[3]}), PressResult::pressed);
    EXPECT_EQ(bus->actions.back(), paths.view + "/long3");
}

TEST(AtspiAccessibility, ItemsTheToolkitReportsHiddenAreLeftOut) {
    auto bus = std::make_shared<FakeAtspiBus>();
    FakeAppBuilder app(Toolkit::gtk, "editor");
    const std::string file = app.menu("File");
    app.item(file, "New");
    app.item(file, "Revert", "", {.states = bits({atspi::stateEnabled})});
    app.add(file, {.role = atspi::roleTearoffMenuItem, .name = "Tear Off"});
    // A nameless item takes its title from its description.
    app.item(file, "", "", {.description = "Bold"});
    bus->apps[editorBus] = app.build(editorPid);
    auto ax = std::make_shared<AtspiAccessibility>(bus, nullptr);
    LiveAXSource source(ax, ownPid, MenuTree::timeout);
    ManualLoop clock;
    auto items = MenuTree::scan(source, editorPid, clock);
    ASSERT_TRUE(items);
    std::vector<std::string> titles;
    for (const auto& item : *items) {
        titles.push_back(item.title);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"New", "Bold"}));
    // Descriptions are asked only of the nameless.
    EXPECT_EQ(bus->callsByKind[AtspiCall::Kind::description], 1);
}

TEST(AtspiAccessibility, AnAppWithoutAMenuBarOrNotOnTheBusHasNone) {
    auto bus = std::make_shared<FakeAtspiBus>();
    FakeAtspiBus::App bare{editorPid, {}};
    bare.objects[atspi::rootPath] = FakeObject{.role = 75, .name = "bare", .children = {"/w"}};
    bare.objects["/w"] = FakeObject{.role = atspi::roleFrame, .name = "Window"};
    bus->apps[editorBus] = bare;
    auto ax = std::make_shared<AtspiAccessibility>(bus, nullptr);
    LiveAXSource source(ax, ownPid, MenuTree::timeout);
    ManualLoop clock;
    EXPECT_FALSE(MenuTree::scan(source, editorPid, clock));
    EXPECT_FALSE(MenuTree::scan(source, editorPid + 1, clock));
    EXPECT_EQ(MenuTree::press(source, editorPid + 1, {"File", "New"}), PressResult::failed);
    // Its window is still read.
    auto windows = source.elements(source.application(editorPid), "AXWindows");
    ASSERT_TRUE(windows);
    ASSERT_EQ(windows->size(), 1U);
    EXPECT_EQ(source.title(windows->front()), "Window");
}

TEST(AtspiAccessibility, TheActiveWindowsMenuBarIsRead) {
    auto bus = std::make_shared<FakeAtspiBus>();
    FakeAppBuilder app(Toolkit::qt, "editor");
    app.item(app.menu("First"), "One");
    FakeAtspiBus::App built = app.build(editorPid);
    // A second window, active, with a menu bar of its own.
    built.objects[atspi::rootPath].children.push_back("/second");
    built.objects["/second"] = FakeObject{
        .role = atspi::roleFrame, .states = bits({atspi::stateActive}), .children = {"/bar2"}};
    built.objects["/bar2"] = FakeObject{.role = atspi::roleMenuBar, .children = {"/m2"}};
    built.objects["/m2"] =
        FakeObject{.role = atspi::roleMenu, .name = "Second", .children = {"/i2"}};
    built.objects["/i2"] = FakeObject{.name = "Two"};
    bus->apps[editorBus] = built;
    auto ax = std::make_shared<AtspiAccessibility>(bus, nullptr);
    LiveAXSource source(ax, ownPid, MenuTree::timeout);
    ManualLoop clock;
    auto items = MenuTree::scan(source, editorPid, clock);
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 1U);
    EXPECT_EQ(items->front().path, (std::vector<std::string>{"Second", "Two"}));
}

// An app may list its menus twice: the bar it draws, and a copy with no room on the screen that
// the walk finds first (LibreOffice's own, beside the GTK one it draws; a press of the copy leaves
// the copy holding the keyboard). The menus are read from the copy; a press goes to the item of
// the same titles on the drawn bar, when there is one and it reads enabled.
TEST(AtspiAccessibility, APressGoesToTheMenuBarAPersonClicks) {
    const AtspiBox none{0, 20, 1280, 0};
    const AtspiBox drawn{0, 20, 1256, 25};
    const std::uint64_t enabled =
        bits({atspi::stateEnabled, atspi::stateVisible, atspi::stateShowing});
    struct Case {
        const char* name;
        std::optional<AtspiBox> readBar;
        std::uint64_t drawnBarStates;
        std::uint64_t drawnPdfStates;
        bool drawnHasPdf;
        bool pressesDrawn;
    };
    const Case cases[] = {
        {"the copy has no room: the drawn bar's item", none, enabled, enabled, true, true},
        {"the bar read is drawn", drawn, enabled, enabled, true, false},
        {"the bar read does not say where it is", std::nullopt, enabled, enabled, true, false},
        {"the drawn item reads disabled", none, enabled, bits({atspi::stateVisible}), true, false},
        {"the other bar is not showing", none, bits({atspi::stateEnabled}), enabled, true, false},
        {"the drawn bar lacks the item", none, enabled, enabled, false, false},
    };
    for (const Case& c : cases) {
        for (const Toolkit toolkit : {Toolkit::gtk, Toolkit::qt}) {
            SCOPED_TRACE(std::string(c.name) + (toolkit == Toolkit::gtk ? " (GTK)" : " (Qt)"));
            auto bus = std::make_shared<FakeAtspiBus>();
            FakeAppBuilder app(toolkit, "writer");
            const std::string file = app.menu("File");
            const std::string exportMenu = app.submenu(file, "Export");
            const std::string readPdf = app.item(exportMenu, "PDF");
            // The drawn bar, deeper in the same window, in GTK's shape.
            const std::string pane = app.add(app.frame(), {.role = atspi::roleScrollPane});
            const std::string viewport = app.add(pane, {.role = atspi::roleViewport});
            const std::string drawnBar =
                app.add(viewport,
                        {.role = atspi::roleMenuBar, .states = c.drawnBarStates, .extents = drawn});
            const std::string drawnFile =
                app.add(drawnBar, {.role = atspi::roleMenu, .name = "File"});
            const std::string drawnExport =
                app.add(drawnFile, {.role = atspi::roleMenu, .name = "Export"});
            app.add(drawnExport, {.name = "EPUB", .states = c.drawnPdfStates});
            const std::string drawnPdf =
                c.drawnHasPdf ? app.add(drawnExport, {.name = "PDF", .states = c.drawnPdfStates})
                              : std::string();
            FakeAtspiBus::App built = app.build(editorPid);
            built.objects[app.bar()].extents = c.readBar;
            bus->apps[editorBus] = built;
            auto ax = std::make_shared<AtspiAccessibility>(bus, nullptr);
            LiveAXSource source(ax, ownPid, MenuTree::timeout);
            ManualLoop clock;
            // The menus are the copy's.
            const auto items = MenuTree::scan(source, editorPid, clock);
            ASSERT_TRUE(items);
            ASSERT_EQ(items->size(), 1U);
            EXPECT_EQ(items->front().path, (std::vector<std::string>{"File", "Export", "PDF"}));
            EXPECT_EQ(MenuTree::press(source, editorPid, {"File", "Export", "PDF"}),
                      PressResult::pressed);
            EXPECT_EQ(bus->actions, std::vector<std::string>{c.pressesDrawn ? drawnPdf : readPdf});
        }
    }
}

// A modal window takes every input meant for its app's other windows: a person cannot reach the
// app's menus until it is closed, and neither can a press, through the bus or through the
// program's reader, whose press says the command is not available right now. The menus are still
// read as the app has them, so the rows stay. GTK and LibreOffice mark the window modal on the
// bus; for Qt, which does not, the window system is asked.
TEST(AtspiAccessibility, NothingIsPressedInAnAppWithAModalWindow) {
    const std::uint64_t modal = bits({atspi::stateEnabled, atspi::stateVisible, atspi::stateShowing,
                                      atspi::stateModal, atspi::stateActive});
    struct Case {
        const char* name;
        Toolkit toolkit;
        std::optional<std::uint64_t> dialog;            // a second window's states
        std::optional<std::int32_t> windowSystemModal;  // the process it says shows one
        bool blocked;
    };
    const Case cases[] = {
        {"a modal dialog on screen", Toolkit::gtk, modal, std::nullopt, true},
        {"a modal dialog not shown", Toolkit::gtk,
         modal & ~bits({atspi::stateShowing, atspi::stateActive}), std::nullopt, false},
        {"a dialog that is not modal", Toolkit::gtk, modal & ~bits({atspi::stateModal}),
         std::nullopt, false},
        {"the window system's modal window", Toolkit::qt, modal & ~bits({atspi::stateModal}),
         editorPid, true},
        {"another app's modal window", Toolkit::qt, modal & ~bits({atspi::stateModal}),
         editorPid + 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bus = std::make_shared<FakeAtspiBus>();
        EditorPaths paths;
        FakeAtspiBus::App built = editor(c.toolkit, paths);
        if (c.dialog) {
            built.objects[atspi::rootPath].children.push_back("/dialog");
            built.objects["/dialog"] =
                FakeObject{.role = atspi::roleDialog, .name = "Save As", .states = *c.dialog};
        }
        bus->apps[editorBus] = built;
        auto ax = std::make_shared<AtspiAccessibility>(bus, nullptr);
        if (c.windowSystemModal) {
            ax->setModalWindows(
                [pid = *c.windowSystemModal](std::int32_t app) { return app == pid; });
        }
        EXPECT_EQ(ax->showsModalWindow(editorPid, MenuTree::timeout), c.blocked);

        // The bus refuses the press itself.
        LiveAXSource source(ax, ownPid, MenuTree::timeout);
        EXPECT_EQ(MenuTree::press(source, editorPid, {"File", "Open…"}),
                  c.blocked ? PressResult::failed : PressResult::pressed);
        EXPECT_EQ(bus->actions.size(), c.blocked ? 0U : 1U);

        // The program's reader answers disabled, and reads the menus as they are.
        ManualLoop loop;
        ModalWindowGuard reader(
            std::make_shared<TreeMenuReader<LiveAXSource>>(source, loop, loop),
            [ax](std::int32_t pid) { return ax->showsModalWindow(pid, MenuTree::timeout); }, loop);
        std::optional<PressResult> pressed;
        reader.press(editorPid, {"File", "Open…"}, [&](PressResult r) { pressed = r; });
        while (!pressed && loop.waitForPosted()) {
        }
        EXPECT_EQ(pressed, c.blocked ? PressResult::disabled : PressResult::pressed);
        EXPECT_EQ(bus->actions.size(), c.blocked ? 0U : 2U);
        std::optional<std::optional<std::vector<MenuItemInfo>>> scanned;
        reader.scan(editorPid, [&](auto items) { scanned = std::move(items); });
        while (!scanned && loop.waitForPosted()) {
        }
        ASSERT_TRUE(scanned && *scanned);
        ASSERT_FALSE((*scanned)->empty());
        EXPECT_TRUE((*scanned)->front().enabled);
    }
}

TEST(AtspiAccessibility, TrustIsAReachableBusWithAccessibilityOn) {
    auto bus = std::make_shared<FakeAtspiBus>();
    AtspiAccessibility ax(bus);
    EXPECT_TRUE(ax.isProcessTrusted());

    bus->enabled = false;
    EXPECT_FALSE(ax.isProcessTrusted());
    EXPECT_FALSE(ax.isProcessTrustedWithOptions(false));
    EXPECT_FALSE(bus->enabled.value());
    EXPECT_FALSE(ax.lastPromptNotice());

    // The prompt switches the session's accessibility on and says so.
    EXPECT_TRUE(ax.isProcessTrustedWithOptions(true));
    EXPECT_TRUE(bus->enabled.value());
    EXPECT_NE(ax.lastPromptNotice().value_or("").find("turned on"), std::string::npos);

    bus->enabled = false;
    bus->enableWorks = false;
    EXPECT_FALSE(ax.isProcessTrustedWithOptions(true));
    EXPECT_NE(ax.lastPromptNotice().value_or("").find("could not turn on"), std::string::npos);

    bus->reachable = false;
    bus->enabled = true;
    EXPECT_FALSE(ax.isProcessTrusted());
    EXPECT_FALSE(ax.isProcessTrustedWithOptions(true));
    EXPECT_NE(ax.lastPromptNotice().value_or("").find("cannot reach"), std::string::npos);
    // Nothing is read from a bus that cannot be reached.
    AXUIElement app = ax.createApplication(editorPid);
    EXPECT_EQ(ax.copyAttributeValue(app, "AXMenuBar").error(), AXError::apiDisabled);
}

TEST(AtspiAccessibility, ElementsOfSnapshotsNoLongerKeptAreInvalid) {
    auto bus = std::make_shared<FakeAtspiBus>();
    AtspiAccessibility ax(bus, nullptr, {.keptSnapshots = 2});
    AXUIElement first = ax.createApplication(editorPid);
    EXPECT_EQ(ax.getPid(first).value(), editorPid);
    ax.createApplication(editorPid);
    ax.createApplication(editorPid);
    EXPECT_EQ(ax.getPid(first).error(), AXError::invalidUIElement);
    EXPECT_EQ(axCode(ax.performAction(first, "AXPress")), AXError::invalidUIElement);
    EXPECT_EQ(ax.getPid(AXUIElement()).error(), AXError::illegalArgument);
}

// A watch whose switch the test answers.
class AnsweredTrustWatch final : public AtspiTrustWatch {
  public:
    std::vector<std::function<void(Enabling)>> asked;

    Status status() const override { return {.known = true, .busOffered = true}; }
    void setObserver(Observer) override {}
    void enable(std::function<void(Enabling)> done) override { asked.push_back(std::move(done)); }
};

// Two askings before the desktop has answered (the welcome window's button asks, then opens the
// settings, which asks again) switch the support on once, and say so once.
TEST(AtspiAccessibility, AskingAgainWhileTheSwitchIsPendingSwitchesOnce) {
    auto ax = std::make_shared<AtspiAccessibility>(std::make_shared<FakeAtspiBus>(), nullptr);
    auto watch = std::make_shared<AnsweredTrustWatch>();
    ax->watchTrust(watch);
    EXPECT_FALSE(ax->isProcessTrustedWithOptions(true));
    EXPECT_FALSE(ax->isProcessTrustedWithOptions(true));
    ASSERT_EQ(watch->asked.size(), 1u);
    watch->asked[0](AtspiTrustWatch::Enabling::refused);
    ASSERT_TRUE(ax->lastPromptNotice());
    EXPECT_NE(ax->lastPromptNotice()->find("could not turn on"), std::string::npos);
    // Answered, a new asking asks the desktop again.
    EXPECT_FALSE(ax->isProcessTrustedWithOptions(true));
    EXPECT_EQ(watch->asked.size(), 2u);
}

}  // namespace
}  // namespace vz
