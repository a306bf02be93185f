/*
 * Builds the last page: a sentence about the front app's strip, a small picture of its first
 * `pictured` buttons, and a box of tips. `refresh` rebuilds all of these from the strip model. It
 * runs once at construction and again on every change to the model's buttons, target, preferences,
 * notch apps or notch screens. `fillTips` empties the tip box and fills it again each time, and
 * records each tip's symbol in layout order.
 */
#include "ui/onboarding/StarterPage.hpp"

#include <QPointer>
#include <QVBoxLayout>

#include "core/onboarding/OnboardingModel.hpp"
#include "core/onboarding/OnboardingSample.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/onboarding/MiniStrip.hpp"
#include "ui/onboarding/NotchAppNoticeView.hpp"
#include "ui/onboarding/WelcomeBox.hpp"
#include "ui/onboarding/WelcomeParts.hpp"
#include "ui/onboarding/WelcomeText.hpp"
#include "ui/onboarding/WelcomeTip.hpp"

namespace vz {

namespace {

using Z = DesignTokens::ZezizIdu;
using W = Z::Welcome;

// Returns a copy of at most `pictured` buttons from the front. Nine buttons give the first six;
// four give all four.
std::vector<StripButton> firstButtons(StripModel& strip) {
    std::vector<StripButton> buttons = *strip.buttons();
    if (buttons.size() > StarterPage::pictured) {
        buttons.resize(StarterPage::pictured);
    }
    return buttons;
}

}  // namespace

// Joins the shown labels with commas after the prefix. Two buttons labelled A and B give "Starter
// strip: A, B". No buttons leave only the prefix.
std::string StarterPage::stripLabel(const std::vector<StripButton>& buttons) {
    std::string label = "Starter strip: ";
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        label += (i > 0 ? ", " : "") + StripLayout::shownLabel(buttons[i]);
    }
    return label;
}

StarterPage::StarterPage(const WelcomeContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    const WelcomeLook& look = context.look;
    auto* column = WelcomeParts::column(this, Z::Spacing::m);
    column->addWidget(WelcomeParts::title(context.model.flow()->stepTitle(), false, look, this));
    line_ = WelcomeParts::paragraph("", look, this);
    column->addWidget(line_);
    strip_ = new MiniStrip(this);
    column->addSpacing(static_cast<int>(Z::Spacing::xs));
    column->addWidget(strip_, 0, Qt::AlignHCenter);
    tips_ = new WelcomeBox(W::trayRadius, Z::Spacing::l, this);
    tips_->setColors(look.colors());
    tips_->column()->setSpacing(static_cast<int>(Z::Spacing::s));
    column->addSpacing(static_cast<int>(Z::Spacing::s));
    column->addWidget(tips_);
    WelcomeParts::followStripTheme(context, this, {strip_});
    refresh();

    QPointer<StarterPage> self(this);
    // One callback serves all five subscriptions. It ignores the new value and rebuilds the whole
    // page from the model.
    auto redraw = [self](const auto&) {
        if (self) {
            self->refresh();
        }
    };
    StripModel& strip = context.strip;
    subscriptions_.push_back(strip.buttons().subscribe(redraw));
    subscriptions_.push_back(strip.target().subscribe(redraw));
    subscriptions_.push_back(strip.prefs().subscribe(redraw));
    subscriptions_.push_back(strip.notchApps().subscribe(redraw));
    subscriptions_.push_back(strip.notchScreens().subscribe(redraw));
}

std::vector<std::string> StarterPage::tipSymbols() const {
    return tipSymbols_;
}

void StarterPage::refresh() {
    StripModel& strip = context_.strip;
    const std::vector<StripButton> buttons = firstButtons(strip);
    // The target is optional. Without one, starterText gets nullopt in place of the app's name.
    const auto& target = *strip.target();
    // The name is another app's: drawn as outside text is.
    line_->setText(OnboardingSample::starterText(
        target ? std::optional<std::string>(DisplayText::line(target->name).toStdString())
               : std::nullopt,
        static_cast<int>(buttons.size()), strip.prefs()->stripPosition));
    // The picture may be as wide as the window less its two side insets.
    strip_->set(buttons, {}, W::size.width - 2 * W::insetH);
    // With no buttons the picture is hidden, though its accessible name still holds the bare
    // prefix.
    strip_->setVisible(!buttons.empty());
    strip_->setAccessibleName(QString::fromStdString(stripLabel(buttons)));
    fillTips();
}

void StarterPage::fillTips() {
    QVBoxLayout* column = tips_->column();
    // A fix's button may be what changed the preferences: the old tips go once it returns.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // The old notice is among the widgets being deleted, so the pointer is cleared before a new
    // one may be made.
    notice_ = nullptr;
    tipSymbols_.clear();
    const Z::Colors& colors = context_.look.colors();
    // Each tip is added to the box and its symbol recorded together, so tipSymbols always matches
    // the layout's order.
    auto tip = [&](const std::string& symbol, std::string_view text) {
        column->addWidget(
            new WelcomeTip(symbol, colors.accent, text, Z::TypeScale::body, colors.ink, tips_));
        tipSymbols_.push_back(symbol);
    };
    StripModel& strip = context_.strip;
    const StripPreferences& prefs = *strip.prefs();
    // The hot-key tip is always first.
    tip("keyboard", OnboardingSample::hotKeyText(prefs.hotKey, prefs.searchHotKey));
    // At most one of three notch cases gives a tip. A notice about another notch app comes first.
    // Otherwise, with no notch on any screen, a tip appears only for a strip at the top.
    // Otherwise, with a notch, a tip appears only when the strip opens on notch hover.
    if (const auto notice = strip.notchNotice()) {
        QPointer<StarterPage> self(this);
        notice_ = new NotchAppNoticeView(
            *notice, colors.accent, colors,
            [self](NotchAppFix fix) {
                if (self) {
                    self->context_.strip.applyNotchFix(fix);
                }
            },
            tips_);
        column->addWidget(notice_);
        // The notice is not a WelcomeTip, but it is recorded under "info.circle" so the symbol
        // list still has one entry per row.
        tipSymbols_.emplace_back("info.circle");
    } else if (!ScreenPlacement::anyNotch(*strip.notchScreens())) {
        if (prefs.stripPosition == StripPosition::top) {
            tip("cursorarrow.motionlines", OnboardingSample::noNotchTip);
        }
    } else if (NotchApps::opensOnNotchHover(prefs)) {
        tip("cursorarrow.motionlines", OnboardingSample::notchTip);
    }
    // The cheat-sheet tip appears only when the trigger gives text, so there are never more than
    // three rows.
    if (const auto text = OnboardingSample::cheatSheetText(prefs.cheatSheetTrigger)) {
        tip("command", *text);
    }
}

}  // namespace vz
