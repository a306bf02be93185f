/*
 * Tests how the strip adds buttons for what is selected in the front app, drawn from that app's
 * menu items. candidates maps a StripContext and the items to actions, label names each action,
 * match finds the menu item a button presses, and button builds the StripButton. row merges
 * context buttons with pins and preset slots. pressIfUnchanged probes the context again and
 * presses only when it still holds. contextItem builds fake menu entries, and textApp is a shared
 * menu set with both plain and context commands.
 */
#include "core/strip/ContextActions.hpp"

#include <gtest/gtest.h>

#include "core/accessibility/MenuPicker.hpp"
#include "tests/support/StripButtons.hpp"

namespace vz {
namespace {

using ContextKind = ContextAction::Kind;
using Path = std::vector<std::string>;
using test::titles;

// The menu is the first path element and the title the last. menuIndex defaults to 3 and enabled
// to true; the disabled and services cases override them.
MenuItemInfo contextItem(Path path, int menuIndex = 3, bool enabled = true) {
    MenuItemInfo::Fields fields;
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = path;
    fields.enabled = enabled;
    fields.menuIndex = menuIndex;
    return MenuItemInfo(fields);
}

// Collects labels rather than menu titles, in candidate order, so the expectations read as the
// buttons would show them.
std::vector<std::string> candidateTitles(const StripContext& context,
                                         const std::vector<MenuItemInfo>& items) {
    std::vector<std::string> out;
    for (const auto& [action, found] : ContextActions::candidates(context, items)) {
        out.push_back(ContextActions::label(action, context));
    }
    return out;
}

// A function-local static, built once and shared by every test. The Format and Edit entries are
// the text-selection candidates, and the other four fill the plain part of a row.
const std::vector<MenuItemInfo>& textApp() {
    static const std::vector<MenuItemInfo> items = {
        contextItem({"Insert", "Insert Table"}),  contextItem({"View", "Show Ruler"}),
        contextItem({"Arrange", "Group Shapes"}), contextItem({"Tools", "Check Spelling"}),
        contextItem({"Format", "Bold"}),          contextItem({"Format", "Italic"}),
        contextItem({"Edit", "Look Up"}),         contextItem({"Edit", "Translate"}),
    };
    return items;
}

TEST(ContextActions, CandidatesFollowTheKindsOfEachContext) {
    struct Case {
        std::string name;
        StripContext context;
        std::vector<MenuItemInfo> items;
        std::vector<std::string> expected;
    };
    // The Compress title carries a file name, and the label drops it: it becomes a count for
    // several files and plain "Compress" for one.
    const std::vector<MenuItemInfo> finder = {
        contextItem({"File", "Share…"}),     contextItem({"File", "Compress “a.txt”"}),
        contextItem({"File", "Quick Look"}), contextItem({"File", "Get Info"}),
        contextItem({"File", "Rename"}),
    };
    // Whole titles must match, so "Boldface" is not Bold, while a translated Bold title is
    // recognised. Disabled items, items under the wrong menu, and an Open Page With entry other
    // than the first all drop out. A Services submenu item needs its own menuIndex of 1.
    const std::vector<Case> cases = {
        {"text",
         StripContext::textSelection(),
         textApp(),
         {"Bold", "Italic", "Look Up", "Translate"}},
        {"nothing selected", StripContext::none(), textApp(), {}},
        {"whole words only",
         StripContext::textSelection(),
         {contextItem({"Format", "Boldface"}), contextItem({"Format", "Italic"})},
         {"Italic"}},
        {"another language",
         StripContext::textSelection(),
         {contextItem({"Formato", "Negrita"}), contextItem({"Formato", "Gras Extra"})},
         {"Bold"}},
        {"disabled or misplaced",
         StripContext::textSelection(),
         {contextItem({"Format", "Bold"}, 3, false), contextItem({"Edit", "Bold"}),
          contextItem({"Help", "Look Up"})},
         {}},
        {"services submenu",
         StripContext::textSelection(),
         {contextItem({"Notes", "Services", "Search With Google"}, 1),
          contextItem({"Help", "Search With Google"})},
         {"Search Web"}},
        {"three files",
         StripContext::finderFiles(3),
         finder,
         {"Share", "Compress 3 Items", "Quick Look", "Get Info", "Rename"}},
        {"one file",
         StripContext::finderFiles(1),
         finder,
         {"Share", "Compress", "Quick Look", "Get Info", "Rename"}},
        {"address field",
         StripContext::addressField(),
         {contextItem({"Edit", "Copy Link"}), contextItem({"Edit", "Find", "Copy"}),
          contextItem({"Edit", "Copy"}),
          contextItem({"Develop", "Open Page With", "Google Chrome"}),
          contextItem({"Develop", "Open Page With", "Firefox"})},
         {"Copy URL", "Open in Google Chrome"}},
        {"no develop menu",
         StripContext::addressField(),
         {contextItem({"Edit", "Copy"})},
         {"Copy URL"}},
    };
    // The name is streamed into each failure message so a failing case identifies itself.
    for (const auto& c : cases) {
        EXPECT_EQ(candidateTitles(c.context, c.items), c.expected) << c.name;
    }
}

TEST(ContextActions, MatchFindsTheCommandTheReaderPresses) {
    // With no argument, match finds Format › Bold in the text app.
    const auto found = ContextActions::match({ContextKind::bold, std::nullopt}, textApp());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->path, (Path{"Format", "Bold"}));
    // openIn needs its argument to name the target item's title; without one, nothing matches.
    EXPECT_EQ(ContextActions::match({ContextKind::openIn, "Firefox"},
                                    {contextItem({"Develop", "Open Page With", "Firefox"})})
                  ->title,
              "Firefox");
    EXPECT_FALSE(ContextActions::match({ContextKind::openIn, std::nullopt},
                                       {contextItem({"Develop", "Open Page With", "Firefox"})}));
    // rename finds nothing because the text app has no such item.
    EXPECT_FALSE(ContextActions::match({ContextKind::rename, std::nullopt}, textApp()));
}

TEST(ContextActions, ButtonsAndLabels) {
    // The trailing true is passed as is; the assertions below check only the title, label, menu,
    // path, symbol and action.
    const auto b = ContextActions::button({ContextKind::lookUp, std::nullopt},
                                          StripContext::textSelection(), true);
    EXPECT_EQ(b.title, "Look Up");
    EXPECT_EQ(b.label, "Look Up");
    EXPECT_EQ(b.menu, "Context");
    // The menu and path are built from the action kind rather than copied from any matched menu
    // item.
    EXPECT_EQ(b.path, (Path{"\x1F"
                            "context",
                            "lookUp"}));
    EXPECT_EQ(b.symbol, "character.book.closed");
    EXPECT_EQ(b.context, (ContextAction{ContextKind::lookUp, std::nullopt}));
    // label depends on the context. An openIn with no argument falls back to a generic label, and
    // compress outside a file context gets no item count.
    EXPECT_EQ(
        ContextActions::label({ContextKind::openIn, std::nullopt}, StripContext::addressField()),
        "Open in Browser");
    EXPECT_EQ(
        ContextActions::label({ContextKind::compress, std::nullopt}, StripContext::textSelection()),
        "Compress");
}

TEST(ContextActions, RowPutsAtMostThreeContextButtonsLastAndNeverDisplacesPins) {
    // With no pins, the three plain items come first and the first three context candidates
    // follow, so Translate is left out and the row holds six buttons.
    ContextActions::RowRequest request{.context = StripContext::textSelection(),
                                       .items = textApp()};
    EXPECT_EQ(titles(ContextActions::row(request)),
              (std::vector<std::string>{"Insert Table", "Show Ruler", "Group Shapes", "Bold",
                                        "Italic", "Look Up"}));

    // Five pins leave room for one context button, which is the first candidate.
    request.appPins = {{"Insert", "Insert Table"},
                       {"View", "Show Ruler"},
                       {"Arrange", "Group Shapes"},
                       {"Tools", "Check Spelling"},
                       {"Edit", "Translate"}};
    auto row = ContextActions::row(request);
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row.back().title, "Bold") << "five pins leave one context place";

