/*
 * Builds the welcome window's footer row for the current onboarding step. `refresh` empties the
 * row and rebuilds it: the leading actions, a stretch, then the trailing actions, each button
 * wired to the model's skip, next or back. It runs in the constructor and again whenever the flow
 * or the trusted state changes, so the buttons follow the step and the access state.
 */
#include "ui/onboarding/OnboardingFooter.hpp"

#include <QHBoxLayout>
#include <QPointer>

#include "core/onboarding/OnboardingModel.hpp"
#include "ui/design/WindowButton.hpp"

namespace vz {

namespace {

using Z = DesignTokens::ZezizIdu;
using Action = OnboardingFlow::FooterAction;

}  // namespace

OnboardingFooter::OnboardingFooter(const WelcomeContext& context, QWidget* parent)
    : QWidget(parent), context_(context), row_(new QHBoxLayout(this)) {
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(static_cast<int>(Z::Spacing::m));
    refresh();
    QPointer<OnboardingFooter> self(this);
    auto redraw = [self](const auto&) {
        if (self) {
            self->refresh();
        }
    };
    subscriptions_.push_back(context.model.flow().subscribe(redraw));
    subscriptions_.push_back(context.model.trusted().subscribe(redraw));
}

void OnboardingFooter::refresh() {
    // The button pressed may be among the old ones: they go once it returns.
    while (QLayoutItem* item = row_->takeAt(0)) {
        // The stretch item has no widget and is only deleted.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // `buttons_` is rebuilt alongside the row, in the same left-to-right order.
    buttons_.clear();
    OnboardingModel& model = context_.model;
    const OnboardingFlow& flow = *model.flow();
    const auto footer = flow.footerActions(*model.trusted());
    QPointer<OnboardingFooter> self(this);
    // Captures by reference; it is called only within this `refresh`.
    auto add = [&](Action action) {
        const bool borderless = action == Action::skip;
        // Skip is borderless and gets a tooltip; any other action is prominent or bordered as the
        // flow decides.
        const auto style = borderless                            ? WindowButton::Style::borderless
                           : OnboardingFlow::isProminent(action) ? WindowButton::Style::prominent
                                                                 : WindowButton::Style::bordered;
        auto* button = new WindowButton(QString::fromStdString(flow.title(action)), style, this);
        button->setColors(context_.look.colors());
        // Only a prominent button is the default, which the welcome window's Return key clicks.
        button->setDefault(OnboardingFlow::isProminent(action));
        if (borderless) {
            button->setToolTip(QStringLiteral("Close Welcome; reopen it from the tray icon"));
        }
        // The action is copied into the handler, so it survives the rebuild that the click may
        // trigger.
        connect(button, &QAbstractButton::clicked, this, [self, action] {
            if (!self) {
                return;
            }
            OnboardingModel& m = self->context_.model;
            switch (action) {
                // Skip, later and done all end the flow through the model's skip.
                case Action::skip:
                case Action::later:
                case Action::done:
                    m.skip();
                    break;
                // Open-strip moves forward like next.
                case Action::next:
                case Action::openStrip:
                    m.next();
                    break;
                case Action::back:
                    m.back();
                    break;
            }
        });
        row_->addWidget(button);
        buttons_.emplace_back(action, button);
    };
    for (Action action : footer.leading) {
        add(action);
    }
    row_->addStretch(1);
    for (Action action : footer.trailing) {
        add(action);
    }
}

}  // namespace vz
