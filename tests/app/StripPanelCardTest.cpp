// The card presenter alone, over a stand-in strip panel that opens when asked (or refuses) and
// records what it is told.
#include "app/StripPanelCard.hpp"

#include <gtest/gtest.h>

#include "app/StripArranger.hpp"
#include "tests/app/StripPanelFixture.hpp"

namespace vz::test {
namespace {

// The fixture is its own card host: show records each force flag and marks the state shown only
// while opens is true, so setting opens false plays a strip that refuses to open; keyChanges and
// said record the other two calls.
struct StripPanelCardTest : StripPanelTest, StripPanelCard::Host {
    StripPanelState state;
    std::unique_ptr<StripArranger> arranger;
    std::unique_ptr<StripPanelCard> card;
    bool opens = true;
    std::vector<bool> shows;
    int keyChanges = 0;
    std::vector<std::pair<std::string, int>> said;

    void show(bool force) override {
        shows.push_back(force);
        if (opens) {
            state.shown = true;
        }
    }
    void cardKeysChanged() override { ++keyChanges; }
    void announce(const std::string& text, int priority) override {
        said.emplace_back(text, priority);
    }

    StripPanelCardTest() {
        shared = std::make_shared<StripModel>(panelDependencies());
        arranger = std::make_unique<StripArranger>(m(), loop, loop);
        // The card gets the state by reference, so later edits to searchOpen are seen by
        // takesKeys.
        card = std::make_unique<StripPanelCard>(m(), *arranger, loop, state, *this);
    }
    ~StripPanelCardTest() override {
        // The explicit resets fix the order: the card goes before the arranger it was built with.
        card.reset();
        arranger.reset();
    }
    bool cardShown() const { return shared->suggest()->card.get().has_value(); }
};

TEST_F(StripPanelCardTest, ACardOpensTheStripForItselfAndTakesKeysOnlyOnTheUsersStrip) {
    card->open(offer(), false);
    EXPECT_EQ(shows, std::vector<bool>{true}) << "an explicit opening";
    ASSERT_TRUE(cardShown());
    EXPECT_TRUE(card->opened());
    EXPECT_EQ(keyChanges, 1);
    EXPECT_FALSE(card->takesKeys());
    ASSERT_EQ(said.size(), 1u);
    // Priority 50 and the bare label: a card that opened the strip itself announces no key hints.
    EXPECT_EQ(said[0], std::make_pair(offer().accessibilityLabel(), 50)) << "no key hints";

    // The user opened the strip: the next card names its keys and takes them.
    card->clearOpened();
    // After clearOpened the strip counts as the user's, so this card is not marked as having
    // opened it.
    card->open(offer("Replace"), false);
    EXPECT_FALSE(card->opened());
    EXPECT_TRUE(said.back().first.ends_with(StripPanelCard::cardKeysHint));
    EXPECT_TRUE(card->takesKeys());
    state.searchOpen = true;
    EXPECT_FALSE(card->takesKeys()) << "the search panel takes them";
    state.searchOpen = false;
    arranger->offer(ArrangeUndo{});
    EXPECT_FALSE(card->takesKeys()) << "the undo pill stands in front of it";
}

TEST_F(StripPanelCardTest, ACardGoesWhenTheStripCannotOpenTheGateClosesOrItsAppLeaves) {
    opens = false;
    // show is still called, but the state stays unshown, so the card is dropped before any
    // announcement.
    card->open(offer(), false);
    EXPECT_FALSE(cardShown()) << "a paused or covered strip drops the card";
    EXPECT_TRUE(said.empty());

    opens = true;
    card->open(offer(), false);
    ASSERT_TRUE(cardShown());
    card->recheck();
    EXPECT_TRUE(cardShown()) << "no gate yet: nothing to recheck";
    SuggestGate gate;
    gate.enabled = true;
    // The lambda captures gate by reference, so each recheck reads its fields as they are at that
    // moment.
    card->setGate([&gate] { return std::optional<SuggestGate>(gate); });
    card->recheck();
    EXPECT_TRUE(cardShown());
    gate.cheatSheetOpen = true;
    card->recheck();
    EXPECT_FALSE(cardShown());

    gate.cheatSheetOpen = false;
    card->open(offer(), false);
    workspace->activate(viewerPid);
    // frontmostChanged is called by hand after the viewer is activated.
    card->frontmostChanged();
    EXPECT_FALSE(cardShown()) << "a card of the editor goes with it";
}

}  // namespace
}  // namespace vz::test
