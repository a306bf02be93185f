/*
 * A modal dialog for creating or editing a custom command around an ActionEditor, whose draft,
 * placement and app id hold every value the dialog shows. Each control's handler writes the user's
 * change into the editor and calls refresh, which rewrites all controls from the editor, shows
 * only the rows the command's kind uses and recomputes the problem line that gates the confirm
 * button. refreshing_ keeps refresh's own setText, setChecked and setValue calls from feeding back
 * into the editor through signals they fire. A KeystrokeRecorder captures keys for keystroke
 * commands, and finish passes the cleaned command, or nothing, to onDone at most once.
 */
#include "ui/settings/ActionEditorSheet.hpp"

#include <QAccessible>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/commands/KeystrokeRecorder.hpp"
#include "core/design/WindowDesign.hpp"
#include "core/editing/SymbolSearch.hpp"
#include "core/settings/SettingsKit.hpp"
#include "platform/api/KeyboardLayout.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsSwitchRow.hpp"
#include "ui/settings/SettingsSymbolButton.hpp"
#include "ui/settings/SettingsSymbolImage.hpp"
#include "ui/settings/SettingsWarningLine.hpp"

namespace vz {

namespace {

using WT = DesignTokens::WindowType;

// A section of the sheet's form: a card with an optional footer, no header.
SettingsSection* formSection() {
    auto* section = new SettingsSection(QString());
    // With the header hidden, the section is just a card with its footer.
    section->header()->setVisible(false);
    return section;
}

QLineEdit* textField(const QString& placeholder, const QString& accessibleName) {
    auto* field = new QLineEdit;
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(accessibleName);
    // 240 by default; the symbol field lowers its own to 170 to make room for the preview and the
    // menu button.
    field->setMinimumWidth(240);
    return field;
}

// The line over the footer, in the look the sheet is shown in.
class Hairline final : public QWidget {
  public:
    Hairline() { setFixedHeight(1); }

  protected:
    void paintEvent(QPaintEvent*) override {
        // A 1-pixel line in the secondary colour at 30% opacity.
        QPainter(this).fillRect(rect(),
                                QtColors::color(SettingsLook::of(this).colors().secondary, 0.3));
    }
};

QIcon symbolIcon(std::string_view symbol, const QColor& color) {
    return QtSymbols::icon(symbol, color);
}

}  // namespace

ActionEditorSheet::ActionEditorSheet(ActionEditor editor, Services services, QWidget* parent)
    : QDialog(parent), editor_(std::move(editor)), services_(std::move(services)) {
    setWindowTitle(editor_.isNew() ? "New Custom Command" : "Edit Custom Command");
    // WindowModal blocks input to the parent window only.
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetWidth, sheetHeight);
    recorder_ =
        std::make_unique<KeystrokeRecorder>(services_.keys, services_.hotKeys, services_.layout);
    // Any change of recording state, or of the kept approvals when that service is given,
    // refreshes, so the keys row, the Record button and the warnings follow it.
    recordingSink_ = recorder_->isRecording.subscribe([this](bool) { refresh(); });
    if (services_.approvalsKept) {
        keepingSink_ = services_.approvalsKept->subscribe([this](const auto&) { refresh(); });
    }

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // page_ takes the three form sections and all spare height; the hairline and the footer stay
    // below it.
    page_ = new SettingsPage;
    outer->addWidget(page_, 1);
    buildIdentity();
    buildPayload();
    buildPlacement();
    outer->addWidget(new Hairline);
    outer->addWidget(buildFooter());
    // The controls are built empty; this first refresh fills all of them from the editor.
    refresh();
}

ActionEditorSheet::~ActionEditorSheet() {
    // The subscriptions are dropped before the recorder stops, so the stop's change of isRecording
    // does not call refresh on a sheet being destroyed.
    recordingSink_ = {};
    keepingSink_ = {};
    recorder_->stop();
}

