/*
 * Builds and keeps current the inspector row for a command's own hot key: a not-ready label, or a
 * group of record button, recording face and clear button, with a warning line and a usage note
 * beneath. The constructor lays these out and subscribes to the shortcut settings and to the
 * model's hot-key, app-set, pin and action stores, and every one of those notifications calls
 * refresh. refresh derives the target from the current item through the controller, decides
 * readiness, and only when ready fills in the key text, which record face shows, the clear button
 * and the warning. The buttons route to toggleRecording and clearKey, which act on the target that
 * refresh last derived; the recording itself is carried out by ShortcutSettings.
 */
#include "ui/editor/CommandShortcutRow.hpp"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/settings/SettingsKit.hpp"
#include "core/settings/ShortcutSettings.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSymbolButton.hpp"
#include "ui/settings/SettingsWarningLine.hpp"

namespace vz {

CommandShortcutRow::CommandShortcutRow(StripEditorController& controller,
                                       ShortcutSettings& shortcuts, StripModel& model,
                                       QWidget* parent)
    : QWidget(parent),
      controller_(controller),
      shortcuts_(shortcuts),
      model_(model),
      notReady_(new SettingsLabel("Finish the command first", SettingsKit::labelType,
                                  SettingsLabel::Role::secondary)),
      controls_(new QWidget),
      record_(new SettingsPushButton("Record Shortcut…", false)),
      recordingFace_(new SettingsPushButton("Type a shortcut…", true)),
      clear_(new SettingsSymbolButton("xmark.circle.fill", SettingsSymbolButton::Tint::secondary,
                                      14, QStringLiteral("×"))),
      warning_(new SettingsWarningLine),
      note_(new SettingsLabel(QString(), DesignTokens::WindowType::help,
                              SettingsLabel::Role::secondary)) {
    // The outer column stacks the titled row, the warning line and the note with no margins of its
    // own.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    auto* buttons = new QHBoxLayout(controls_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(4);
    // Both faces get the same minimum width, so swapping one for the other while recording does
    // not change the row's width.
    record_->setMinimumWidth(recordWidth);
    buttons->addWidget(record_);
    // While recording, the button is tinted with the accent colour.
    recordingFace_->setMinimumWidth(recordWidth);
    recordingFace_->setAccessibleName("Recording shortcut");
    buttons->addWidget(recordingFace_);
    clear_->setToolTip("Clear this shortcut");
    clear_->setAccessibleName("Clear shortcut");
    buttons->addWidget(clear_);

    // notReady_ and controls_ share one horizontal slot, and refresh shows exactly one of them, so
    // the row's value area holds either the text or the buttons.
    auto* stack = new QWidget;
    auto* stackRow = new QHBoxLayout(stack);
    stackRow->setContentsMargins(0, 0, 0, 0);
    stackRow->addWidget(notReady_);
    stackRow->addWidget(controls_);
    auto* row = new SettingsRow("Keyboard shortcut", stack);
    // The title is kept on one line; the qobject_cast skips this when the row's label is not a
    // QLabel.
    if (auto* title = qobject_cast<QLabel*>(row->label())) {
        title->setWordWrap(false);
    }
    // The row is held at least one push button tall, so its height does not depend on whether the
    // buttons or the not-ready text are shown.
    row->setMinimumHeight(static_cast<int>(SettingsPushButton::height));
    column->addWidget(row);
    column->addWidget(warning_);
    column->addWidget(note_);

    // Both faces go through the same toggle, so whichever one is visible starts or stops
    // recording.
    connect(record_, &QPushButton::clicked, this, [this] { toggleRecording(); });
    connect(recordingFace_, &QPushButton::clicked, this, [this] { toggleRecording(); });
    connect(clear_, &QToolButton::clicked, this, [this] { clearKey(); });
    // Each subscription re-runs refresh; the Subscription objects are held in subscriptions_ for
    // as long as the row.
    subscriptions_.push_back(
        shortcuts_.recordingButton.subscribe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(
        shortcuts_.buttonWarnings.subscribe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(model_.buttonHotKeys().subscribe([this](const auto&) { refresh(); }));
    // Whether a place can take a key depends on what is stored: an edit, an undo or a redo is
    // published before it reaches the stores.
    subscriptions_.push_back(model_.appSets().subscribe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(model_.pins().subscribe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(model_.actions().subscribe([this](const auto&) { refresh(); }));
    // With no item set yet, this first refresh shows the not-ready text, hides the controls and
    // the note, and clears the warning.
    refresh();
}

// The current face is read from its visibility within controls_, not on screen, so the answer
// holds even while the row or its window is hidden.
SettingsPushButton* CommandShortcutRow::recordButton() const {
    return recordingFace_->isVisibleTo(controls_) ? recordingFace_ : record_;
}

// Setting an item always refreshes, so the target and readiness are re-derived at once.
void CommandShortcutRow::setItem(const std::optional<EditorItem>& item) {
    item_ = item;
    refresh();
}

void CommandShortcutRow::toggleRecording() {
    // Does nothing without a target, which refresh clears whenever the item cannot take a key.
    if (!target_) {
        return;
    }
    // The target is copied first so the value handed on is the one the click was for, even if
    // prepareHotKey leads to a refresh that changes target_.
    const ButtonTarget target = *target_;
    controller_.prepareHotKey(target);
    std::optional<LocalKeyMonitor::WindowID> window;
    // A native window id is passed only when the window has one (non-zero); otherwise recording is
    // started with no window.
    if (const WId id = this->window()->effectiveWinId(); id != 0) {
        window = static_cast<LocalKeyMonitor::WindowID>(id);
    }
    shortcuts_.toggleRecording(target, window);
}

void CommandShortcutRow::clearKey() {
    if (target_) {
        shortcuts_.clear(*target_);
    }
}

// ready needs an item, a target from hotKeyTarget and canAssignHotKey to agree; an item that has a
// target but that canAssignHotKey rejects still shows "Finish the command first".
void CommandShortcutRow::refresh() {
    target_ = item_ ? controller_.hotKeyTarget(*item_) : std::nullopt;
    const bool ready = item_ && target_ && controller_.canAssignHotKey(*item_);
    notReady_->setVisible(!ready);
    controls_->setVisible(ready);
    const auto& store = model_.buttonHotKeys().get();
    // The count is of every stored entry, not just this item's: with 3 entries the note ends "3 of
    // <cap> used."
    const std::size_t used = store.entries().size();
    note_->setText(QtText::toQString("Optional. Runs this command even when the strip is closed. " +
                                     std::to_string(used) + " of " +
                                     std::to_string(ButtonHotKeyStore::cap) + " used."));
    // The note shows only when ready, but its text and height are updated either way.
    note_->setVisible(ready);
    // The card gives a row the height of its unwrapped lines: the note keeps room for its lines.
    note_->setMinimumHeight(note_->heightForWidth(std::max(width(), 280)));
    // Not ready: the warning is cleared and the button faces keep whatever they last showed,
    // hidden inside controls_.
    if (!ready) {
        warning_->setText(std::nullopt);
        return;
    }
    const auto key = store.hotKey(*target_);
    // This row counts as recording only when the settings' recording target equals its own; a
    // recording for another button leaves this row on its normal face.
    const bool recording = shortcuts_.recordingButton.get() == target_;
    // With a key the button shows its combination and is read as "Shortcut: " plus that
    // combination; without one it reads "Record Shortcut…" and "Shortcut: none".
    const std::string shown = key ? KeyNames::combination(*key) : std::string();
    record_->setText(key ? QtText::toQString(shown) : "Record Shortcut…");
    record_->setAccessibleName(
        QtText::toQString("Shortcut: " + (key ? shown : std::string("none"))));
    record_->setVisible(!recording);
    recordingFace_->setVisible(recording);
    clear_->setVisible(key.has_value());
    const auto& warnings = shortcuts_.buttonWarnings.get();
    // A warning shows only when buttonWarnings has an entry keyed by this exact target; otherwise
    // the line is cleared.
    const auto warning = warnings.find(*target_);
    warning_->setText(warning == warnings.end() ? std::nullopt
                                                : std::optional<std::string>(warning->second));
}

}  // namespace vz
