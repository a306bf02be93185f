#include "core/editor/MenuPick.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

MenuItemInfo item(std::vector<std::string> path, std::string title, bool enabled = true,
                  std::optional<std::string> key = std::nullopt) {
    MenuItemInfo::Fields fields;
    fields.title = std::move(title);
    fields.menu = path.front();
    fields.path = path;
    fields.enabled = enabled;
    fields.cmdChar = key;
    fields.hasShortcut = key.has_value();
    fields.menuIndex = 3;
    return MenuItemInfo(fields);
}

TEST(MenuPick, EntriesScreenAndDescribeTheScan) {
    const std::vector<MenuItemInfo> items = {
        item({"Format", "Font"}, "Font"),
        item({"Format", "Font", "Bold"}, "Bold", true, "B"),
        item({"Format", "Font", "Bold"}, "Bold"),
        item({"View", "Zoom"}, "Zoom In"),  // title and path disagree
        item({"View", "Show Ruler"}, "Show Ruler", false),
        item({"Edit", "Delete All Notes"}, "Delete All Notes"),
    };
    auto entries = MenuPick::entries(items, MenuPick::limit);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].breadcrumb, "Format › Font");
    EXPECT_EQ(entries[0].shortcut, std::optional<std::string>("⌘B"));
    EXPECT_EQ(entries[0].id(),
              "Format\x1F"
              "Font\x1F"
              "Bold");
    EXPECT_FALSE(entries[1].enabled) << "disabled items are offered too";
    EXPECT_EQ(MenuPick::entries(items, 1).size(), 1u);
    EXPECT_TRUE(MenuPick::entries(items, 0).empty());
}

}  // namespace
}  // namespace vz
