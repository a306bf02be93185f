/*
 * Builds the onboarding page that asks for accessibility access: a title, the text, an optional
 * note, a box of tip lines, the settings button and a status line. The constructor adds the fixed
 * parts once. `refresh` sets the button's style, default and enabled state and replaces the status
 * line. It runs once at the end of construction and again whenever the model's trusted or
 * requested value changes. A click asks the model to request access; this page does not change
 * steps itself.
 */
#include "ui/onboarding/AccessPage.hpp"

#include <QPointer>
#include <QVBoxLayout>

#include "core/design/WindowPalette.hpp"
#include "core/onboarding/OnboardingModel.hpp"
#include "core/onboarding/OnboardingSample.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/onboarding/WelcomeBox.hpp"
#include "ui/onboarding/WelcomeParts.hpp"
#include "ui/onboarding/WelcomeStatus.hpp"
#include "ui/onboarding/WelcomeText.hpp"
#include "ui/onboarding/WelcomeTip.hpp"

namespace vz {

namespace {

using Z = DesignTokens::ZezizIdu;

}  // namespace

AccessPage::AccessPage(const WelcomeContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    const WelcomeLook& look = context.look;
    OnboardingModel& model = context.model;
    // The flow is read once here, so the title and the note do not follow later flow changes.
    const OnboardingFlow& flow = *model.flow();
    column_ = WelcomeParts::column(this, Z::Spacing::l);
    column_->addWidget(WelcomeParts::title(flow.stepTitle(), false, look, this));
    column_->addWidget(WelcomeParts::paragraph(OnboardingSample::accessText, look, this));
    if (const auto note = flow.accessNote()) {
        column_->addWidget(WelcomeParts::paragraph(*note, look, this));
    }

    auto* box = new WelcomeBox(Z::Welcome::trayRadius, Z::Spacing::l, this);
    box->setColors(look.colors());
    box->column()->setSpacing(static_cast<int>(Z::Spacing::m));
    // One tip per sample line, each with its symbol in the accent colour and its text in ink.
    for (const auto& line : OnboardingSample::accessLines()) {
        box->column()->addWidget(new WelcomeTip(std::string(line.symbol), look.colors().accent,
                                                line.text, Z::TypeScale::body, look.colors().ink,
                                                box));
    }
    column_->addWidget(box);

    button_ =
        new WindowButton(QString::fromUtf8(OnboardingSample::accessButton.data(),
                                           static_cast<int>(OnboardingSample::accessButton.size())),
                         WindowButton::Style::bordered, this);
    button_->setColors(look.colors());
    {
        QPointer<AccessPage> self(this);
        connect(button_, &QAbstractButton::clicked, this, [self] {
            if (self) {
                self->context_.model.requestAccessibility();
            }
        });
    }
    column_->addWidget(button_, 0, Qt::AlignHCenter);
    refresh();

    QPointer<AccessPage> self(this);
    // A generic lambda, so one handler serves both subscriptions; it ignores the value passed and
    // rereads the model in `refresh`.
    auto redraw = [self](const auto&) {
        if (self) {
            self->refresh();
        }
    };
    // The subscriptions live in `subscriptions_` for as long as the page does.
    subscriptions_.push_back(model.trusted().subscribe(redraw));
    subscriptions_.push_back(model.requested().subscribe(redraw));
}

void AccessPage::refresh() {
    OnboardingModel& model = context_.model;
    const OnboardingFlow& flow = *model.flow();
    const bool trusted = *model.trusted();
    // The flow decides prominence from the trust state. A prominent button also becomes the
    // default, which the welcome window's Return key clicks.
    const bool prominent = flow.openSettingsIsProminent(trusted);
    button_->setStyle(prominent ? WindowButton::Style::prominent : WindowButton::Style::bordered);
    button_->setDefault(prominent);
    // A repair asks for the switch to be turned off and on again, so it stays offered.
    button_->setEnabled(!trusted || flow.repair);
    // A repair shows no status line, so the rest of `refresh` is skipped.
    if (flow.repair) {
        return;
    }

    const Z::Colors& colors = context_.look.colors();
    // The old line is hidden at once so it leaves the column now; the widget itself is deleted
    // once control returns to the event loop.
    if (status_ != nullptr) {
        status_->hide();
        status_->deleteLater();
    }
    // Trusted gives a checkmark and text in the success colour. Requested but not yet trusted
    // gives the waiting text with no symbol. Otherwise the "later" text gets an empty symbol name
    // and the smaller metadata type.
    if (trusted) {
        const RGB success =
            WindowPalette::palette(context_.look.dark, context_.look.increasedContrast).success;
        status_ =
            new WelcomeStatus("checkmark.circle.fill", success, OnboardingSample::accessGranted,
                              Z::TypeScale::body, success, this);
    } else if (*model.requested()) {
        status_ = new WelcomeStatus(std::nullopt, colors.secondary, OnboardingSample::accessWaiting,
                                    Z::TypeScale::body, colors.secondary, this);
    } else {
        status_ = new WelcomeStatus(std::string(), colors.secondary, OnboardingSample::accessLater,
                                    Z::TypeScale::metadata, colors.secondary, this);
    }
    // The new line is always appended at the end of the column, below the button.
    column_->addWidget(status_);
}

}  // namespace vz
