/*
 * Checks SymbolSearch's fixed list of common symbol names and its query filter: each test reads
 * the list through common() and passes it, with a query and a result limit, to results(),
 * comparing what comes back with the expected names.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/editing/SymbolSearch.hpp"

namespace vz {
namespace {

using Names = std::vector<std::string>;

TEST(SymbolSearch, CommonNamesHoldTheKindSymbols) {
    const auto& common = SymbolSearch::common();
    EXPECT_EQ(common.size(), 88u);
    // Turning the list into a set keeps the size at 88, so no name is listed twice.
    EXPECT_EQ(std::set<std::string>(common.begin(), common.end()).size(), 88u);
    EXPECT_EQ(common.front(), "bolt");
    EXPECT_EQ(common.back(), "network");
    for (const char* name :
         {"square.stack.3d.up", "link", "app", "applescript", "terminal", "keyboard", "command"}) {
        EXPECT_NE(std::find(common.begin(), common.end(), name), common.end()) << name;
    }
}

TEST(SymbolSearch, EveryWordMustOccurInListOrder) {
    const auto& common = SymbolSearch::common();
    struct Case {
        const char* query;
        Names found;
    };
    // "ARROW" finds lowercase names, so case is ignored, and results keep the list's order.
    // "doc.doc" still finds plain "doc", so a repeated word need not occur twice.
    const Case cases[] = {
        {"ARROW",
         {"arrow.clockwise", "arrow.uturn.backward", "square.and.arrow.up",
          "square.and.arrow.down"}},
        {"square arrow", {"square.and.arrow.up", "square.and.arrow.down"}},
        {"arrow.up", {"square.and.arrow.up"}},
        {"doc.doc", {"doc", "doc.text", "doc.on.doc"}},
        {"zebra", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SymbolSearch::results(c.query, common, 60), c.found) << c.query;
    }
    // A query with no words (a dot, blanks or nothing) returns the list's first names up to the
    // limit. A limit of 0 returns nothing, and a limit of 2 cuts the arrow matches to two.
    const Names firstThree(common.begin(), common.begin() + 3);
    EXPECT_EQ(SymbolSearch::results(".", common, 3), firstThree);
    EXPECT_EQ(SymbolSearch::results("   ", common, 3), firstThree);
    EXPECT_EQ(SymbolSearch::results("", common, 3), firstThree);
    EXPECT_TRUE(SymbolSearch::results("arrow", common, 0).empty());
    EXPECT_EQ(SymbolSearch::results("arrow", common, 2),
              (Names{"arrow.clockwise", "arrow.uturn.backward"}));
}

}  // namespace
}  // namespace vz
