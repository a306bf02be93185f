#include "platform/desktop/DesktopAppIcons.hpp"

#include <gtest/gtest.h>

#include <map>

namespace vz {
namespace {

// A _NET_WM_ICON list of square pictures, each pixel holding its side.
std::vector<std::uint32_t> pictures(std::initializer_list<std::uint32_t> sides) {
    std::vector<std::uint32_t> values;
    for (std::uint32_t side : sides) {
        values.push_back(side);
        values.push_back(side);
        values.insert(values.end(), static_cast<std::size_t>(side) * side, 0xFF000000u | side);
    }
    return values;
}

TEST(DesktopAppIcons, TheWindowsPictureThatSuitsTheChipIsChosen) {
    struct Case {
        std::vector<std::uint32_t> values;
        int expected;  // the side chosen; 0: none
    };
    const Case cases[] = {
        {pictures({16, 32, 48, 128}), 128},  // the smallest at least 64 pixels
        {pictures({128, 64, 256}), 64},
        {pictures({16, 48, 32}), 48},  // none large enough: the largest
        {pictures({}), 0},
        {{64, 64, 1, 2, 3}, 0},  // cut short
        {{0, 0}, 0},
    };
    for (const auto& c : cases) {
        const auto icon = DesktopAppIcons::pictureFor(c.values, DesktopAppIcons::wantedSide);
        if (c.expected == 0) {
            EXPECT_FALSE(icon);
            continue;
        }
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->width, c.expected);
        EXPECT_TRUE(icon->hasPixels());
        EXPECT_EQ(icon->argb.front(), 0xFF000000u | static_cast<std::uint32_t>(c.expected));
    }
    // A picture cut short after a whole one leaves the whole one.
    auto values = pictures({32});
    values.insert(values.end(), {64, 64, 7});
    EXPECT_EQ(DesktopAppIcons::pictureFor(values, 64)->width, 32);
}

TEST(DesktopAppIcons, TheEntrysIconComesFirstAndIsKeptPerBundle) {
    std::map<std::string, int> entryReads;
    std::vector<std::int32_t> windowReads;
    DesktopAppIcons icons(
        [&entryReads](const std::string& id) {
            ++entryReads[id];
            return id == "org.kde.kate" ? std::string("kate") : std::string();
        },
        [&windowReads](std::int32_t pid) {
            windowReads.push_back(pid);
            return pid == 20 ? pictures({48}) : std::vector<std::uint32_t>{};
        });

    EXPECT_EQ(icons.icon("org.kde.kate", 10), AppIcon{.name = "kate"});
    EXPECT_EQ(icons.icon("org.kde.kate", 11), AppIcon{.name = "kate"}) << "another window";
    EXPECT_EQ(entryReads["org.kde.kate"], 1);
    EXPECT_TRUE(windowReads.empty()) << "an entry that names its icon needs no window";

    // No Icon= in the entry: the window's picture, found once and kept, as a miss is.
    const auto picture = icons.icon("tool", 20);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->name.empty());
    EXPECT_EQ(picture->width, 48);
    EXPECT_EQ(icons.icon("tool", 20), picture);
    EXPECT_FALSE(icons.icon("bare", 30));
    EXPECT_FALSE(icons.icon("bare", 30));
    EXPECT_EQ(windowReads, (std::vector<std::int32_t>{20, 30}));

    // Without a bundle id only the windows can tell, each time.
    EXPECT_TRUE(icons.icon(std::nullopt, 20));
    EXPECT_TRUE(icons.icon(std::nullopt, 20));
    EXPECT_EQ(windowReads.size(), 4u);

    // Without a window service the entries still answer.
    DesktopAppIcons entriesOnly([](const std::string&) { return std::string("/opt/t/icon.png"); },
                                DesktopAppIcons::windowsOf(nullptr));
    EXPECT_EQ(entriesOnly.icon("t", 1), AppIcon{.name = "/opt/t/icon.png"});
}

}  // namespace
}  // namespace vz
