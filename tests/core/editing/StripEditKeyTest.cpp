/*
 * Checks the ten strip edit keys: allCases lists them in index order, sample keys map to fixed hot
 * keys and commands, and wanted yields all ten keys for the flags (true, true, false, false,
 * false). Each of the other five combinations tried differs from it in one flag and yields none.
 */
#include "core/editing/StripEditKey.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(StripEditKey, KeysCommandsAndWhenTheyAreWanted) {
    const auto all = StripEditKey::allCases();
    ASSERT_EQ(all.size(), 10u);
    // Index and position agree for every case, so allCases order and index can be used
    // interchangeably.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].index(), i);
    }
    EXPECT_EQ(StripEditKey(StripEditKey::deleteKey).hotKey(), (HotKey{51, 0, "⌫"}));
    EXPECT_EQ(StripEditKey(StripEditKey::enter).hotKey(), (HotKey{76, 0, "⌤"}));
    EXPECT_EQ(StripEditKey(StripEditKey::moveRight).hotKey(), (HotKey{124, 0x800, "⌥→"}));
    EXPECT_EQ(StripEditKey(StripEditKey::undo).hotKey(), (HotKey{6, 0x100, "⌘Z"}));
    EXPECT_EQ(StripEditKey(StripEditKey::escape).hotKey(), (HotKey{53, 0, "Esc"}));

    // left selects by -1 while moveRight moves by +1: selecting and moving are separate command
    // kinds.
    EXPECT_EQ(StripEditKey(StripEditKey::left).command(), StripEditKey::Command::selectBy(-1));
    EXPECT_EQ(StripEditKey(StripEditKey::moveRight).command(), StripEditKey::Command::moveBy(1));
    EXPECT_EQ(StripEditKey(StripEditKey::forwardDelete).command().kind,
              StripEditKey::Command::remove);
    EXPECT_EQ(StripEditKey(StripEditKey::enter).command().kind, StripEditKey::Command::done);

    EXPECT_EQ(StripEditKey::wanted(true, true, false, false, false).size(), 10u);
    EXPECT_TRUE(StripEditKey::wanted(true, true, false, false, true).empty());
    EXPECT_TRUE(StripEditKey::wanted(true, false, false, false, false).empty());
    EXPECT_TRUE(StripEditKey::wanted(false, true, false, false, false).empty());
    EXPECT_TRUE(StripEditKey::wanted(true, true, true, false, false).empty());
    EXPECT_TRUE(StripEditKey::wanted(true, true, false, true, false).empty());
}

}  // namespace
}  // namespace vz
