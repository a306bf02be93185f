/*
 * Checks RowDiff::diff, which compares an old and a new row of strip buttons by id and reports
 * inserted, removed, moved and updated ids, in that field order in the expected values. Helpers
 * build buttons from titles through test::button and take the expected ids from the same titles,
 * so both sides share one id rule. Moves are ids that are in both rows but fall off the kept
 * common subsequence. Updates are kept ids whose fields changed. isStructural covers inserts,
 * removals and moves, but not updates.
 */
#include "core/panel/RowDiff.hpp"

#include <gtest/gtest.h>

#include "support/StripButtons.hpp"

namespace vz {
namespace {

using test::button;
using Ids = std::vector<std::string>;

// Ids are made through button, so an expected id is built exactly as the row's own button builds
// it.
std::string id(const std::string& title) {
    return button(title).id();
}

Ids ids(std::initializer_list<const char*> titles) {
    Ids out;
    for (const char* t : titles) {
        out.push_back(id(t));
    }
    return out;
}

std::vector<StripButton> row(std::initializer_list<const char*> titles) {
    std::vector<StripButton> out;
    for (const char* t : titles) {
        out.push_back(button(t));
    }
    return out;
}

struct DiffCase {
    const char* name;
    std::vector<StripButton> oldRow;
    std::vector<StripButton> newRow;
    RowDiff expected;
};

class RowDiffCases : public ::testing::TestWithParam<DiffCase> {};

TEST_P(RowDiffCases, Diff) {
    const auto& c = GetParam();
    const RowDiff diff = RowDiff::diff(c.oldRow, c.newRow);
    EXPECT_EQ(diff, c.expected);
    // Every case also checks that isStructural is true just when the expected inserted, removed or
    // moved list is non-empty.
    EXPECT_EQ(diff.isStructural(), !c.expected.inserted.empty() || !c.expected.removed.empty() ||
                                       !c.expected.moved.empty());
}

// Only the label changes, so the id stays and the button shows up in updated; the row is taken by
// value, leaving the caller's copy untouched.
std::vector<StripButton> retitled(std::vector<StripButton> buttons, std::size_t at) {
    buttons[at].label = "Changed";
    return buttons;
}

// The path feeds the id, so this button gets a new identity rather than an update.
std::vector<StripButton> repathed(std::vector<StripButton> buttons, std::size_t at) {
    buttons[at].path = {"Edit", buttons[at].title};
    return buttons;
}

// In swap, B stays and A counts as moved; in reverse, D stays and C, B and A move. In
// insertAndRemove, C stays and A moves after it, Y is new and B is gone. moveAndUpdate retitles A,
// which lands at index 1, so A is both moved and updated. The pathChange id is split into two
// literals because the escape followed directly by B would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Rows, RowDiffCases,
    ::testing::Values(
        DiffCase{"equal", row({"A", "B"}), row({"A", "B"}), {}},
        DiffCase{"emptyOld", {}, row({"A", "B"}), {ids({"A", "B"}), {}, {}, {}}},
        DiffCase{"emptyNew", row({"A", "B"}), {}, {{}, ids({"A", "B"}), {}, {}}},
        DiffCase{"swap", row({"A", "B"}), row({"B", "A"}), {{}, {}, ids({"A"}), {}}},
        DiffCase{
            "lastTwoSwap", row({"A", "B", "C"}), row({"A", "C", "B"}), {{}, {}, ids({"B"}), {}}},
        DiffCase{
            "lastToFront", row({"A", "B", "C"}), row({"C", "A", "B"}), {{}, {}, ids({"C"}), {}}},
        DiffCase{"reverse",
                 row({"A", "B", "C", "D"}),
                 row({"D", "C", "B", "A"}),
                 {{}, {}, ids({"C", "B", "A"}), {}}},
        DiffCase{"insertInMiddle", row({"A", "B"}), row({"A", "X", "B"}), {ids({"X"}), {}, {}, {}}},
        DiffCase{"insertAndRemove",
                 row({"A", "B", "C"}),
                 row({"Y", "C", "A"}),
                 {ids({"Y"}), ids({"B"}), ids({"A"}), {}}},
        DiffCase{"update", row({"A", "B"}), retitled(row({"A", "B"}), 1), {{}, {}, {}, ids({"B"})}},
        DiffCase{"moveAndUpdate",
                 row({"A", "B"}),
                 retitled(row({"B", "A"}), 1),
                 {{}, {}, ids({"A"}), ids({"A"})}},
        // A new path is a new identity: removed and inserted, never updated.
        DiffCase{"pathChange",
                 row({"A", "B"}),
                 repathed(row({"A", "B"}), 1),
                 {{"Edit\x1F"
                   "B"},
                  ids({"B"}),
                  {},
                  {}}}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty diff is empty and not structural. An update alone makes it non-empty but still not
// structural, and a move makes it structural.
TEST(RowDiff, DerivedFlags) {
    RowDiff diff;
    EXPECT_TRUE(diff.isEmpty());
    EXPECT_FALSE(diff.isStructural());
    diff.updated = {"x"};
    EXPECT_FALSE(diff.isEmpty());
    EXPECT_FALSE(diff.isStructural());
    diff.moved = {"x"};
    EXPECT_TRUE(diff.isStructural());
}

TEST(RowDiff, IdsCompareAsCanonicallyEquivalentTexts) {
    StripButton composed = button("Caf\u00E9");
    StripButton decomposed = button("Cafe\u0301");
    // é written as one code point and é written as e plus a combining accent give ids that match
    // as one identity.
    const RowDiff diff = RowDiff::diff({composed}, {decomposed});
    EXPECT_TRUE(diff.inserted.empty());
    EXPECT_TRUE(diff.removed.empty());
    // The same identity, but the fields differ byte for byte.
    EXPECT_EQ(diff.updated, Ids{decomposed.id()});
}

TEST(RowDiff, RepeatedIds) {
    // Content is compared with the first old button of an id.
    std::vector<StripButton> oldRow = row({"A", "A"});
    oldRow[1].label = "Second";
    // The second A's different label is ignored, and dropping that duplicate leaves the diff empty
    // while A is still present.
    const RowDiff same = RowDiff::diff(oldRow, row({"A"}));
    EXPECT_TRUE(same.isEmpty());
    // Each occurrence counts in inserted and removed.
    EXPECT_EQ(RowDiff::diff({}, row({"A", "A"})).inserted, ids({"A", "A"}));
    EXPECT_EQ(RowDiff::diff(row({"B", "B"}), {}).removed, ids({"B", "B"}));
    // A and A stay on the subsequence: every occurrence of A is dropped from moved.
    EXPECT_EQ(RowDiff::diff(row({"A", "B", "A"}), row({"A", "A", "B"})).moved, ids({"B"}));
    // Here B and an A stay on the subsequence, so every occurrence of both is dropped and nothing
    // moves.
    EXPECT_EQ(RowDiff::diff(row({"A", "B", "A"}), row({"B", "A", "A"})).moved, Ids{});
}

}  // namespace
}  // namespace vz
