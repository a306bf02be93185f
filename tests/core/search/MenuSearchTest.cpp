#include "core/search/MenuSearch.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

MenuItemInfo item(std::vector<std::string> path, bool enabled = true) {
    MenuItemInfo::Fields fields;
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = path;
    fields.enabled = enabled;
    fields.menuIndex = 3;
    return MenuItemInfo(fields);
}

TEST(MenuSearch, CandidatesAreEnabledAllowedLeavesFirstOfEachPath) {
    const std::vector<MenuItemInfo> items = {
        item({"Format", "Font"}),  // opens a submenu
        item({"Format", "Font", "Bold"}),
        item({"Format", "Font", "Bold"}),    // the same path again
        item({"Edit", "Transform"}, false),  // disabled
        item({"Edit", "Delete All Notes"}),  // destructive
        item({"File", "Open “Report”"}),     // quoted text
        item({"View", "Show Ruler"}),
    };
    auto candidates = MenuSearch::candidates(items);
    ASSERT_EQ(candidates.size(), 2u);
    EXPECT_EQ(candidates[0].path, (std::vector<std::string>{"Format", "Font", "Bold"}));
    EXPECT_EQ(candidates[1].title, "Show Ruler");
}

}  // namespace
}  // namespace vz
