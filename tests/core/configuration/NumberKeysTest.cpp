/*
 * Checks which digit hot keys the strip wants, and how NumberKeys registers them, retries one
 * failure, and forgets failures once nothing is wanted.
 */
#include "core/configuration/NumberKeys.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

// Only the first six buttons are considered, and a digit is wanted for each pressable one among
// them. The result is empty when the first flag is false or the third is true.
TEST(NumberKeys, WantedDigitsFollowPressableButtonsUpToSix) {
    EXPECT_EQ(NumberKeys::wanted(true, std::vector<bool>(7, true), false),
              (std::set<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(NumberKeys::wanted(true, {false, true, false, true, true, true}, false),
              (std::set<int>{1, 3, 4, 5}));
    EXPECT_TRUE(NumberKeys::wanted(true, {true, true}, true).empty());
    EXPECT_TRUE(NumberKeys::wanted(false, {true, true}, false).empty());
}

// sync returns the digits to register in ascending order. A first failure keeps its badge and is
// retried once on the next sync. A second failure gives the digit up, removes its badge and stops
// further retries. An empty sync unregisters only the successfully registered digits and clears
// the give-ups.
TEST(NumberKeys, SyncRetriesOnceThenGivesUpUntilTheStripCloses) {
    NumberKeys keys;
    auto changes = keys.sync({2, 0, 1});
    EXPECT_EQ(changes.toRegister, (std::vector<int>{0, 1, 2}));
    keys.record(0, true);
    keys.record(1, true);
    keys.record(2, false);
    EXPECT_EQ(keys.badges({0, 1, 2}), (std::set<int>{0, 1, 2}))
        << "a first failure keeps its badge";

    changes = keys.sync({0, 1, 2});
    EXPECT_EQ(changes.toRegister, (std::vector<int>{2}));
    keys.record(2, false);
    EXPECT_TRUE(keys.isGivenUp(2));
    EXPECT_EQ(keys.badges({0, 1, 2}), (std::set<int>{0, 1}));
    EXPECT_TRUE(keys.sync({0, 1, 2}).toRegister.empty());

    // The search panel opens: everything goes, failures are forgiven.
    changes = keys.sync({});
    EXPECT_EQ(changes.toUnregister, (std::vector<int>{0, 1}));
    EXPECT_TRUE(keys.registered.empty());
    EXPECT_FALSE(keys.isGivenUp(2));
    EXPECT_EQ(keys.sync({2}).toRegister, (std::vector<int>{2}));
}

// A success erases the digit's failure count and marks the digit as registered.
TEST(NumberKeys, SuccessAfterAFailureClearsTheCount) {
    NumberKeys keys;
    keys.record(3, false);
    keys.record(3, true);
    EXPECT_FALSE(keys.failures.contains(3));
    EXPECT_TRUE(keys.registered.contains(3));
    EXPECT_EQ(NumberKeys::keyCodes[4], 23u);
    EXPECT_EQ(NumberKeys::keyCodes[5], 22u);
}

}  // namespace
}  // namespace vz