void ActionEditorSheet::buildIdentity() {
    auto* section = formSection();
    name_ = textField("Shown on the strip", "Name");
    section->addRow(new SettingsRow("Name", name_));
    // textEdited fires only for typing, not for setText in refresh, so the line-field handlers
    // need no refreshing_ check, unlike the textChanged, toggled and valueChanged handlers below.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.draft.name = QtText::fromQString(text);
        refresh();
    });

    symbol_ = textField("Symbol name", "Symbol");
    symbol_->setMinimumWidth(170);
    symbolPreview_ = new SettingsSymbolImage(22, 22);
    symbolPreview_->setAccessibleName("Symbol preview");
    commonSymbols_ = new SettingsSymbolButton(
        "square.grid.2x2", SettingsSymbolButton::Tint::secondary, 16, QStringLiteral("…"));
    commonSymbols_->setPopupMode(QToolButton::InstantPopup);
    commonSymbols_->setToolTip("Common symbols");
    commonSymbols_->setAccessibleName("Choose a common symbol");
    // The menu is a window of its own, in the program's style.
    auto* menu = new QMenu(commonSymbols_);
    // The menu's icons take the menu palette's placeholder colour.
    const QColor ink = menu->palette().color(QPalette::Active, QPalette::PlaceholderText);
    for (std::string_view name : ActionEditor::commonSymbols()) {
        // Only what the symbol table can draw is offered.
        if (!QtSymbols::has(name)) {
            continue;
        }
        QAction* action =
            menu->addAction(symbolIcon(name, ink), QtText::toQString(SymbolSearch::words(name)));
        // The chosen name is copied into the draft as a std::string.
        connect(action, &QAction::triggered, this, [this, name] {
            editor_.draft.symbol = std::string(name);
            refresh();
        });
    }
    commonSymbols_->setMenu(menu);
    section->addRow(new SettingsRow(
        "Symbol", SettingsRow::group({symbol_, symbolPreview_, commonSymbols_}, 6)));
    connect(symbol_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.draft.symbol = QtText::fromQString(text);
        refresh();
    });

    kind_ = new QComboBox;
    kind_->setAccessibleName("Runs");
    // The kinds that run here, and the stored command's own kind when it cannot (shown with its
    // reason as the problem line, until another kind is chosen).
    for (auto kind : CustomActionKind::allCases()) {
        if (CustomActionKind(kind).runsHere() || kind == editor_.draft.kind) {
            kind_->addItem(QtText::toQString(CustomActionKind(kind).title()),
                           static_cast<int>(kind));
        }
    }
    section->addRow(new SettingsRow("Runs", kind_));
    connect(kind_, &QComboBox::activated, this, [this](int index) {
        // Each item's data holds the kind's value as an int, which is cast back here.
        const auto kind = static_cast<CustomActionKind::Value>(kind_->itemData(index).toInt());
        // Choosing the kind already set does nothing, so setKind does not run again.
        if (kind == editor_.draft.kind) {
            return;
        }
        editor_.setKind(kind);
        if (kind != CustomActionKind::keystroke) {
            recorder_->stop();
        }
        refresh();
    });
    page_->addSection(section);
}

void ActionEditorSheet::buildPayload() {
    payloadSection_ = formSection();

    payload_ = textField(QString(), QString());
    chooseApp_ = new SettingsPushButton("Choose…", false);
    connect(chooseApp_, &QPushButton::clicked, this, [this] { chooseApp(); });
    payloadLabel_ = new SettingsLabel(QString(), SettingsKit::labelType, SettingsLabel::Role::ink);
    // One row serves the shortcut, link and app kinds; refresh sets its label and placeholder for
    // the kind.
    payloadRow_ = new SettingsRow(payloadLabel_, SettingsRow::group({payload_, chooseApp_}, 6));
    payloadSection_->addRow(payloadRow_);
    connect(payload_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.draft.payload = QtText::fromQString(text);
        refresh();
    });

    scriptBox_ = new QWidget;
    auto* scriptColumn = new QVBoxLayout(scriptBox_);
    scriptColumn->setContentsMargins(0, 0, 0, 0);
    scriptColumn->setSpacing(4);
    script_ = new QPlainTextEdit;
    script_->setFont(QtFonts::font(WT::code));
    script_->setMinimumHeight(120);
    // Tab moves focus on rather than typing a tab into the script.
    script_->setTabChangesFocus(true);
    scriptColumn->addWidget(script_);
    payloadSection_->addRow(scriptBox_);
    connect(script_, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires for setPlainText in refresh, so the guard keeps that echo out of
        // the draft.
        if (refreshing_) {
            return;
        }
        editor_.draft.payload = QtText::fromQString(script_->toPlainText());
        refresh();
    });

    keysText_ = new SettingsLabel(QString(), WT::keys, SettingsLabel::Role::ink);
    keysText_->setWordWrap(false);
    keysNone_ = new SettingsLabel(QString(), WT::keys, SettingsLabel::Role::secondary);
    keysNone_->setWordWrap(false);
    record_ = new SettingsPushButton("Record…", false);
    connect(record_, &QPushButton::clicked, this, [this] { toggleRecording(); });
    // keysText_ and keysNone_ share the row; refresh shows exactly one of them.
    keysRow_ = new SettingsRow("Keys", SettingsRow::group({keysText_, keysNone_, record_}, 8));
    payloadSection_->addRow(keysRow_);
    // Two warning lines are made once; refresh fills as many as there are warnings, up to two, and
    // empties the rest.
    for (int i = 0; i < 2; ++i) {
        auto* warning = new SettingsWarningLine;
        keyWarnings_.push_back(warning);
        payloadSection_->addRow(warning);
    }
    page_->addSection(payloadSection_);
}