    // The sixth pin is itself a context command. It stays a plain pinned button, and no context
    // button is added.
    request.appPins.push_back({"Format", "Italic"});
    row = ContextActions::row(request);
    EXPECT_EQ(row.size(), 6u);
    EXPECT_TRUE(std::none_of(row.begin(), row.end(), [](const auto& b) { return b.context; }))
        << "six pins: no context button; a pinned context command stays a pin";

    // Nothing selected: exactly the plain row.
    request.context = StripContext::none();
    // With nothing selected, the result must equal MenuPicker::row for the same items and pins.
    MenuPicker::RowRequest plain{.items = textApp(), .appPins = request.appPins};
    EXPECT_EQ(ContextActions::row(request), MenuPicker::row(plain));
}

TEST(ContextActions, APresetSlotForAContextCommandBecomesThatButtonInPlace) {
    MenuPreset preset;
    preset.bundleID = "com.example.writer";
    PresetSlot slot;
    slot.paths = {{"Format", "Bold"}};
    slot.symbol = "textformat";
    preset.slots = {slot};
    // The preset applies only because bundleID matches the preset's. The slot for Format › Bold
    // turns into the context button at the slot's place and keeps the slot's symbol, so Bold
    // appears once.
    const auto row = ContextActions::row({.context = StripContext::textSelection(),
                                          .items = textApp(),
                                          .preset = preset,
                                          .bundleID = "com.example.writer"});
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(row.front().title, "Bold");
    EXPECT_EQ(row.front().context, (ContextAction{ContextKind::bold, std::nullopt}));
    EXPECT_EQ(row.front().symbol, "textformat");
    EXPECT_EQ(
        std::count_if(row.begin(), row.end(), [](const auto& b) { return b.title == "Bold"; }), 1);
}

