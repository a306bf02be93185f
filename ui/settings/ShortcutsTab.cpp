/*
 * Builds the Shortcuts page in three sections and keeps it in step with the model and
 * ShortcutSettings through subscriptions. Each section has a build step, which creates its widgets
 * once, and a refresh step, which writes the current state into them. The constructor builds all
 * three sections, subscribes, and then refreshes each. Command rows are rebuilt only when the list
 * of candidates changes; otherwise only their clear buttons and warnings are updated. Recording is
 * stopped when the page hides or is destroyed.
 */
#include "ui/settings/ShortcutsTab.hpp"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/settings/ShortcutSettings.hpp"
#include "core/settings/ShortcutsPage.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/InfoButton.hpp"
#include "ui/settings/SettingLabel.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsKeyRecorder.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz {

namespace {

using Slot = HotKeyCenter::Slot;

// A sentence of the core that names keys, as this desktop writes them.
QString keysText(const std::string& sentence) {
    // Core sentences name keys in the home platform's glyphs; KeyNames::text rewrites them before
    // conversion.
    return QtText::toQString(KeyNames::text(sentence));
}

// A row with its warning line under it, 4 apart.
QWidget* withWarning(QWidget* row, SettingsWarningLine* warning) {
    // The row and warning are stacked in a margin-less column, so the warning's own left margin
    // lines its text up under the row.
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(DesignTokens::Window::helpGap));
    layout->addWidget(row);
    layout->addWidget(warning);
    return box;
}