void ActionEditorSheet::buildPlacement() {
    auto* section = formSection();
    everyApp_ = new QRadioButton("Every app");
    oneApp_ = new QRadioButton("One app");
    auto* choices = new QWidget;
    auto* choiceColumn = new QVBoxLayout(choices);
    choiceColumn->setContentsMargins(0, 0, 0, 0);
    choiceColumn->setSpacing(4);
    choiceColumn->addWidget(everyApp_);
    choiceColumn->addWidget(oneApp_);
    choices->setAccessibleName("Show in");
    section->addRow(new SettingsRow("Show in", choices));
    // Only everyApp_ is connected: checking it means every app, and its unchecking, when "One app"
    // is chosen, means one app.
    connect(everyApp_, &QRadioButton::toggled, this, [this](bool on) {
        if (refreshing_) {
            return;
        }
        editor_.everywhere = on;
        refresh();
    });

    appID_ = textField("Desktop entry id, such as gnumeric", "App to show in");
    appIDRow_ = new SettingsRow("App", appID_);
    section->addRow(appIDRow_);
    connect(appID_, &QLineEdit::textEdited, this, [this](const QString& text) {
        editor_.appID = QtText::fromQString(text);
        refresh();
    });

    pinned_ = new SettingsSwitchRow("Pin to the strip");
    section->addRow(pinned_);
    connect(pinned_->control(), &QAbstractButton::toggled, this, [this](bool on) {
        if (refreshing_) {
            return;
        }
        editor_.draft.pinned = on;
        refresh();
    });

    timeout_ = new QSpinBox;
    // The spin box holds the time limit within CustomAction's bounds.
    timeout_->setRange(static_cast<int>(CustomAction::minTimeout),
                       static_cast<int>(CustomAction::maxTimeout));
    timeout_->setSingleStep(1);
    timeout_->setSuffix(" s");
    timeout_->setAccessibleName("Time limit");
    // The row's label starts empty; refresh writes it from timeoutLabel.
    timeoutRow_ = new SettingsRow(QString(), timeout_);
    section->addRow(timeoutRow_);
    connect(timeout_, &QSpinBox::valueChanged, this, [this](int value) {
        if (refreshing_) {
            return;
        }
        editor_.setTimeout(value);
        refresh();
    });
    page_->addSection(section);
}

QWidget* ActionEditorSheet::buildFooter() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);

    problemText_ = new SettingsLabel(QString(), WT::help, SettingsLabel::Role::secondary);
    // At most two help-type lines, plus 2 pixels.
    problemText_->setMaximumHeight(static_cast<int>(2 * QtFonts::lineHeight(WT::help)) + 2);
    problemLine_ = SettingsSymbolImage::line("exclamationmark.circle", problemText_);
    row->addWidget(problemLine_, 1);
    row->addStretch(0);

    cancel_ = new SettingsPushButton("Cancel", false);
    // Only confirm is the default button, so Return confirms rather than cancels.
    cancel_->setAutoDefault(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    confirm_ = new SettingsPushButton(QtText::toQString(editor_.confirmTitle()), true);
    confirm_->setDefault(true);
    connect(confirm_, &QPushButton::clicked, this, [this] { accept(); });
    row->addWidget(cancel_);
    row->addWidget(confirm_);
    return bar;
}