// An app may title a command with the selection in quotes; the row's buttons carry the path
// without it. Pinned or in a preset slot, such a command is still shown once.
TEST(ContextActions, ACommandTitledWithTheQuotedSelectionIsShownOnce) {
    // The menu title carries the selection in quotes, while the pin and the preset slot name the
    // bare path.
    const std::vector<MenuItemInfo> items = {contextItem({"View", "Show Ruler"}),
                                             contextItem({"Edit", "Look Up “strip”"})};
    MenuPreset preset;
    preset.bundleID = "com.example.writer";
    PresetSlot slot;
    slot.paths = {{"Edit", "Look Up"}};
    preset.slots = {slot};
    struct Case {
        std::string name;
        ContextActions::RowRequest request;
        bool contextButton;
    };
    // A pinned command stays a pin with no context button. A preset slot or an unpinned command
    // yields exactly one context button.
    const std::vector<Case> cases = {
        {"pinned",
         {.context = StripContext::textSelection(),
          .items = items,
          .appPins = {{"Edit", "Look Up"}}},
         false},
        {"in a preset slot",
         {.context = StripContext::textSelection(),
          .items = items,
          .preset = preset,
          .bundleID = "com.example.writer"},
         true},
        {"on its own", {.context = StripContext::textSelection(), .items = items}, true},
    };
    for (const auto& c : cases) {
        const auto row = ContextActions::row(c.request);
        // starts_with counts the quoted title and the bare one alike.
        const auto lookUps = std::count_if(row.begin(), row.end(), [](const StripButton& b) {
            return b.title.starts_with("Look Up");
        });
        EXPECT_EQ(lookUps, 1) << c.name;
        EXPECT_EQ(std::count_if(row.begin(), row.end(),
                                [](const StripButton& b) { return b.context.has_value(); }),
                  c.contextButton ? 1 : 0)
            << c.name;
    }
}

// The second argument probes the context again before pressing. When the new context equals the
// given one, press runs and its result is reported as pressed; otherwise the new context is
// reported and press never runs, so `presses` ends at 1.
TEST(ContextActions, PressIfUnchangedPressesOnlyForTheSameSelection) {
    int presses = 0;
    std::optional<ContextActions::Recheck> outcome;
    auto press = [&](std::function<void(PressResult)> done) {
        ++presses;
        done(PressResult::pressed);
    };
    ContextActions::pressIfUnchanged(
        StripContext::textSelection(),
        [](std::function<void(StripContext)> done) { done(StripContext::textSelection()); }, press,
        [&](ContextActions::Recheck r) { outcome = r; });
    EXPECT_EQ(outcome, ContextActions::Recheck::pressed(PressResult::pressed));
    ContextActions::pressIfUnchanged(
        StripContext::textSelection(),
        [](std::function<void(StripContext)> done) { done(StripContext::none()); }, press,
        [&](ContextActions::Recheck r) { outcome = r; });
    EXPECT_EQ(outcome, ContextActions::Recheck::contextChanged(StripContext::none()));
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace vz
