/*
 * Builds the sample page: a title and paragraph, a working StripRow inside strip chrome that holds
 * the sample buttons, the sample note, and a status line. Presses on the row go to the onboarding
 * model's pressSample. The page then follows the model's note and sampleStatus through
 * subscriptions, redrawing the note view and the status line when they change. Each subscription
 * holds only a QPointer to the page, so a callback that arrives after the page is gone does
 * nothing.
 */
#include "ui/onboarding/SamplePage.hpp"

#include <QPointer>
#include <QVBoxLayout>

#include "core/onboarding/OnboardingModel.hpp"
#include "core/onboarding/OnboardingSample.hpp"
#include "ui/onboarding/SampleNoteView.hpp"
#include "ui/onboarding/WelcomeParts.hpp"
#include "ui/onboarding/WelcomeText.hpp"
#include "ui/strip/StripChrome.hpp"
#include "ui/strip/StripRow.hpp"

namespace vz {

namespace {

using Z = DesignTokens::ZezizIdu;

}  // namespace

SamplePage::SamplePage(const WelcomeContext& context, QWidget* parent)
    : QWidget(parent), context_(context) {
    const WelcomeLook& look = context.look;
    OnboardingModel& model = context.model;
    auto* column = WelcomeParts::column(this, Z::Spacing::s);
    column->addWidget(WelcomeParts::title(model.flow()->stepTitle(), false, look, this));
    column->addWidget(WelcomeParts::paragraph(OnboardingSample::sampleText, look, this));

    chrome_ = new StripChrome(DesignTokens::Glass::Surface::strip, this);
    row_ = new StripRow();
    chrome_->setContent(row_);
    StripRow::Contents contents;
    contents.buttons = OnboardingSample::buttons();
    // The row reads the model's own flashes through a pointer, so the model must outlive the row.
    contents.flashes = &model.flashes();
    connect(row_, &StripRow::buttonPressed, this,
            [this](const StripButton& button) { context_.model.pressSample(button); });
    row_->set(std::move(contents));
    column->addSpacing(static_cast<int>(Z::Spacing::xs));
    column->addWidget(chrome_, 0, Qt::AlignHCenter);

    note_ = new SampleNoteView(this);
    // The note is drawn once here from the model's current value. Later changes arrive through the
    // subscription.
    note_->set(*model.note(), look.colors());
    column->addWidget(note_, 0, Qt::AlignHCenter);

    status_ = new WelcomeText(" ", Z::TypeScale::metadata, look.colors().secondary,
                              Qt::AlignHCenter, this);
    column->addWidget(status_);
    // The status line is filled before subscribing, so it is right even if the status never
    // changes.
    showStatus();

    // The page can be destroyed before the model's subscriptions end. The guard turns any late
    // callback into a no-op.
    QPointer<SamplePage> self(this);
    subscriptions_.push_back(model.note().subscribe([self](const SampleNote& note) {
        if (self) {
            self->note_->set(note, self->context_.look.colors());
        }
    }));
    subscriptions_.push_back(model.sampleStatus().subscribe([self](const auto&) {
        if (self) {
            self->showStatus();
        }
    }));
    WelcomeParts::followStripTheme(context, this, {chrome_});
}

void SamplePage::showStatus() {
    const auto& status = *context_.model.sampleStatus();
    // A space keeps the line's height until the first command; it says nothing then.
    status_->setText(status.value_or(" "));
    // With no status the accessible name is empty, so the placeholder space is never read aloud.
    status_->setAccessibleName(status ? status_->text() : QString());
}

}  // namespace vz
