/*
 * Checks that UsageItemKey strips quoted text from a path, so Open “Draft.txt” becomes Open. title
 * is the last element, or empty for an empty path, and equality and hashing use the bundle ID and
 * the cleaned path.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/suggestions/UsageItemKey.hpp"

namespace vz {
namespace {

TEST(UsageItemKey, PathWithoutQuotedTextAndItsTitle) {
    const UsageItemKey key("com.example.app", {"File", "Open “Draft.txt”"});
    EXPECT_EQ(key.path, (std::vector<std::string>{"File", "Open"}));
    EXPECT_EQ(key.title(), "Open");
    EXPECT_EQ(UsageItemKey("com.example.app", {}).title(), "");
    EXPECT_EQ(key, UsageItemKey("com.example.app", {"File", "Open"}));
    EXPECT_NE(key, UsageItemKey("com.other", {"File", "Open"}));
    std::unordered_set<UsageItemKey> keys = {key,
                                             UsageItemKey("com.example.app", {"File", "Open"})};
    EXPECT_EQ(keys.size(), 1u);
}

}  // namespace
}  // namespace vz
