/*
 * Builds the Features & Access page from FeaturesPage's texts and toggle tables and keeps it in
 * step with StripModel. The constructor creates the sections in page order, connects each switch's
 * clicked signal to FeaturesPage::set with the StripPreferences member it stands for, draws the
 * current state, then subscribes to trust, preferences and, when a meeting model exists, Chrome
 * refusal. Clicks write only to the model; the show* methods redraw from the model without
 * emitting.
 */
#include "ui/settings/FeaturesTab.hpp"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/meeting/MeetingModel.hpp"
#include "core/settings/FeaturesPage.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/settings/FeatureToggle.hpp"
#include "ui/settings/SettingsDisclosure.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsStatusLine.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/SuggestionsSection.hpp"

namespace vz {

namespace {

// The disclosure's lines stand 2 under its title, 4 apart.
constexpr int detailsTop = 2;
constexpr int detailsSpacing = 4;

SettingsLabel* helpLabel(const char* text) {
    return new SettingsLabel(QString::fromUtf8(text), DesignTokens::WindowType::help,
                             SettingsLabel::Role::secondary);
}

// The table's help lines become the toggle's help, and the two-argument constructor makes the
// first of them the info text, or the title when there are none.
FeatureToggle* makeToggle(const FeaturesPage::Toggle& toggle) {
    QStringList help;
    for (const char* line : toggle.help) {
        help << QString::fromUtf8(line);
    }
    return new FeatureToggle(QString::fromUtf8(toggle.title), help);
}

}  // namespace

FeaturesTab::FeaturesTab(StripModel& model, const SettingsPageServices& services, QWidget* parent)
    : SettingsPage(parent), model_(model) {
    // Accessibility.
    auto* access = new SettingsSection(QString::fromUtf8(FeaturesPage::accessHeader));
    auto* state = new QWidget;
    auto* stateRow = new QHBoxLayout(state);
    stateRow->setContentsMargins(0, 0, 0, 0);
    stateRow->setSpacing(static_cast<int>(DesignTokens::Window::helpGap) * 2);
    permission_ = new SettingsStatusLine(DesignTokens::WindowType::body);
    openSettings_ = new SettingsPushButton(QString::fromUtf8(FeaturesPage::openSettings), false);
    stateRow->addWidget(permission_, 0, Qt::AlignVCenter);
    stateRow->addWidget(openSettings_, 0, Qt::AlignVCenter);
    connect(openSettings_, &QPushButton::clicked, this,
            [this] { model_.openAccessibilityPrivacyPane(); });
    access->addRow(new SettingsRow(QString::fromUtf8(FeaturesPage::permissionTitle), state));
    access->addRow(helpLabel(FeaturesPage::accessHelp));
    addSection(access);

    // The strip's extras.
    auto* strip = new SettingsSection(QString::fromUtf8(FeaturesPage::stripHeader));
    // Parallel to toggles_: fields[i] is the preference member that toggles_[i] writes. Both are
    // filled strip toggles first, then meeting toggles, the same order showPrefs walks.
    std::vector<bool StripPreferences::*> fields;
    for (const auto& toggle : FeaturesPage::stripToggles()) {
        toggles_.push_back(makeToggle(toggle));
        fields.push_back(toggle.field);
        strip->addRow(toggles_.back());
    }
    addSection(strip);

    suggestions_ = new SuggestionsSection(model_, services);
    addSection(suggestions_);

    // Meetings.
    auto* meetings = new SettingsSection(QString::fromUtf8(FeaturesPage::meetingsHeader));
    for (const auto& toggle : FeaturesPage::meetingToggles()) {
        toggles_.push_back(makeToggle(toggle));
        fields.push_back(toggle.field);
        meetings->addRow(toggles_.back());
    }
    auto* disclosure = new QWidget;
    auto* disclosureColumn = new QVBoxLayout(disclosure);
    disclosureColumn->setContentsMargins(0, 0, 0, 0);
    disclosureColumn->setSpacing(detailsTop);
    details_ = new SettingsDisclosure(QString::fromUtf8(FeaturesPage::detailsTitle));
    disclosureColumn->addWidget(details_, 0, Qt::AlignLeading);
    detailsContent_ = new QWidget;
    auto* lines = new QVBoxLayout(detailsContent_);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(detailsSpacing);
    lines->addWidget(helpLabel(FeaturesPage::detailsFirst));
    lines->addWidget(helpLabel(FeaturesPage::detailsSecond));
    // Hidden until the disclosure emits toggled(true); toggled(false) hides the lines again.
    detailsContent_->setVisible(false);
    disclosureColumn->addWidget(detailsContent_);
    connect(details_, &QAbstractButton::toggled, detailsContent_, &QWidget::setVisible);
    meetings->addRow(disclosure);
    chromeNote_ = new SettingsWarningLine;
    meetings->addRow(chromeNote_);
    addSection(meetings);

    // Connected to clicked, which fires on user action and not on setChecked, so showValue's
    // redraws never write back to the model. Each lambda captures its field by value.
    for (std::size_t i = 0; i < toggles_.size(); ++i) {
        connect(toggles_[i]->control(), &QAbstractButton::clicked, this,
                [this, field = fields[i]](bool on) { FeaturesPage::set(model_, field, on); });
    }

    showAccess();
    showPrefs();
    showChromeNote();
    subscriptions_.push_back(model_.isTrusted().subscribe([this](bool) { showAccess(); }));
    subscriptions_.push_back(model_.prefs().subscribe([this](const auto&) {
        showPrefs();
        showChromeNote();
    }));
    if (MeetingModel* meeting = model_.meeting()) {
        subscriptions_.push_back(
            meeting->chromeDenied.subscribe([this](bool) { showChromeNote(); }));
    }
}

FeaturesTab::~FeaturesTab() {
    // Ends the subscriptions first in teardown, so no callback runs into a page whose widgets are
    // going away.
    subscriptions_.clear();
}

void FeaturesTab::refreshAccess() {
    FeaturesPage::refreshAccess(model_);
}

void FeaturesTab::showEvent(QShowEvent* event) {
    SettingsPage::showEvent(event);
    // Checks access again each time the page appears; the status itself is redrawn only through
    // the isTrusted subscription.
    refreshAccess();
}

void FeaturesTab::showAccess() {
    // The button turns the desktop's accessibility support on: offered only while it is off.
    openSettings_->setVisible(!model_.isTrusted().get());
    if (model_.isTrusted().get()) {
        permission_->setStatus(QString::fromUtf8(FeaturesPage::allowed),
                               FeaturesPage::allowedSymbol, WindowPalette::Role::success);
    } else {
        permission_->setStatus(QString::fromUtf8(FeaturesPage::notAllowed),
                               FeaturesPage::notAllowedSymbol, WindowPalette::Role::warning);
    }
}

void FeaturesTab::showPrefs() {
    const StripPreferences& prefs = model_.prefs().get();
    // i runs over toggles_ in build order, strip tables then meeting tables, so both tables must
    // list the same toggles, in the same order, as when the page was built.
    std::size_t i = 0;
    for (const auto* list : {&FeaturesPage::stripToggles(), &FeaturesPage::meetingToggles()}) {
        for (const auto& toggle : *list) {
            toggles_[i++]->showValue(prefs.*(toggle.field));
        }
    }
    // browserMeetings is the last toggle built. FeaturesPage decides from the preferences whether
    // it can be changed; disabled, it still shows its value.
    browserMeetings()->setEnabled(FeaturesPage::canChangeBrowserMeetings(prefs));
}

void FeaturesTab::showChromeNote() {
    const MeetingModel* meeting = model_.meeting();
    // The preferences are published before the meeting model takes them: both must be on.
    const bool shows =
        meeting != nullptr && model_.prefs()->browserMeetings &&
        FeaturesPage::showsChromeWarning(meeting->browserMeetings(), meeting->chromeDenied.get());
    // A nullopt text clears the warning line; that is the case with no meeting model or with
    // browser meetings off in the preferences.
    chromeNote_->setText(shows ? std::optional<std::string>(FeaturesPage::chromeWarning)
                               : std::nullopt);
}

}  // namespace vz
