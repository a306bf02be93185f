/*
 * Builds the suggestions settings section: three feature toggles, a row with the clear-usage
 * button, and one row per never-suggest entry, each with its own Remove button. Clicks on the
 * controls only call setters on settings_, which is built from the model and the page services.
 * The widgets are filled from the model by showPrefs and showNever. Each runs once in the
 * constructor and again through a subscription: preference changes call showPrefs, and
 * suggestion-centre state changes call showNever.
 */
#include "ui/settings/SuggestionsSection.hpp"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Text.hpp"
#include "core/design/WindowDesign.hpp"
#include "core/settings/AppDisplayName.hpp"
#include "core/strip/StripModel.hpp"
#include "core/suggestions/Suggester.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/FeatureToggle.hpp"
#include "ui/settings/SettingsActionRow.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSwitch.hpp"

namespace vz {

// Members are initialised in declaration order, so settings_ exists before any connection below
// can call it.
SuggestionsSection::SuggestionsSection(StripModel& model, const SettingsPageServices& services,
                                       QWidget* parent)
    : SettingsSection(QString::fromUtf8(SuggestSettings::header), QString(), parent),
      model_(model),
      services_(services),
      settings_(SuggestSettings::Dependencies{model, services.loop, services.alerts}),
      suggestions_(new FeatureToggle(QString::fromUtf8(SuggestSettings::suggestionsTitle),
                                     QString::fromUtf8(SuggestSettings::suggestionsInfo),
                                     {QString::fromUtf8(SuggestSettings::suggestionsHelp),
                                      QString::fromUtf8(Suggester::privacyLine)})),
      autoAdd_(new FeatureToggle(QString::fromUtf8(SuggestSettings::autoAddTitle),
                                 QString::fromUtf8(SuggestSettings::autoAddInfo),
                                 {QString::fromUtf8(SuggestSettings::autoAddHelp)})),
      tips_(new FeatureToggle(QString::fromUtf8(SuggestSettings::tipsTitle),
                              QString::fromUtf8(SuggestSettings::tipsInfo),
                              {QtText::toQString(SuggestSettings::tipsHelp())})),
      clear_(new SettingsPushButton(QString::fromUtf8(SuggestSettings::clearButton), false)) {
    // The fixed rows are added before showNever adds any never rows, so those rows come after the
    // usage row.
    addRow(suggestions_);
    addRow(autoAdd_);
    addRow(tips_);
    addRow(new SettingsRow(QString::fromUtf8(SuggestSettings::usageTitle), clear_));

    // QAbstractButton::clicked fires on user activation, and its bool is the checked state after
    // the click.
    connect(suggestions_->control(), &QAbstractButton::clicked, this,
            [this](bool on) { settings_.setSuggestions(on); });
    connect(autoAdd_->control(), &QAbstractButton::clicked, this,
            [this](bool on) { settings_.setAutoAddSuggestions(on); });
    connect(tips_->control(), &QAbstractButton::clicked, this,
            [this](bool on) { settings_.setShortcutTips(on); });
    connect(clear_, &QPushButton::clicked, this, [this] { settings_.confirmClearUsage(); });

    // Both views are filled once here, so the section shows the stored state before any change
    // arrives.
    showPrefs();
    showNever();
    subscriptions_.push_back(model_.prefs().subscribe([this](const auto&) { showPrefs(); }));
    // The suggestion centre may be absent. Then no state subscription is taken, and showNever
    // returns after removing any old rows.
    if (SuggestionCenter* center = model_.suggest()) {
        subscriptions_.push_back(center->state.subscribe([this](const auto&) { showNever(); }));
    }
}

SuggestionsSection::~SuggestionsSection() {
    // Dropped in the body, which runs before members and child widgets are destroyed, so a late
    // notification cannot reach showPrefs or showNever on a section being torn down.
    subscriptions_.clear();
}

// Copies the stored preferences into the three toggles. Auto-add is greyed out whenever
// suggestions are off but still shows its own stored value; for example, suggestions false with
// autoAddSuggestions true shows a disabled switch that is on.
void SuggestionsSection::showPrefs() {
    const StripPreferences& prefs = model_.prefs().get();
    suggestions_->showValue(prefs.suggestions);
    autoAdd_->showValue(prefs.autoAddSuggestions);
    autoAdd_->setEnabled(prefs.suggestions);
    tips_->showValue(prefs.shortcutTips);
}

// Rebuilds the never list from scratch on every state change. It takes the old rows off the card,
// then builds one row per key in center->state->never, in that order.
void SuggestionsSection::showNever() {
    // A row's own Remove may be what changed the list: the old rows go once its click is done.
    for (SettingsActionRow* row : neverRows_) {
        card()->removeRow(row);
        // Hidden at once, so the row disappears now even though its deletion is deferred.
        row->hide();
        row->deleteLater();
    }
    neverRows_.clear();
    SuggestionCenter* center = model_.suggest();
    if (center == nullptr) {
        return;
    }
    for (const UsageItemKey& key : center->state->never) {
        // The title and the app come from the usage record in the settings file.
        const std::string title = Text::displayLine(key.title(), MenuTarget::longestTitle);
        const std::string app = appNameOrID(key.bundleID, model_.appSets().get(), services_.names);
        auto* row = new SettingsActionRow;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(static_cast<int>(DesignTokens::Window::helpGap) * 3);
        auto* column = new QVBoxLayout;
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        column->addWidget(new SettingsLabel(
            DisplayText::line(title), DesignTokens::WindowType::body, SettingsLabel::Role::ink));
        column->addWidget(new SettingsLabel(DisplayText::line(SuggestSettings::neverLine(app)),
                                            DesignTokens::WindowType::help,
                                            SettingsLabel::Role::secondary));
        // Stretch 1 gives the spare width to the text column, which pushes Remove to the trailing
        // edge.
        layout->addLayout(column, 1);
        auto* remove = new SettingsPushButton(QString::fromUtf8(SuggestSettings::remove), false);
        remove->setToolTip(QString::fromUtf8(SuggestSettings::removeTooltip));
        remove->setAccessibleName(DisplayText::line(SuggestSettings::removeLabel(title)));
        layout->addWidget(remove, 0, Qt::AlignVCenter);
        // The key is captured by value, so the action stays valid after the loop ends and after
        // the centre's list changes. The same action backs the button and the row's own action
        // list, so both remove the same entry.
        const auto run = [this, key] { settings_.removeNever(key); };
        connect(remove, &QPushButton::clicked, this, run);
        row->setActions({{QString::fromUtf8(SuggestSettings::remove), run}});
        // The title and the app line are joined with a comma, so assistive technology reads the
        // row as one sentence.
        row->setAccessibleName(DisplayText::line(title) + QStringLiteral(", ") +
                               DisplayText::line(SuggestSettings::neverLine(app)));
        addRow(row);
        neverRows_.push_back(row);
    }
}

}  // namespace vz