// A slot with no entry gives nullopt, which hides its warning line.
std::optional<std::string> warningFor(const std::map<Slot, std::string>& warnings, Slot slot) {
    const auto found = warnings.find(slot);
    return found == warnings.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace

ShortcutClearButton::ShortcutClearButton(QWidget* parent) : QAbstractButton(parent) {
    // StrongFocus lets the clear button take Tab and click focus, unlike the toolbar buttons.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString::fromUtf8(ShortcutsPage::clearHelp));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ShortcutClearButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto& colors = SettingsLook::of(this).colors();
    const QColor color = QtColors::color(isDown() ? colors.ink : colors.secondary);
    QtSymbols::paint(painter, ShortcutsPage::clearSymbol, QRectF(rect()).adjusted(1, 1, -1, -1),
                     color);
    // The focus ring is drawn only when focus arrived by keyboard, which Qt marks on the window
    // with WA_KeyboardFocusChange.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(QtColors::color(colors.accent, 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

ShortcutsTab::ShortcutsTab(const SettingsPageContext& context, QWidget* parent)
    : SettingsPage(parent), context_(context) {
    setAccessibleName(QStringLiteral("Shortcuts"));
    // All widgets exist before the subscriptions, since each refresh dereferences them.
    buildKeys();
    buildCheatSheet();
    buildCommands();

    StripModel& model = context_.model;
    ShortcutSettings& shortcuts = context_.shortcuts;
    // A preference change refreshes both the key rows and the cheat sheet.
    subscriptions_.push_back(model.prefs().subscribe([this](const auto&) {
        refreshKeys();
        refreshCheatSheet();
    }));
    subscriptions_.push_back(shortcuts.warnings.subscribe([this](const auto&) { refreshKeys(); }));
    // Actions, pins and app sets can change which commands are candidates, so they rebuild the
    // rows; key and warning changes below only update the existing rows.
    const auto commandsChanged = [this](const auto&) { refreshCommands(); };
    subscriptions_.push_back(model.actions().subscribe(commandsChanged));
    subscriptions_.push_back(model.pins().subscribe(commandsChanged));
    subscriptions_.push_back(model.appSets().subscribe(commandsChanged));
    const auto keysChanged = [this](const auto&) { refreshCommandKeys(); };
    subscriptions_.push_back(model.buttonHotKeys().subscribe(keysChanged));
    subscriptions_.push_back(shortcuts.buttonWarnings.subscribe(keysChanged));
    refreshKeys();
    refreshCheatSheet();
    refreshCommands();
}

ShortcutsTab::~ShortcutsTab() {
    // Any recording still running stops with the page, so none outlives its recorder widgets.
    context_.shortcuts.stopRecording();
}

SettingsKeyRecorder* ShortcutsTab::slotRecorder(Slot slot) const {
    // Any slot other than toggle maps to the search widgets.
    return slot == Slot::toggle ? toggleRecorder_ : searchRecorder_;
}

SettingsWarningLine* ShortcutsTab::slotWarning(Slot slot) const {
    return slot == Slot::toggle ? toggleWarning_ : searchWarning_;
}

// ---- Strip and search ---------------------------------------------------------------------

void ShortcutsTab::buildKeys() {
    keys_ = new SettingsSection(QString::fromUtf8(ShortcutsPage::keysHeading),
                                keysText(ShortcutsPage::keysFooter));
    addSection(keys_);
    restore_ = new SettingsPushButton(QString::fromUtf8(ShortcutsPage::restoreDefaults), false);
    // The click only asks the settings to restore; the page's state is redrawn by whatever
    // notifications that triggers.
    connect(restore_, &QAbstractButton::clicked, this,
            [this] { context_.shortcuts.restoreDefaults(); });
    keys_->header()->addTrailing(restore_);

    // One row each for the toggle and search slots; their recorder and warning pointers are stored
    // for refreshKeys and the slot accessors.
    for (const Slot slot : {Slot::toggle, Slot::search}) {
        auto* recorder = new SettingsKeyRecorder(context_.shortcuts, context_.model, slot);
        auto* warning = new SettingsWarningLine;
        // The description marks the warning as changing often, as it follows each check of the
        // recorded key.
        warning->setAccessibleDescription(QStringLiteral("Updates often"));
        auto* row =
            new SettingsRow(new SettingLabel(QtText::toQString(ShortcutsPage::slotTitle(slot)),
                                             keysText(ShortcutsPage::keyHelp)),
                            recorder);
        keys_->addRow(withWarning(row, warning));
        (slot == Slot::toggle ? toggleRecorder_ : searchRecorder_) = recorder;
        (slot == Slot::toggle ? toggleWarning_ : searchWarning_) = warning;
    }
}

void ShortcutsTab::refreshKeys() {
    // Restore is enabled only while some key differs from the defaults.
    restore_->setEnabled(!context_.shortcuts.usesDefaults());
    const auto& warnings = context_.shortcuts.warnings.get();
    toggleWarning_->setText(warningFor(warnings, Slot::toggle));
    searchWarning_->setText(warningFor(warnings, Slot::search));
}

// ---- Cheat sheet --------------------------------------------------------------------------

void ShortcutsTab::buildCheatSheet() {
    cheatSheet_ = new SettingsSection(QString::fromUtf8(ShortcutsPage::cheatSheetHeading));
    addSection(cheatSheet_);
    cheatSheetPicker_ = new QComboBox;
    cheatSheetPicker_->setAccessibleName(QString::fromUtf8(ShortcutsPage::cheatSheetTitle));
    cheatSheetPicker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Items are added in allCases order, so item index i maps to allCases()[i] in the handler
    // below.
    for (const auto mode : CheatSheetTriggerMode::allCases()) {
        cheatSheetPicker_->addItem(keysText(CheatSheetTriggerMode(mode).title()));
    }
    connect(cheatSheetPicker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Qt reports -1 when the box has no current item; that case writes nothing.
        if (index < 0) {
            return;
        }
        // The whole preferences value is copied, one field is changed, and the value is set back,
        // leaving the other preferences as they were.
        StripPreferences next = context_.model.prefs().get();
        next.cheatSheetTrigger =
            CheatSheetTriggerMode::allCases().at(static_cast<std::size_t>(index));
        context_.model.setPrefs(next);
    });
    cheatSheetLabel_ = new QWidget;
    auto* holder = new QHBoxLayout(cheatSheetLabel_);
    holder->setContentsMargins(0, 0, 0, 0);
    cheatSheetHelp_ = new SettingsLabel(QString(), DesignTokens::WindowType::help,
                                        SettingsLabel::Role::secondary);
    cheatSheetHelp_->setWordWrap(true);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(DesignTokens::Window::helpGap));
    column->addWidget(new SettingsRow(cheatSheetLabel_, cheatSheetPicker_));
    column->addWidget(cheatSheetHelp_);
    // The help is in place before the row is measured in the card.
    refreshCheatSheet();
    cheatSheet_->addRow(box);
}

void ShortcutsTab::refreshCheatSheet() {
    const CheatSheetTriggerMode mode = context_.model.prefs()->cheatSheetTrigger;
    {
        // Blocked so that setting the index from the model does not write the same mode back
        // through the handler; the index assumes a mode's value equals its position in allCases.
        const QSignalBlocker quiet(cheatSheetPicker_);
        cheatSheetPicker_->setCurrentIndex(static_cast<int>(mode));
    }
    const QString help = keysText(ShortcutsPage::cheatSheetHelp(mode));
    cheatSheetHelp_->setText(help);
    // The label's help follows the mode: the label is made again for a new one.
    if (auto* shown =
            cheatSheetLabel_->findChild<SettingLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A label already showing this help is kept, so unchanged modes rebuild nothing.
        if (shown->info()->help() == help) {
            return;
        }
        shown->hide();
        // Detaching at once removes the old label from cheatSheetLabel_'s children, so a later
        // findChild cannot return it before deleteLater runs.
        shown->setParent(nullptr);
        shown->deleteLater();
    }
    // The new label goes into the holder layout, taking the old one's place.
    cheatSheetLabel_->layout()->addWidget(
        new SettingLabel(QString::fromUtf8(ShortcutsPage::cheatSheetTitle), help));
}

