/*
 * Checks that AppSetCandidates::from turns a menu scan into only the items a user may add to an
 * app's set, keeping their order.
 */
#include "core/configuration/AppSetCandidates.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

// Builds a scanned item whose title is the last path element and whose menu is the first; every
// item gets the same menu index.
MenuItemInfo scannedItem(std::vector<std::string> path) {
    MenuItemInfo::Fields fields;
    fields.title = path.back();
    fields.menu = path.front();
    fields.path = path;
    fields.menuIndex = 2;
    return MenuItemInfo(fields);
}

// Of six scanned entries only two are offered. A menu entry that has items below it, a title with
// quoted user text, a second copy of an earlier path and a destructive command are all left out,
// and the survivors keep the order of first appearance.
TEST(AppSetCandidates, OffersCommandsNotMenusQuotesOrRepeats) {
    const std::vector<MenuItemInfo> scan = {
        scannedItem({"View", "Show Sidebar"}),
        scannedItem({"View", "Zoom"}),  // holds other items below
        scannedItem({"View", "Zoom", "Zoom In"}),
        scannedItem({"File", "Open “Report.pdf”"}),  // quoted user text
        scannedItem({"View", "Show Sidebar"}),       // the same path again
        scannedItem({"File", "Delete"}),             // destructive
    };
    const auto offered = AppSetCandidates::from(scan);
    std::vector<std::vector<std::string>> paths;
    for (const auto& i : offered) {
        paths.push_back(i.path);
    }
    EXPECT_EQ(paths, (std::vector<std::vector<std::string>>{{"View", "Show Sidebar"},
                                                            {"View", "Zoom", "Zoom In"}}));
}

}  // namespace
}  // namespace vz
