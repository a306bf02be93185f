/*
 * Drives an ArrangeToastPill over an ArrangeToast: turning the toast's removeHint on and off
 * should swap a RemoveFooterHint in and out, and the undo button should emit undoRequested. The
 * fixture records, in call order, each hold the pill reports through toast.holdChanged. Hover and
 * focus on and off, including the focus release when a focused pill is destroyed, can then be
 * compared as one sequence.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>

#include "core/editing/ArrangeToast.hpp"
#include "support/QtTestApp.hpp"
#include "ui/editing/ArrangeToastPill.hpp"
#include "ui/editing/RemoveFooterHint.hpp"
#include "ui/strip/StripSmallButton.hpp"

namespace vz {
namespace {

struct ArrangeToastPillTest : ::testing::Test {
    ArrangeToast toast;
    // Each (reason, on) pair the toast reported, in the order the reports came.
    std::vector<std::pair<ToastHold::Reason, bool>> holds;
    int undos = 0;

    ArrangeToastPillTest() {
        testing::qtApp();
        // Installed before any pill exists, so reports from a pill's construction on are all
        // caught.
        toast.holdChanged = [this](ToastHold::Reason reason, bool on) {
            holds.emplace_back(reason, on);
        };
    }
    std::unique_ptr<ArrangeToastPill> make() {
        auto pill = std::make_unique<ArrangeToastPill>(toast);
        QObject::connect(pill.get(), &ArrangeToastPill::undoRequested, [this] { ++undos; });
        return pill;
    }
};

TEST_F(ArrangeToastPillTest, TheRemovalHintTakesThePlaceOfTheLineWhileItLasts) {
    auto pill = make();
    EXPECT_FALSE(pill->showsRemoveHint());
    EXPECT_TRUE(pill->accessibleName().isEmpty()) << "nothing to read while nothing is offered";
    toast.removeHint.set(true);
    EXPECT_TRUE(toast.canUndo());
    // Once removeHint is set, canUndo reports true and the pill shows the hint, with no undo
    // stored.
    EXPECT_TRUE(pill->showsRemoveHint());
    auto* hint = pill->findChild<RemoveFooterHint*>();
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisibleTo(pill.get()));
    EXPECT_EQ(hint->accessibleName(), "Release to remove");
    EXPECT_EQ(pill->accessibleName(), "Release to remove");
    EXPECT_GE(pill->sizeHint().height(), 42);

    toast.removeHint.set(false);
    toast.undo.set(ArrangeUndo{{}, {}, "Removed \u201CPrint\u201D", {}, std::nullopt});
    // The pill's text is read after syncText has run on the new undo.
    toast.syncText();
    // With the hint off, the hint widget is gone from the pill's children, not merely hidden.
    EXPECT_EQ(pill->findChild<RemoveFooterHint*>(), nullptr);
    EXPECT_EQ(pill->text(), QString::fromUtf8("Removed \u201CPrint\u201D"));
    pill->undoButton()->click();
    EXPECT_EQ(undos, 1);
}

TEST_F(ArrangeToastPillTest, HoverAndFocusAreReportedOnAndOff) {
    using R = ToastHold::Reason;
    auto pill = make();
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(pill.get(), &enter);
    QFocusEvent focusIn(QEvent::FocusIn);
    // The focus event goes to the undo button, yet it is reported as the pill's focus hold.
    QApplication::sendEvent(pill->undoButton(), &focusIn);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pill.get(), &leave);
    const std::vector<std::pair<R, bool>> expected{
        {R::hover, true}, {R::focus, true}, {R::hover, false}};
    EXPECT_EQ(holds, expected);
    // A pill that goes while focused lets go of the toast.
    pill.reset();
    // Destroying the pill while focus is still held adds a fourth report, focus off.
    ASSERT_EQ(holds.size(), 4u);
    EXPECT_EQ(holds.back(), std::make_pair(R::focus, false));
}

}  // namespace
}  // namespace vz