// ---- Command shortcuts --------------------------------------------------------------------

void ShortcutsTab::buildCommands() {
    commands_ = new SettingsSection(QString::fromUtf8(ShortcutsPage::commandsHeading));
    addSection(commands_);
    // The empty state is shown only while there are no candidates.
    empty_ = new WindowStateView;
    empty_->setState(ShortcutsPage::emptySymbol, QString::fromUtf8(ShortcutsPage::emptyTitle),
                     QString::fromUtf8(ShortcutsPage::emptyText), std::nullopt);
    commands_->addRow(empty_);
}

void ShortcutsTab::refreshCommands() {
    const std::vector<ButtonHotKeyCandidate> candidates = context_.model.hotKeyCandidates();
    std::vector<ButtonHotKeyCandidate> shown;
    for (const auto& row : rows_) {
        shown.push_back(row.candidate);
    }
    // The same candidates with rows already built need only a key refresh; with no candidates and
    // no rows the check fails, so the first call still falls through and shows the empty state.
    if (shown == candidates && !rowWidgets_.empty()) {
        refreshCommandKeys();
        return;
    }
    // Later, since a row may hold the button whose press is being handled.
    for (QWidget* widget : rowWidgets_) {
        widget->hide();
        commands_->card()->removeRow(widget);
        widget->deleteLater();
    }
    rowWidgets_.clear();
    rows_.clear();
    // The empty state is shown exactly when the new list has no commands.
    empty_->setVisible(candidates.empty());
    const AppSetStore& sets = context_.model.appSets().get();
    for (const auto& candidate : candidates) {
        // Names pass through DisplayText::line before use, for the title, the recorder and the
        // clear button's accessible name.
        const QString name = DisplayText::line(candidate.name);
        auto* title = new SettingsLabel(name, SettingsKit::labelType, SettingsLabel::Role::ink);
        title->setWordWrap(false);
        auto* scope = new SettingsLabel(
            DisplayText::line(ShortcutsPage::scope(candidate, sets, context_.services.names)),
            DesignTokens::WindowType::help, SettingsLabel::Role::secondary);
        scope->setWordWrap(false);
        auto* names = new QWidget;
        auto* nameColumn = new QVBoxLayout(names);
        nameColumn->setContentsMargins(0, 0, 0, 0);
        nameColumn->setSpacing(1);
        nameColumn->addWidget(title);
        nameColumn->addWidget(scope);

        auto* recorder =
            new SettingsKeyRecorder(context_.shortcuts, context_.model, candidate.target, name);
        auto* clear = new ShortcutClearButton;
        clear->setAccessibleName(DisplayText::line(ShortcutsPage::clearLabel(candidate.name)));
        // The target is copied into the lambda, so a click clears that command's key even if the
        // candidate list changes later.
        const ButtonTarget target = candidate.target;
        connect(clear, &QAbstractButton::clicked, this,
                [this, target] { context_.shortcuts.clear(target); });

        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->setSpacing(8);
        lineLayout->addWidget(names, 1, Qt::AlignVCenter);
        lineLayout->addWidget(recorder, 0, Qt::AlignVCenter);
        lineLayout->addWidget(clear, 0, Qt::AlignVCenter);
        auto* warning = new SettingsWarningLine;
        QWidget* row = withWarning(line, warning);
        commands_->addRow(row);
        rowWidgets_.push_back(row);
        // rows_ and rowWidgets_ are filled together, one entry per candidate in the same order;
        // the check above relies on rows_ holding the shown candidates.
        rows_.push_back({candidate, title, scope, recorder, clear, warning});
    }
    refreshCommandKeys();
}

void ShortcutsTab::refreshCommandKeys() {
    const ButtonHotKeyStore& store = context_.model.buttonHotKeys().get();
    const auto& warnings = context_.shortcuts.buttonWarnings.get();
    for (const auto& row : rows_) {
        // The clear button is shown only while the command has a stored key.
        row.clear->setVisible(store.hotKey(row.candidate.target).has_value());
        const auto found = warnings.find(row.candidate.target);
        row.warning->setText(found == warnings.end() ? std::nullopt : std::optional(found->second));
    }
    // The footer counts every entry in the store, not only the rows shown.
    commands_->setFooter(QtText::toQString(ShortcutsPage::commandsFooter(store.entries().size())));
}

void ShortcutsTab::hideEvent(QHideEvent* event) {
    SettingsPage::hideEvent(event);
    // Hiding the page, as when another tab is chosen, ends any recording in progress.
    context_.shortcuts.stopRecording();
}

}  // namespace vz
