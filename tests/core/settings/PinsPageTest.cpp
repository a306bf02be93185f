/*
 * Tests PinsPage, which turns stored pins into the layout of the settings page for pins. The
 * layout holds sections of pinned menu paths, a list of removed preset commands, and footers and
 * per-pin notes that say where pins land among the strip's six places. layout takes the pin store,
 * the custom commands, the per-app strip sets and a function that names a bundle identifier, or
 * gives nullopt for none. The tests check the order of sections, the empty state, how strip places
 * are counted, how outside text is cleaned and cut, and which row moves are offered.
 */
#include "core/settings/PinsPage.hpp"

#include <gtest/gtest.h>

namespace vz::test {
namespace {

using Path = PinsPage::Path;

TEST(PinsPage, SectionsComeGlobalFirstThenByBundleIdentifierNotByName) {
    PinStore pins;
    pins.globalPins = {{"View", "Show Ruler"}};
    pins.appPins = {{"org.zeta.notes", {{"Format", "Bold"}}},
                    {"com.alpha.mail", {{"Message", "Reply"}, {"Message", "Forward"}}},
                    {"net.unnamed", {{"File", "Open"}}}};
    const auto names = [](const std::string& id) -> std::optional<std::string> {
        if (id == "com.alpha.mail") {
            return "Zebra Mail";
        }
        if (id == "org.zeta.notes") {
            return "Able Notes";
        }
        return std::nullopt;
    };
    // Sections sort by identifier: com.alpha.mail, net.unnamed, org.zeta.notes. So Zebra Mail
    // comes before the bare identifier and Able Notes comes last, though by name Able would lead.
    const auto layout = PinsPage::layout(pins, {}, {}, names);
    EXPECT_FALSE(layout.empty);
    ASSERT_EQ(layout.sections.size(), 4u);
    EXPECT_EQ(layout.sections[0].header, "Pins for every app");
    EXPECT_EQ(layout.sections[0].bundleID, std::nullopt);
    EXPECT_EQ(layout.sections[1].header, "Pins for Zebra Mail");
    EXPECT_EQ(layout.sections[1].paths.size(), 2u);
    EXPECT_EQ(layout.sections[2].header, "Pins for net.unnamed") << "no name: the identifier";
    EXPECT_EQ(layout.sections[3].header, "Pins for Able Notes");
    // No hidden presets are stored, so nothing appears among the removed commands.
    EXPECT_TRUE(layout.removed.empty());
}

TEST(PinsPage, WithoutPinsTheEmptyStateShowsAndRemovedCommandsStillFollow) {
    PinStore pins;
    // An app entry with an empty path list makes no section.
    pins.appPins = {{"com.example.stale", {}}};
    pins.hiddenPresets = {{"org.b", {{"Edit", "Paste"}}},
                          {"com.a", {{"File", "Save"}, {"File", "Print…"}}},
                          {"com.empty", {}}};
    // Removed commands sort by identifier: com.a's two paths in stored order, then org.b.
    // com.empty, having no paths, adds nothing, and with no name found the app shows its
    // identifier.
    const auto layout =
        PinsPage::layout(pins, {}, {}, [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(layout.empty) << "an empty list counts as no pins";
    EXPECT_TRUE(layout.sections.empty());
    ASSERT_EQ(layout.removed.size(), 3u);
    EXPECT_EQ(layout.removed[0].bundleID, "com.a");
    EXPECT_EQ(layout.removed[0].title, "File › Save");
    EXPECT_EQ(layout.removed[0].app, "com.a");
    EXPECT_EQ(layout.removed[1].path, (Path{"File", "Print…"}));
    EXPECT_EQ(layout.removed[2].bundleID, "org.b");
    // The shortcut text passed in appears inside the parentheses of the empty-state line.
    EXPECT_EQ(PinsPage::emptyDetail("Super+Alt+K"),
              "Search an app's menus (Super+Alt+K) and pin a command, or right-click a command "
              "on the strip and choose Pin.");
}

// The id comes from UUID::nameBased(name), so two calls with the same name give the same id; the
// strip-set cases below rely on this. With no bundleID the command counts for every app, with one
// only for that app.
CustomAction shownCommand(const std::string& name, std::optional<std::string> bundleID = {}) {
    return CustomAction(UUID::nameBased(name), name, "link", CustomActionKind::url,
                        "https://example.com/" + name, std::move(bundleID), true);
}

TEST(PinsPage, EachListSaysWhereItStandsOnTheStripAndEachPinLeftOffSaysWhy) {
    const std::string editor = "com.example.editor";
    PinStore pins;
    pins.globalPins = {{"Edit", "Copy"}, {"Edit", "Paste"}, {"Edit", "Select All"}};
    pins.appPins = {{editor, {{"File", "Save"}}}};
    const auto none = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    struct Case {
        std::string name;
        std::vector<CustomAction> actions;
        std::string everyAppFooter;
        std::vector<std::optional<std::string>> everyAppNotes;
        std::string appFooter;
    };
    // Worked numbers for "four commands": places 1 to 4 go to the commands, so the global pins
    // take 5 and 6 and the third gets a note. In the mixed case, every app counts only A (first
    // pin at place 2), while the editor counts A and Here (place 3). With six commands no pin
    // fits, so every global pin gets a note.
    const std::vector<Case> cases = {
        {"nothing ahead",
         {},
         "Drag or use the arrows to reorder. The first pin takes place 1 on the strip. In an app "
         "with pins or custom commands of its own, these come after them.",
         {std::nullopt, std::nullopt, std::nullopt},
         "Drag or use the arrows to reorder. The first pin takes place 1 on the strip."},
        {"four commands shown in every app",
         {shownCommand("A"), shownCommand("B"), shownCommand("C"), shownCommand("D")},
         "Drag or use the arrows to reorder. The first pin takes place 5 on the strip, after 4 "
         "custom commands. In an app with pins or custom commands of its own, these come after "
         "them.",
         {std::nullopt, std::nullopt,
          "Won't show: the strip's six places go to 4 custom commands and the 2 pins above."},
         "Drag or use the arrows to reorder. The first pin takes place 5 on the strip, after 4 "
         "custom commands."},
        {"one shown in every app, one only in the app",
         {shownCommand("A"), shownCommand("Here", editor)},
         "Drag or use the arrows to reorder. The first pin takes place 2 on the strip, after 1 "
         "custom command. In an app with pins or custom commands of its own, these come after "
         "them.",
         {std::nullopt, std::nullopt, std::nullopt},
         "Drag or use the arrows to reorder. The first pin takes place 3 on the strip, after 2 "
         "custom commands."},
        {"six commands shown in every app",
         {shownCommand("A"), shownCommand("B"), shownCommand("C"), shownCommand("D"),
          shownCommand("E"), shownCommand("F")},
         "Drag or use the arrows to reorder. These pins won't show: 6 custom commands take all "
         "six places on the strip.",
         {"Won't show: the strip's six places go to 6 custom commands.",
          "Won't show: the strip's six places go to 6 custom commands.",
          "Won't show: the strip's six places go to 6 custom commands."},
         "Drag or use the arrows to reorder. These pins won't show: 6 custom commands take all "
         "six places on the strip."},
    };
    // The same pins are laid out against each set of commands: the global section first, then the
    // editor's.
    for (const auto& c : cases) {
        const auto layout = PinsPage::layout(pins, c.actions, {}, none);
        ASSERT_EQ(layout.sections.size(), 2u) << c.name;
        EXPECT_EQ(layout.sections[0].footer, c.everyAppFooter) << c.name;
        EXPECT_EQ(layout.sections[0].notes, c.everyAppNotes) << c.name;
        EXPECT_EQ(layout.sections[1].footer, c.appFooter) << c.name;
    }

    // A command the app's own strip holds stands there, not ahead of its pins.
    AppSetStore sets;
    const auto here = shownCommand("Here", editor);
    sets.store(AppSet{editor, "Editor", {AppSetItem::forAction(here.id)}, true});
    const auto layout = PinsPage::layout(pins, {shownCommand("A"), here}, sets, none);
    EXPECT_EQ(layout.sections[1].footer,
              "Drag or use the arrows to reorder. The first pin takes place 2 on the strip, after "
              "1 custom command.");

    // Where an app's own places hold one of the commands, every app's last pin still shows.
    AppSetStore holdsOne;
    holdsOne.store(
        AppSet{"com.example.other", "Other", {AppSetItem::forAction(shownCommand("A").id)}, true});
    const auto elsewhere = PinsPage::layout(
        pins, cases[1].actions, holdsOne, [](const std::string& id) -> std::optional<std::string> {
            return id == "com.example.other" ? std::optional<std::string>("Other") : std::nullopt;
        });
    EXPECT_EQ(elsewhere.sections[0].note(2),
              "Shows only in Other: elsewhere the strip's six places go to 4 custom commands and "
              "the 2 pins above.");

    // Six pins of the app's own leave none for a seventh.
    PinStore many;
    for (const char* title : {"A", "B", "C", "D", "E", "F", "G"}) {
        many.appPins[editor].push_back({"Edit", title});
    }
    // With seven app pins and no commands, the sixth pin (note(5)) takes place 6 and only the
    // seventh (note(6)) is left off.
    const auto full = PinsPage::layout(many, {}, {}, none);
    ASSERT_EQ(full.sections.size(), 1u);
    EXPECT_EQ(full.sections[0].note(5), std::nullopt);
    EXPECT_EQ(full.sections[0].note(6),
              "Won't show: the strip's six places go to the 6 pins above.");
}

// Names, bundle ids and menu titles from the settings file and desktop entries are shown as one
// clean line each, of bounded length; the paths themselves stay as stored.
TEST(PinsPage, OutsideNamesAndTitlesAreShownAsOneCleanBoundedLine) {
    const auto hostile = [](const std::string& word) {
        // Control and bidirectional characters, a line break, a tab and a mebibyte of filler, to
        // check cleaning and cutting.
        return "Big\u202E\a\x1B[31m" + word + "\r\nnext\t" + std::string(1 << 20, 'x');
    };
    const std::string hostileID = "org.\u202E" + std::string(1 << 20, 'z');
    PinStore pins;
    const Path pinned{"File", hostile("Pinned")};
    pins.appPins = {{"org.named", {pinned}}, {hostileID, {{"Edit", "Copy"}}}};
    pins.hiddenPresets = {{"org.named", {{"File", hostile("Hidden")}}}};
    const auto layout = PinsPage::layout(pins, {}, {}, [&](const std::string& id) {
        return id == "org.named" ? std::optional(hostile("App")) : std::nullopt;
    });
    ASSERT_EQ(layout.sections.size(), 2u);
    // Control characters are dropped but printable text such as "[31m" stays, and the line break
    // and tab each become one space. The app name keeps 99 characters before the ellipsis: 16 of
    // cleaned text and 83 x.
    EXPECT_EQ(layout.sections[0].header, "Pins for Big[31mApp next " + std::string(83, 'x') + "…");
    // Only what is shown is cleaned; the section still holds the pinned path exactly as stored.
    EXPECT_EQ(layout.sections[0].paths, std::vector<Path>{pinned});
    EXPECT_EQ(layout.sections[1].header, "Pins for org." + std::string(95, 'z') + "…");
    // A menu title component keeps 199 characters before the ellipsis: 19 of cleaned text and 180
    // x.
    EXPECT_EQ(PinsPage::title(pinned), "File › Big[31mPinned next " + std::string(180, 'x') + "…");
    ASSERT_EQ(layout.removed.size(), 1u);
    EXPECT_EQ(layout.removed[0].title, "File › Big[31mHidden next " + std::string(180, 'x') + "…");
    // Dropping the 9 characters of "Pins for " leaves the same cleaned name the removed command
    // shows as its app.
    EXPECT_EQ(layout.removed[0].app, layout.sections[0].header.substr(9));
}

TEST(PinsPage, RowsOfferOnlyTheMovesTheirArrowsAllow) {
    using Actions = std::vector<std::string>;
    struct Case {
        std::size_t index;
        std::size_t count;
        Actions actions;
    };
    // The first row offers no Move Up and the last no Move Down, so a single row offers nothing.
    const std::vector<Case> cases = {
        {0, 1, {}},
        {0, 3, {"Move Down"}},
        {1, 3, {"Move Up", "Move Down"}},
        {2, 3, {"Move Up"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PinsPage::rowActions(c.index, c.count), c.actions) << c.index << "/" << c.count;
    }
    // The components of a path are joined with " › ".
    EXPECT_EQ((PinsPage::PinID{{"Format", "Font", "Bold"}}.text()), "Format › Font › Bold");
}

}  // namespace
}  // namespace vz::test
