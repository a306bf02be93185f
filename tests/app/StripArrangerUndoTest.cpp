// The arranger's undo offer alone, over the strip model's stores and its toast.
#include "app/StripArrangerUndo.hpp"

#include <gtest/gtest.h>

#include "tests/app/StripPanelFixture.hpp"

namespace vz::test {
namespace {

// The fixture drives the undo offer against the model's stores and a toast, and counts each time
// the offer reports a change.
struct StripArrangerUndoTest : StripPanelTest {
    ArrangeToast toast;
    int changes = 0;
    std::unique_ptr<StripArrangerUndo> undo;

    StripArrangerUndoTest() {
        shared = std::make_shared<StripModel>(panelDependencies());
        // The callback counts each change in whether an offer is showing.
        undo = std::make_unique<StripArrangerUndo>(m(), loop, loop, toast, [this] { ++changes; });
    }
    // Destroys the offer before the fixture's members and base class, including the loop it was
    // given.
    ~StripArrangerUndoTest() override { undo.reset(); }

    // The stores with a saved strip for the editor named `name`.
    ArrangeStores withStrip(const std::string& name) {
        // A copy of the current stores whose saved sets hold only one strip, for
        // com.example.editor, under `name`.
        ArrangeStores stores = m().rowSources();
        stores.sets = AppSetStore(std::map<std::string, AppSet>{
            {"com.example.editor", AppSet{"com.example.editor", name, {}, true}}});
        return stores;
    }
    // A change from the stores now to `after`, made on the stores.
    ArrangeUndo change(const ArrangeStores& after, const std::string& text) {
        // The undo records the stores before and after the change along with the toast text; the
        // stores are then replaced with `after`.
        ArrangeUndo made{m().rowSources(), after, text, {}, std::nullopt};
        m().replaceStores(after);
        return made;
    }
};

TEST_F(StripArrangerUndoTest, AKeptChangeWaitsForItsTurnAndAnOfferLastsFiveSeconds) {
    // A kept change is held back: no toast and no change reported.
    undo->keep(change(withStrip("Editor"), "Moved \u201CPrint\u201D"));
    EXPECT_FALSE(toast.undo.get());
    EXPECT_EQ(changes, 0);
    toast.removeHint.set(true);
    // Showing the kept change raises the toast, clears the remove hint and reports one change.
    undo->showKept();
    ASSERT_TRUE(toast.undo.get());
    EXPECT_EQ(toast.text.get(), "Moved \u201CPrint\u201D");
    EXPECT_FALSE(toast.removeHint.get()) << "the toast's line replaces the hint";
    EXPECT_FALSE(undo->kept());
    EXPECT_EQ(changes, 1);
    undo->showKept();
    EXPECT_EQ(changes, 1) << "nothing more was kept";

    // The countdown still runs at 4.9 seconds and ends by 5.1.
    loop.advance(4.9);
    EXPECT_TRUE(undo->expiring());
    loop.advance(0.2);
    EXPECT_FALSE(toast.undo.get());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(m().rowSources(), withStrip("Editor")) << "the change stays";

    // A new offer replaces one kept back; undoing it puts the stores back.
    undo->keep(ArrangeUndo{});
    undo->offer(change(withStrip("Writing"), "Removed \u201CPrint\u201D"));
    EXPECT_FALSE(undo->kept());
    // Restores the stores this offer recorded before its change, the Editor strip.
    undo->undo();
    EXPECT_EQ(m().rowSources(), withStrip("Editor"));
    EXPECT_FALSE(toast.undo.get());
}

TEST_F(StripArrangerUndoTest, UndoLeavesStoresAloneThatChangedSinceAndHoldsPauseTheCountdown) {
    undo->offer(change(withStrip("Editor"), "Moved \u201CPrint\u201D"));
    undo->holdChanged(ToastHold::Reason::hover, true);
    // Twenty seconds would be four countdowns, but the hover holds the offer.
    loop.advance(20);
    EXPECT_TRUE(toast.undo.get()) << "held while hovered";
    undo->holdChanged(ToastHold::Reason::hover, false);
    loop.advance(4.9);
    EXPECT_TRUE(toast.undo.get()) << "a full 5 seconds again";

    // The stores change again after the offer, so they no longer match its after state.
    m().replaceStores(withStrip("Elsewhere"));
    undo->undo();
    EXPECT_EQ(m().rowSources(), withStrip("Elsewhere")) << "someone else's change is kept";
    EXPECT_FALSE(toast.undo.get()) << "and the offer goes";
}

}  // namespace
}  // namespace vz::test