SettingsLabel* ActionEditorSheet::keysText() const {
    // Returns whichever label refresh left showing; isVisibleTo the parent answers even before the
    // sheet is on screen.
    return keysNone_->isVisibleTo(keysNone_->parentWidget()) ? keysNone_ : keysText_;
}

QPushButton* ActionEditorSheet::chooseAppButton() const {
    return chooseApp_;
}

std::optional<std::string> ActionEditorSheet::problem() const {
    return editor_.problem(services_.process);
}

bool ActionEditorSheet::isRecording() const {
    return recorder_->isRecording.get();
}

void ActionEditorSheet::toggleRecording() {
    // Read when recording starts and captured, so every keystroke of this recording uses that
    // value.
    const bool viaEventTap = editor_.eventTap();
    if (recorder_->isRecording.get()) {
        recorder_->stop();
        return;
    }
    std::optional<LocalKeyMonitor::WindowID> window;
    // A window id of 0 leaves the window empty for the recorder.
    if (const WId id = this->window()->effectiveWinId(); id != 0) {
        window = static_cast<LocalKeyMonitor::WindowID>(id);
    }
    recorder_->start(window, [this, viaEventTap](const Keystroke& keystroke) {
        // Named, while it has no name, after its keys as this desktop writes them.
        editor_.record(keystroke, viaEventTap,
                       [](const std::string& keys) { return KeyNames::label(keys); });
        refresh();
    });
}

void ActionEditorSheet::chooseApp() {
    // Without the service, or when it returns no app, nothing changes.
    if (!services_.chooseApp) {
        return;
    }
    const auto app = services_.chooseApp(this);
    if (!app) {
        return;
    }
    editor_.chooseApp(app->bundleID, app->name);
    refresh();
}

void ActionEditorSheet::reject() {
    finish(std::nullopt);
}

void ActionEditorSheet::accept() {
    // The confirm button is already disabled while there is a problem; this check also covers any
    // other path to accept.
    if (problem()) {
        return;
    }
    finish(editor_.cleaned());
}

void ActionEditorSheet::finish(std::optional<CustomAction> result) {
    // A second call, such as a close after the answer, does not call onDone again.
    if (finished_) {
        return;
    }
    recorder_->stop();
    finished_ = true;
    if (onDone) {
        onDone(std::move(result));
    }
}

void ActionEditorSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (editor_.isNew()) {
        name_->setFocus(Qt::OtherFocusReason);
    }
}

