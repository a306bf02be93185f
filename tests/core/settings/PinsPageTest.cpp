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
    const auto layout = PinsPage::layout(pins, names);
    EXPECT_FALSE(layout.empty);
    ASSERT_EQ(layout.sections.size(), 4u);
    EXPECT_EQ(layout.sections[0].header, "Pins for every app");
    EXPECT_EQ(layout.sections[0].bundleID, std::nullopt);
    EXPECT_EQ(layout.sections[1].header, "Pins for Zebra Mail");
    EXPECT_EQ(layout.sections[1].paths.size(), 2u);
    EXPECT_EQ(layout.sections[2].header, "Pins for net.unnamed") << "no name: the identifier";
    EXPECT_EQ(layout.sections[3].header, "Pins for Able Notes");
    EXPECT_TRUE(layout.removed.empty());
}

TEST(PinsPage, WithoutPinsTheEmptyStateShowsAndRemovedCommandsStillFollow) {
    PinStore pins;
    pins.appPins = {{"com.example.stale", {}}};
    pins.hiddenPresets = {{"org.b", {{"Edit", "Paste"}}},
                          {"com.a", {{"File", "Save"}, {"File", "Print…"}}},
                          {"com.empty", {}}};
    const auto layout = PinsPage::layout(pins, [](const std::string&) { return std::nullopt; });
    EXPECT_TRUE(layout.empty) << "an empty list counts as no pins";
    EXPECT_TRUE(layout.sections.empty());
    ASSERT_EQ(layout.removed.size(), 3u);
    EXPECT_EQ(layout.removed[0].bundleID, "com.a");
    EXPECT_EQ(layout.removed[0].title, "File › Save");
    EXPECT_EQ(layout.removed[0].app, "com.a");
    EXPECT_EQ(layout.removed[1].path, (Path{"File", "Print…"}));
    EXPECT_EQ(layout.removed[2].bundleID, "org.b");
    EXPECT_EQ(PinsPage::emptyDetail("Super+Alt+K"),
              "Search an app's menus (Super+Alt+K) and pin a command, or right-click a command "
              "on the strip and choose Pin.");
}

// Names, bundle ids and menu titles from the settings file and desktop entries are shown as one
// clean line each, of bounded length; the paths themselves stay as stored.
TEST(PinsPage, OutsideNamesAndTitlesAreShownAsOneCleanBoundedLine) {
    const auto hostile = [](const std::string& word) {
        return "Big\u202E\a\x1B[31m" + word + "\r\nnext\t" + std::string(1 << 20, 'x');
    };
    const std::string hostileID = "org.\u202E" + std::string(1 << 20, 'z');
    PinStore pins;
    const Path pinned{"File", hostile("Pinned")};
    pins.appPins = {{"org.named", {pinned}}, {hostileID, {{"Edit", "Copy"}}}};
    pins.hiddenPresets = {{"org.named", {{"File", hostile("Hidden")}}}};
    const auto layout = PinsPage::layout(pins, [&](const std::string& id) {
        return id == "org.named" ? std::optional(hostile("App")) : std::nullopt;
    });
    ASSERT_EQ(layout.sections.size(), 2u);
    EXPECT_EQ(layout.sections[0].header, "Pins for Big[31mApp next " + std::string(84, 'x'));
    EXPECT_EQ(layout.sections[0].paths, std::vector<Path>{pinned});
    EXPECT_EQ(layout.sections[1].header, "Pins for org." + std::string(96, 'z'));
    EXPECT_EQ(PinsPage::title(pinned), "File › Big[31mPinned next " + std::string(181, 'x'));
    ASSERT_EQ(layout.removed.size(), 1u);
    EXPECT_EQ(layout.removed[0].title, "File › Big[31mHidden next " + std::string(181, 'x'));
    EXPECT_EQ(layout.removed[0].app, layout.sections[0].header.substr(9));
}

TEST(PinsPage, RowsOfferOnlyTheMovesTheirArrowsAllow) {
    using Actions = std::vector<std::string>;
    struct Case {
        std::size_t index;
        std::size_t count;
        Actions actions;
    };
    const std::vector<Case> cases = {
        {0, 1, {}},
        {0, 3, {"Move Down"}},
        {1, 3, {"Move Up", "Move Down"}},
        {2, 3, {"Move Up"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PinsPage::rowActions(c.index, c.count), c.actions) << c.index << "/" << c.count;
    }
    EXPECT_EQ((PinsPage::PinID{{"Format", "Font", "Bold"}}.text()), "Format › Font › Bold");
}

}  // namespace
}  // namespace vz::test
