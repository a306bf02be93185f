/*
 * Tests of which face the strip's footer pill shows, a toast face made by the test or the card of
 * the suggestion centre, and of what the card's buttons do. The fixture builds a SuggestionCenter
 * over in-memory defaults, a persistence queue, a ManualLoop serving as both of its loops, and a
 * simulated screen reader. make() gives the pill a toast whose undo offer reads the fixture's
 * canUndo flag, and counts the pill's add and stop-tips requests.
 */
#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/configuration/PersistenceQueue.hpp"
#include "core/suggestions/SuggestionCenter.hpp"
#include "platform/sim/SimScreenReader.hpp"
#include "support/QtTestApp.hpp"
#include "ui/strip/StripFooterPill.hpp"
#include "ui/suggestions/SuggestionCardParts.hpp"
#include "ui/suggestions/SuggestionCardView.hpp"

namespace vz {
namespace {

// One menu command, Edit > Find in Pages, shown as the card in both tests.
const UsageItemKey find("com.apple.iWork.Pages", {"Edit", "Find"});

struct StripFooterPillTest : ::testing::Test {
    ManualLoop loop;
    MemoryDefaults defaults;
    PersistenceQueue persistence{"test.footer"};
    SimScreenReader screenReader;
    // Declared after all it is given, so each of them is built before the centre.
    SuggestionCenter centre{defaults, persistence, true, loop, loop, screenReader};
    bool canUndo = false;
    int adds = 0;
    int stops = 0;
    std::vector<std::string> order;

    StripFooterPillTest() { testing::qtApp(); }

    std::unique_ptr<StripFooterPill> make() {
        StripFooterPill::Toast toast;
        // The flag is read whenever the pill asks, so a test changes canUndo and then calls
        // refresh for the pill to see it.
        toast.canUndo = [this] { return canUndo; };
        toast.makeFace = [](QWidget* parent) {
            auto* face = new QWidget(parent);
            face->setObjectName("toast");
            face->resize(120, 30);
            return face;
        };
        auto pill = std::make_unique<StripFooterPill>(&centre, std::move(toast), loop);
        QObject::connect(pill.get(), &StripFooterPill::addRequested, [this] { ++adds; });
        QObject::connect(pill.get(), &StripFooterPill::stopTipsRequested, [this] { ++stops; });
        return pill;
    }
};

TEST_F(StripFooterPillTest, TheUndoOfferWinsOverACardUntilItEnds) {
    auto pill = make();
    EXPECT_EQ(pill->face(), StripFooterPill::Face::toast) << "neither: the empty toast face";
    canUndo = true;
    pill->refresh();
    // Showing a card switches the pill to it with no refresh, as the second test shows; here the
    // undo offer holds the toast face.
    centre.show(Suggestion{find, "Pages", 3, std::nullopt, std::nullopt}, loop.now());
    EXPECT_EQ(pill->face(), StripFooterPill::Face::toast) << "the card waits for the undo offer";
    canUndo = false;
    pill->refresh();
    ASSERT_EQ(pill->face(), StripFooterPill::Face::card);
    ASSERT_NE(pill->card(), nullptr);
    // The pill takes the card's size while the card is shown.
    EXPECT_EQ(pill->size(), pill->card()->size());
    // The card's last button asks for the command to be added.
    pill->card()->buttons().back()->click();
    EXPECT_EQ(adds, 1);
}

TEST_F(StripFooterPillTest, NeverRecordsTheCommandSavesAndHidesForASuggestionOnly) {
    auto pill = make();
    // A tip: "Stop Tips" turns tips off and records nothing.
    centre.show(Suggestion{find, "Pages", 5, std::nullopt, "⌘F"}, loop.now());
    ASSERT_EQ(pill->face(), StripFooterPill::Face::card);
    pill->card()->buttons().front()->click();
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(centre.state.get().never.empty());

    // A suggestion: never again, saved, and the card goes.
    centre.dismiss();
    centre.show(Suggestion{find, "Pages", 3, std::nullopt, std::nullopt}, loop.now());
    ASSERT_EQ(pill->face(), StripFooterPill::Face::card);
    pill->card()->buttons().front()->click();
    // Here the first button records the command in the never set, saves it, and clears the card,
    // so the pill falls back to the toast face.
    EXPECT_FALSE(centre.card.get().has_value());
    EXPECT_FALSE(centre.state.get().never.empty());
    EXPECT_EQ(pill->face(), StripFooterPill::Face::toast);
    EXPECT_EQ(stops, 1);
}

}  // namespace
}  // namespace vz
