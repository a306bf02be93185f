/*
 * Implements the fixed-size welcome window: a step indicator above a stage that holds the current
 * page, and the footer below. `showStep` builds the page for a step. On an animated change it
 * keeps the old page as `leaving_` and has WelcomeMotion move `progress_` from 0 to 1, while
 * `placePages` slides and fades both pages at each value. A flow change to a new step shows it
 * animated. A display change rebuilds the footer and the page with the new look. Return or Enter
 * clicks the default button of the page or the footer.
 */
#include "ui/onboarding/OnboardingView.hpp"

#include <QAccessible>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "core/onboarding/OnboardingModel.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/onboarding/AccessPage.hpp"
#include "ui/onboarding/OnboardingFooter.hpp"
#include "ui/onboarding/SamplePage.hpp"
#include "ui/onboarding/StarterPage.hpp"
#include "ui/onboarding/StepIndicator.hpp"
#include "ui/onboarding/WelcomeMotion.hpp"
#include "ui/onboarding/WelcomePage.hpp"

namespace vz {

namespace {

using Z = DesignTokens::ZezizIdu;
using W = Z::Welcome;

// The content column's width: the window's width minus both horizontal insets.
constexpr double columnWidth = W::size.width - 2 * W::insetH;

// The height the page needs at the width: its wrapped texts' heights at that width.
int heightAt(QWidget* page, int width) {
    // A layout with wrapped text reports its height for the given width; otherwise the page's size
    // hint is used.
    if (page->layout() != nullptr && page->layout()->hasHeightForWidth()) {
        return page->layout()->totalHeightForWidth(width);
    }
    return page->sizeHint().height();
}

void setOpacity(QWidget* page, double opacity) {
    // At full opacity the effect is removed rather than kept at 1; installing null makes the
    // widget delete the effect it had.
    if (opacity >= 1) {
        page->setGraphicsEffect(nullptr);
        return;
    }
    // An opacity effect already installed is reused across the frames of a change.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(page->graphicsEffect());
    if (effect == nullptr) {
        effect = new QGraphicsOpacityEffect(page);
        page->setGraphicsEffect(effect);
    }
    effect->setOpacity(opacity);
}

}  // namespace

// Where the pages stand: as tall as the page shown needs at the column's width.
class OnboardingView::Stage final : public QWidget {
  public:
    Stage(OnboardingView* view, QWidget* parent) : QWidget(parent), view_(view) {
        // The fixed vertical policy makes the layout give the stage exactly its hinted height.
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override {
        // Only the incoming page's height counts, not the leaving one's.
        QWidget* page = view_->page_;
        return QSize(static_cast<int>(columnWidth),
                     page != nullptr ? heightAt(page, static_cast<int>(columnWidth)) : 0);
    }

  protected:
    // Pages are placed by hand inside the stage, so a resize places them again at the current
    // progress.
    void resizeEvent(QResizeEvent*) override { view_->placePages(view_->progress_); }

  private:
    OnboardingView* view_;
};

OnboardingView::OnboardingView(OnboardingModel& model, StripModel& strip, DisplaySettings* display,
                               QWidget* parent)
    : QWidget(parent), context_{model, strip, display, WelcomeLook::of(display)} {
    setFixedSize(static_cast<int>(W::size.width), static_cast<int>(W::size.height));
    setFocusPolicy(Qt::StrongFocus);
    build();
    QPointer<OnboardingView> self(this);
    subscriptions_.push_back(model.flow().subscribe([self](const OnboardingFlow& flow) {
        // Only a change of step replaces the page; other flow changes are left to the page's own
        // subscriptions.
        if (self && flow.step != self->pageStep_) {
            self->showStep(flow.step, true);
        }
    }));
    if (display != nullptr) {
        displayObserver_ = display->addObserver([self](DisplaySettings::Change) {
            if (self) {
                self->lookChanged();
            }
        });
    }
}

OnboardingView::~OnboardingView() {
    // The observer is removed only if one was added and the display is still set.
    if (displayObserver_ && context_.display != nullptr) {
        context_.display->removeObserver(*displayObserver_);
    }
}

QSize OnboardingView::sizeHint() const {
    return QSize(static_cast<int>(W::size.width), static_cast<int>(W::size.height));
}

void OnboardingView::build() {
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(static_cast<int>(W::insetH), static_cast<int>(W::insetV),
                             static_cast<int>(W::insetH), static_cast<int>(W::insetV));
    root->setSpacing(0);
    // The stretches above and below centre the content and footer vertically.
    root->addStretch(1);
    auto* content = new QVBoxLayout();
    content->setSpacing(static_cast<int>(Z::Spacing::l));
    indicator_ = new StepIndicator(this);
    content->addWidget(indicator_, 0, Qt::AlignHCenter);
    stage_ = new Stage(this, this);
    content->addWidget(stage_);
    root->addLayout(content);
    root->addSpacing(static_cast<int>(W::footerGap));
    footer_ = new OnboardingFooter(context_, this);
    root->addWidget(footer_);
    root->addStretch(1);
    // The first page appears without animation.
    showStep(context_.model.flow()->step, false);
}

QWidget* OnboardingView::makePage(OnboardingStep step) {
    switch (step) {
        case OnboardingStep::welcome:
            return new WelcomePage(context_, stage_);
        case OnboardingStep::sample:
            return new SamplePage(context_, stage_);
        case OnboardingStep::access:
            return new AccessPage(context_, stage_);
        case OnboardingStep::starter:
            return new StarterPage(context_, stage_);
    }
    // A fallback for a step value outside the cases: an empty page.
    return new QWidget(stage_);
}

void OnboardingView::showStep(OnboardingStep step, bool animated) {
    // Any change still running is finished before a new one starts.
    WelcomeMotion::finish(this);
    indicator_->set(*context_.model.flow(), context_.look.colors());
    QWidget* old = page_;
    pageStep_ = step;
    page_ = makePage(step);
    // The filter lets the page's layout requests resize the stage; see `eventFilter`.
    page_->installEventFilter(this);
    page_->show();
    stage_->updateGeometry();
    // Without animation, or with no page before, the old page is deleted at once and the new one
    // placed at rest.
    if (old == nullptr || !animated) {
        delete old;
        progress_ = 1;
        placePages(1);
        return;
    }
    leaving_ = old;
    const auto change = W::stepChange(context_.look.reduceMotion);
    // `moves` decides whether the pages slide or only fade; it depends on the reduce-motion
    // setting.
    slides_ = change.moves;
    progress_ = 0;
    placePages(0);
    QPointer<OnboardingView> self(this);
    WelcomeMotion::run(
        this, change.curve,
        [self](double progress) {
            if (self) {
                self->progress_ = progress;
                self->placePages(progress);
            }
        },
        [self] {
            if (self) {
                delete self->leaving_;
                self->progress_ = 1;
                self->placePages(1);
            }
        });
}

void OnboardingView::finishPageChange() {
    WelcomeMotion::finish(this);
}

// For example, at progress 0.25 the new page sits 0.75 × offset down at opacity 0.25, and the
// leaving page sits 0.25 × offset down at opacity 0.75. With no sliding, the offset is 0 and the
// pages only fade.
void OnboardingView::placePages(double progress) {
    const int width = stage_->width();
    const double offset = slides_ ? pageOffset : 0;
    if (page_ != nullptr) {
        page_->setGeometry(0, static_cast<int>(std::round(offset * (1 - progress))), width,
                           heightAt(page_, width));
        setOpacity(page_, progress);
    }
    if (leaving_ != nullptr) {
        leaving_->setGeometry(0, static_cast<int>(std::round(offset * progress)), width,
                              heightAt(leaving_, width));
        setOpacity(leaving_, 1 - progress);
        // The leaving page ignores the mouse, so clicks reach only the new page.
        leaving_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    }
}

void OnboardingView::lookChanged() {
    const WelcomeLook look = WelcomeLook::of(context_.display);
    // An unchanged look rebuilds nothing.
    if (look == context_.look) {
        return;
    }
    context_.look = look;
    WelcomeMotion::finish(this);
    delete footer_;
    footer_ = new OnboardingFooter(context_, this);
    // Index 3 of the root layout follows the top stretch, the content layout and the footer gap,
    // which is where `build` put the footer.
    static_cast<QVBoxLayout*>(layout())->insertWidget(3, footer_);
    // The page is rebuilt at the same step with the new look, without animation.
    showStep(pageStep_, false);
    update();
}

bool OnboardingView::eventFilter(QObject* watched, QEvent* event) {
    // Only the current page's layout requests resize the stage and place the pages again at the
    // current progress.
    if (event->type() == QEvent::LayoutRequest && watched == page_) {
        stage_->updateGeometry();
        placePages(progress_);
    }
    return QWidget::eventFilter(watched, event);
}

void OnboardingView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placePages(progress_);
}

WindowButton* OnboardingView::defaultButton() const {
    // Page buttons are collected before footer buttons, so a page's enabled, visible default wins
    // over the footer's.
    std::vector<WindowButton*> candidates;
    if (page_ != nullptr) {
        for (WindowButton* button : page_->findChildren<WindowButton*>()) {
            candidates.push_back(button);
        }
    }
    for (WindowButton* button : footer_->findChildren<WindowButton*>()) {
        candidates.push_back(button);
    }
    for (WindowButton* button : candidates) {
        if (button->isDefault() && button->isEnabled() && !button->isHidden()) {
            return button;
        }
    }
    return nullptr;
}

void OnboardingView::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is ignored, so the keypad's Enter counts as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (WindowButton* button = defaultButton()) {
            button->click();
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void OnboardingView::announce(const QString& text) {
    // The description carries the text, and the Alert event asks assistive technology to announce
    // it.
    setAccessibleDescription(text);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void OnboardingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Fills the whole window with the current look's canvas colour.
    p.fillRect(rect(), QtColors::color(context_.look.colors().canvas));
}

}  // namespace vz