void ActionEditorSheet::closeEvent(QCloseEvent* event) {
    // Closed by the window manager: as Cancel. The presenter closes it once it has the answer.
    recorder_->stop();
    // Until there is an answer the close is ignored and taken as Cancel; once finished_ is set, it
    // goes through.
    if (!finished_) {
        event->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(event);
}

void ActionEditorSheet::refresh() {
    // Signals fired by the setters below would otherwise re-enter refresh.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    const CustomAction& draft = editor_.draft;
    const CustomActionKind kind = draft.kind;
    auto setText = [](QLineEdit* field, const std::string& text) {
        const QString shown = QtText::toQString(text);
        // Setting only changed text avoids resetting the field, and so its cursor, while the user
        // types in it.
        if (field->text() != shown) {
            field->setText(shown);
        }
    };
    setText(name_, draft.name);
    setText(symbol_, draft.symbol);
    // The preview falls back to QtSymbols::fallback when there is no symbolExists service or it
    // does not know the name.
    symbolPreview_->setSymbol(services_.symbolExists && services_.symbolExists(draft.symbol)
                                  ? draft.symbol
                                  : std::string(QtSymbols::fallback));
    // Selects the entry whose data is the kind; with none found the index is -1 and the box shows
    // no selection.
    kind_->setCurrentIndex(kind_->findData(static_cast<int>(CustomActionKind::Value(kind))));

    // The payload's controls for the kind.
    const bool line = kind == CustomActionKind::shortcut || kind == CustomActionKind::url ||
                      kind == CustomActionKind::app;
    const bool script = kind == CustomActionKind::appleScript || kind == CustomActionKind::shell;
    const bool keys = kind == CustomActionKind::keystroke;
    payloadRow_->setVisible(line);
    payloadRow_->control()->setVisible(line);
    // The Choose button shows only for the app kind and when a chooseApp service is given.
    chooseApp_->setVisible(kind == CustomActionKind::app && services_.chooseApp);
    if (line) {
        const char* title = kind == CustomActionKind::shortcut ? "Shortcut"
                            : kind == CustomActionKind::url    ? "Link"
                                                               : "App";
        const char* placeholder =
            kind == CustomActionKind::shortcut ? "Exact name in the Shortcuts app"
            : kind == CustomActionKind::url    ? "https://…"
                                               : "Desktop entry id, such as gnumeric";
        payloadLabel_->setText(title);
        payload_->setAccessibleName(title);
        payload_->setPlaceholderText(placeholder);
        setText(payload_, draft.payload);
    }
    scriptBox_->setVisible(script);
    if (script) {
        script_->setAccessibleName(kind == CustomActionKind::appleScript ? "AppleScript"
                                                                         : "Shell script");
        const QString shown = QtText::toQString(draft.payload);
        if (script_->toPlainText() != shown) {
            script_->setPlainText(shown);
        }
    }
    keysRow_->setVisible(keys);
    keysRow_->control()->setVisible(keys);
    const auto face = ActionEditor::keysRow(draft.payload, recorder_->isRecording.get());
    // The keys read in the primary colour; "None" and the prompt in the secondary one.
    SettingsLabel* shownKeys = face.secondary ? keysNone_ : keysText_;
    // Secondary text is shown as given; recorded keys are written with KeyNames::label in this
    // desktop's key names.
    shownKeys->setText(QtText::toQString(face.secondary ? face.text : KeyNames::label(face.text)));
    shownKeys->setAccessibleName(QtText::toQString(KeyNames::text(face.accessibilityLabel)));
    keysText_->setVisible(!face.secondary);
    keysNone_->setVisible(face.secondary);
    record_->setText(QtText::toQString(face.button));
    const auto warnings =
        keys ? ActionEditor::keystrokeWarnings(draft.payload, services_.layout.currentLayoutID(),
                                               approvalsKept())
             : std::vector<std::string>{};
    // The card gives a row the height of its unwrapped lines: a warning keeps room for the lines
    // it wraps to at the width the sheet leaves it.
    const int warningWidth = sheetWidth - 2 * 32 - 2 * 10;
    for (std::size_t i = 0; i < keyWarnings_.size(); ++i) {
        // Warnings past the second are not shown; an unused line gets no text and a minimum height
        // of 0.
        keyWarnings_[i]->setText(i < warnings.size() ? std::optional(warnings[i]) : std::nullopt);
        keyWarnings_[i]->setMinimumHeight(
            i < warnings.size() ? keyWarnings_[i]->heightForWidth(warningWidth) : 0);
    }
    payloadSection_->setFooter(
        QtText::toQString(KeyNames::text(ActionEditor::helpText(kind, approvalsKept()))));

    // Placement.
    everyApp_->setChecked(editor_.everywhere);
    oneApp_->setChecked(!editor_.everywhere);
    appIDRow_->setVisible(!editor_.everywhere);
    appIDRow_->control()->setVisible(!editor_.everywhere);
    setText(appID_, editor_.appID);
    pinned_->control()->setChecked(draft.pinned);
    timeoutRow_->setVisible(kind.hasTimeout());
    timeoutRow_->control()->setVisible(kind.hasTimeout());
    // The label is set only when the row's label widget is a QLabel; otherwise it is left as it
    // is.
    if (auto* label = qobject_cast<QLabel*>(timeoutRow_->label())) {
        label->setText(QtText::toQString(ActionEditor::timeoutLabel(draft.timeout())));
    }
    timeout_->setValue(static_cast<int>(draft.timeout()));

    // The footer.
    const auto problem = this->problem();
    problemText_->setText(problem ? QtText::toQString(KeyNames::text(*problem)) : QString());
    problemLine_->setVisible(problem.has_value());
    // The confirm button is enabled exactly when the editor reports no problem.
    confirm_->setEnabled(!problem);
    refreshing_ = false;
}

bool ActionEditorSheet::approvalsKept() const {
    // Approvals count as kept when there is no service or it holds no value yet.
    return !services_.approvalsKept || services_.approvalsKept->get().value_or(true);
}

}  // namespace vz
