/*
 * Builds the strip editor's inspector panel and keeps it in step with the controller's selection
 * and editor state. A stacked layout shows an empty-state view, or a page of four sections: the
 * command's name, label and symbol; what it runs; where a custom command shows; and its shortcut
 * and removal. refresh re-derives an InspectorSelection and sets every control's visibility and
 * text from it, guarded by refreshing_ so that its own changes to the controls are not sent back
 * as edits. User edits go out through InspectorEdits or controller commands, and the changes they
 * publish come back through the subscriptions into refresh, which echoes the stored values into
 * the fields.
 */
#include "ui/editor/EditorInspector.hpp"

#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/Text.hpp"
#include "core/commands/KeystrokeRecorder.hpp"
#include "core/configuration/AppSetItem.hpp"
#include "core/configuration/ButtonFace.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/design/WindowDesign.hpp"
#include "core/design/ZezizIdu.hpp"
#include "core/editing/SymbolSearch.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/settings/ActionEditor.hpp"
#include "core/settings/SettingsKit.hpp"
#include "core/settings/ShortcutSettings.hpp"
#include "core/strip/StripModel.hpp"
#include "platform/api/KeyboardLayout.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/editor/CommandShortcutRow.hpp"
#include "ui/editor/MenuItemPickerSheet.hpp"
#include "ui/editor/SymbolPickerView.hpp"
#include "ui/settings/SettingsDisclosure.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRadioButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsSymbolImage.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz {

namespace {

using WT = DesignTokens::WindowType;
using Kind = InspectorSelection::Kind;

// Every text field shares this setup; the 180 minimum width is lowered for the payload field
// later.
QLineEdit* field(const QString& placeholder, const QString& name) {
    auto* edit = new QLineEdit;
    edit->setPlaceholderText(placeholder);
    edit->setAccessibleName(name);
    edit->setMinimumWidth(180);
    return edit;
}

// Shell commands get help built from the script texts plus a note that output is not kept; every
// other kind uses ActionEditor's own help text.
std::string helpText(CustomActionKind kind, bool approvalsKept) {
    switch (kind) {
        case CustomActionKind::shell:
            return std::string(ActionEditor::scriptRunsText) + " " +
                   ActionEditor::scriptConfirmText(approvalsKept) + " Output is not kept.";
        default:
            return ActionEditor::helpText(kind, approvalsKept);
    }
}

}  // namespace

EditorInspector::EditorInspector(StripEditorController& controller, Services services,
                                 QWidget* parent)
    : QWidget(parent), controller_(controller), services_(std::move(services)) {
    // The keystroke recorder is owned here, built from the shortcut settings' key monitor, hot-key
    // centre and keyboard layout.
    recorder_ = std::make_unique<KeystrokeRecorder>(services_.shortcuts.keyMonitor(),
                                                    services_.shortcuts.hotKeyCenter(),
                                                    services_.shortcuts.keyboardLayout());
    // build has to come before the subscriptions and the first refresh, which touch the widgets it
    // creates.
    build();
    // Starting from the current selection means the first notification only runs selectionChanged
    // if the selection really differs.
    shownSelection_ = controller_.selection.get();
    subscriptions_.push_back(controller_.editor.subscribe([this](const auto&) { refresh(); }));
    // Only a different selection stops key recording and notifies InspectorEdits; every
    // notification refreshes.
    subscriptions_.push_back(controller_.selection.subscribe([this](const auto& selection) {
        if (selection != shownSelection_) {
            shownSelection_ = selection;
            selectionChanged();
        }
        refresh();
    }));
    subscriptions_.push_back(recorder_->isRecording.subscribe([this](bool) { refresh(); }));
    subscriptions_.push_back(
        services_.model.approvalsKept().subscribe([this](const auto&) { refresh(); }));
    refresh();
    // Asked only once the approvalsKept subscription is in place, so anything it publishes there
    // triggers a refresh.
    services_.model.learnApprovalKeeping();
}

// lifetime_ is ended first, as the function fieldKinds hands out is wrapped by it; then the
// subscriptions are dropped so no refresh runs during teardown, and any recording is stopped last.
EditorInspector::~EditorInspector() {
    lifetime_.end();
    subscriptions_.clear();
    recorder_->stop();
}

void EditorInspector::build() {
    // Index 0 is the empty state and 1 the panel; refresh switches between them by these indices.
    auto* stack = new QStackedLayout(this);
    empty_ = new WindowStateView;
    empty_->setState("cursorarrow.click.2", "Select a command to edit it",
                     "Or add one from Make it yours, under the strip.", std::nullopt);
    stack->addWidget(empty_);

    panel_ = new QWidget;
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new QWidget;
    auto* headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(20, 28, 20, 0);
    headerColumn->setSpacing(8);
    auto* caption =
        new SettingsLabel("SELECTED COMMAND", DesignTokens::ZezizIdu::TypeScale::metadata,
                          SettingsLabel::Role::secondary);
    QFont captionFont = caption->font();
    captionFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    caption->setFont(captionFont);
    caption->setAccessibleName("Selected command");
    headerColumn->addWidget(caption);
    titleSymbol_ = new SettingsSymbolImage(20, 20);
    title_ = new SettingsLabel(QString(), DesignTokens::ZezizIdu::TypeScale::section,
                               SettingsLabel::Role::ink);
    title_->setWordWrap(false);
    headerColumn->addWidget(SettingsRow::group({titleSymbol_, title_}, 6, true));
    column->addWidget(header);

    page_ = new SettingsPage;
    column->addWidget(page_, 1);
    stack->addWidget(panel_);

    // A. The command: its name or label, and its symbol.
    commandSection_ = new SettingsSection(QString());
    // The header's own title, at its leading edge, names the kind of command.
    sectionTitle_ = commandSection_->header()->findChild<SettingsLabel*>();
    badge_ = SettingsSymbolImage::line(
        "circle.dashed", new SettingsLabel("Not finished", WT::help, SettingsLabel::Role::warning));
    commandSection_->header()->addTrailing(badge_);
    // The title is set per command, so the header shows although the section starts untitled.
    commandSection_->header()->setVisible(true);
    name_ = field("Shown on the strip", "Name");
    nameRow_ = new SettingsRow("Name", name_);
    commandSection_->addRow(nameRow_);
    label_ = field(QString(), "Button label");
    labelRow_ = new SettingsRow("Button label", label_);
    commandSection_->addRow(labelRow_);
    symbolImage_ = new SettingsSymbolImage(22, 22);
    symbolImage_->setAccessibleName("Current symbol");
    chooseSymbol_ = new SettingsPushButton("Choose…", false);
    chooseSymbol_->setToolTip("Pick a symbol from a searchable grid");
    chooseSymbol_->setAccessibleName("Choose a symbol");
    symbolRow_ = new SettingsRow("Symbol", SettingsRow::group({symbolImage_, chooseSymbol_}, 6));
    commandSection_->addRow(symbolRow_);
    advancedBox_ = new QWidget;
    {
        auto* advancedColumn = new QVBoxLayout(advancedBox_);
        advancedColumn->setContentsMargins(0, 0, 0, 0);
        advancedColumn->setSpacing(2);
        advanced_ = new SettingsDisclosure("Advanced");
        advancedColumn->addWidget(advanced_, 0, Qt::AlignLeading);
        advancedContent_ = new QWidget;
        auto* content = new QVBoxLayout(advancedContent_);
        content->setContentsMargins(0, 2, 0, 0);
        content->setSpacing(2);
        symbolField_ = field("Symbol name", "Symbol name");
        content->addWidget(symbolField_);
        missing_ = new SettingsLabel("No symbol has this name; the default is shown.",
                                     WT::fieldNote, SettingsLabel::Role::warning);
        content->addWidget(missing_);
        advancedColumn->addWidget(advancedContent_);
    }
    commandSection_->addRow(advancedBox_);
    page_->addSection(commandSection_);

    // B. What it runs.
    runSection_ = new SettingsSection(QString());
    runSection_->header()->setVisible(false);
    pathText_ = new SettingsLabel(QString(), SettingsKit::labelType, SettingsLabel::Role::ink);
    pathText_->setWordWrap(false);
    chooseMenu_ = new SettingsPushButton("Choose…", false);
    pathRow_ =
        new SettingsRow("Runs this menu command", SettingsRow::group({pathText_, chooseMenu_}, 6));
    runSection_->addRow(pathRow_);
    // The payload field starts with no placeholder or name; refresh sets both for the command's
    // kind.
    payload_ = field(QString(), QString());
    // The field shares its row with Choose… for an app: it gives way to the button rather than
    // lie under it at the inspector's width.
    payload_->setMinimumWidth(72);
    chooseApp_ = new SettingsPushButton("Choose…", false);
    payloadLabel_ = new SettingsLabel(QString(), SettingsKit::labelType, SettingsLabel::Role::ink);
    payloadRow_ = new SettingsRow(payloadLabel_, SettingsRow::group({payload_, chooseApp_}, 6));
    runSection_->addRow(payloadRow_);
    appWarning_ = new SettingsWarningLine;
    runSection_->addRow(appWarning_);
    scriptBox_ = new QWidget;
    {
        auto* scriptColumn = new QVBoxLayout(scriptBox_);
        scriptColumn->setContentsMargins(0, 0, 0, 0);
        scriptColumn->setSpacing(4);
        scriptTitle_ = new SettingsLabel(QString(), WT::label, SettingsLabel::Role::ink);
        scriptColumn->addWidget(scriptTitle_);
        script_ = new QPlainTextEdit;
        script_->setFont(QtFonts::font(WT::code));
        script_->setMinimumHeight(90);
        script_->setTabChangesFocus(true);
        scriptColumn->addWidget(script_);
    }
    runSection_->addRow(scriptBox_);
    keysText_ = new SettingsLabel(QString(), WT::keys, SettingsLabel::Role::ink);
    keysNone_ = new SettingsLabel(QString(), WT::keys, SettingsLabel::Role::secondary);
    recordKeys_ = new SettingsPushButton("Record…", false);
    keysRow_ = new SettingsRow("Keys", SettingsRow::group({keysText_, keysNone_, recordKeys_}, 8));
    runSection_->addRow(keysRow_);
    // Two warning lines are made; refresh fills them in order from keystrokeWarnings, so a third
    // warning would not be shown.
    for (int i = 0; i < 2; ++i) {
        keyWarnings_.push_back(new SettingsWarningLine);
        runSection_->addRow(keyWarnings_.back());
    }
    timeout_ = new QSpinBox;
    // The spin box's range is the action's timeout bounds, so the value passed to setTimeout
    // always lies within them.
    timeout_->setRange(static_cast<int>(CustomAction::minTimeout),
                       static_cast<int>(CustomAction::maxTimeout));
    timeout_->setSuffix(" s");
    timeout_->setAccessibleName("Time limit");
    timeoutRow_ = new SettingsRow(QString(), timeout_);
    runSection_->addRow(timeoutRow_);
    problemText_ = new SettingsLabel(QString(), WT::help, SettingsLabel::Role::warning);
    problemLine_ = SettingsSymbolImage::line("exclamationmark.circle", problemText_);
    // The problem line is added straight to the section's layout rather than as a row, inset on
    // both sides by the section's text inset.
    const int inset = static_cast<int>(SettingsKit::sectionTextInset);
    problemLine_->layout()->setContentsMargins(inset, 0, inset, 0);
    static_cast<QVBoxLayout*>(runSection_->layout())->addWidget(problemLine_);
    page_->addSection(runSection_);

    // C. Where a custom command shows.
    showInSection_ =
        new SettingsSection(QString(), "Every app: it is also pinned on other apps' strips.");
    showInSection_->header()->setVisible(false);
    // The first choice names the app, however long its name: cut with an ellipsis to the row.
    appOnly_ = new SettingsRadioButton;
    everyApp_ = new SettingsRadioButton("Every app");
    auto* choices = new QWidget;
    {
        auto* choiceColumn = new QVBoxLayout(choices);
        choiceColumn->setContentsMargins(0, 0, 0, 0);
        choiceColumn->setSpacing(4);
        choiceColumn->addWidget(appOnly_);
        choiceColumn->addWidget(everyApp_);
    }
    choices->setAccessibleName("Show in");
    showInSection_->addRow(new SettingsRow("Show in", choices));
    page_->addSection(showInSection_);

    // D. Its shortcut, and its removal.
    shortcutSection_ = new SettingsSection(QString());
    shortcutSection_->header()->setVisible(false);
    shortcutRow_ = new CommandShortcutRow(controller_, services_.shortcuts, services_.model);
    shortcutSection_->addRow(shortcutRow_);
    remove_ = new SettingsPushButton("Remove from Strip", false);
    remove_->setToolTip(
        QtText::toQString(KeyNames::text("Removes it from this strip; ⌘Z puts it back")));
    auto* removeRow = SettingsRow::group({remove_}, 0, true);
    removeRow->setMinimumHeight(static_cast<int>(SettingsPushButton::height));
    shortcutSection_->addRow(removeRow);
    page_->addSection(shortcutSection_);

    // What the controls do.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The line edits react to textEdited, which fires only on user input, so setText from
        // refresh is not sent back; the script, spin box and radio react to signals that also fire
        // on programmatic change, so they check refreshing_.
        if (selection_ && selection_->action) {
            InspectorEdits::setName(controller_, selection_->action->id, QtText::fromQString(text));
        }
    });
    connect(label_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (selection_) {
            InspectorEdits::setLabel(controller_, selection_->item.id, QtText::fromQString(text));
        }
    });
    connect(symbolField_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (selection_) {
            InspectorEdits::setSymbol(controller_, selection_->item.id, QtText::fromQString(text));
        }
    });
    connect(chooseSymbol_, &QPushButton::clicked, this, [this] { openSymbolPicker(); });
    // Ignored while refresh itself calls setChecked; a user toggle records the choice and
    // refreshes to show or hide the content.
    connect(advanced_, &QAbstractButton::toggled, this, [this](bool open) {
        if (!refreshing_) {
            symbolAdvanced_ = open;
            refresh();
        }
    });
    connect(chooseMenu_, &QPushButton::clicked, this, [this] { openMenuPicker(); });
    connect(payload_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (selection_ && selection_->action) {
            InspectorEdits::setPayload(controller_, selection_->action->id,
                                       QtText::fromQString(text));
        }
    });
    connect(chooseApp_, &QPushButton::clicked, this, [this] { chooseApp(); });
    connect(script_, &QPlainTextEdit::textChanged, this, [this] {
        if (!refreshing_ && selection_ && selection_->action) {
            InspectorEdits::setPayload(controller_, selection_->action->id,
                                       QtText::fromQString(script_->toPlainText()));
        }
    });
    connect(recordKeys_, &QPushButton::clicked, this, [this] { toggleKeyRecording(); });
    connect(timeout_, &QSpinBox::valueChanged, this, [this](int value) {
        if (!refreshing_ && selection_ && selection_->action) {
            InspectorEdits::setTimeout(controller_, selection_->action->id, value);
        }
    });
    connect(everyApp_, &QRadioButton::toggled, this, [this](bool on) {
        if (!refreshing_ && selection_ && selection_->action) {
            InspectorEdits::setShowIn(controller_, selection_->action->id, on);
        }
    });
    connect(remove_, &QPushButton::clicked, this, [this] { removeSelected(); });
    // The filter watches these fields for focus leaving them.
    for (QLineEdit* edit : {name_, label_, symbolField_, payload_}) {
        edit->installEventFilter(this);
    }
}

bool EditorInspector::showsEmptyState() const {
    return !selection_.has_value();
}

SettingsLabel* EditorInspector::keysText() const {
    // Whichever of the two labels is visible within its parent is the one in use.
    return keysNone_->isVisibleTo(keysNone_->parentWidget()) ? keysNone_ : keysText_;
}

bool EditorInspector::isRecordingKeys() const {
    return recorder_->isRecording.get();
}

std::function<std::optional<EditorFocus::Kind>(const QWidget*)> EditorInspector::fieldKinds()
    const {
    // The function handed out is wrapped by lifetime_.guard, which the destructor ends before
    // anything else.
    return lifetime_.guard([this](const QWidget* widget) { return fieldKind(widget); });
}

std::optional<EditorFocus::Kind> EditorInspector::fieldKind(const QWidget* widget) const {
    using Kind = EditorFocus::Kind;
    if (widget == nullptr) {
        return std::nullopt;
    }
    if (widget == name_) {
        return Kind::name;
    }
    if (widget == label_) {
        return Kind::label;
    }
    if (widget == symbolField_) {
        return Kind::symbol;
    }
    if (widget == payload_) {
        return Kind::payload;
    }
    // A widget inside the script editor, such as its viewport, also counts as the script field,
    // since focus can sit there rather than on the editor itself.
    if (widget == script_ || (script_ != nullptr && script_->isAncestorOf(widget))) {
        return Kind::script;
    }
    return std::nullopt;
}

bool EditorInspector::eventFilter(QObject* watched, QEvent* event) {
    // A field shows what it stored once the focus leaves it.
    if (event->type() == QEvent::FocusOut) {
        // Queued, so the refresh runs after the focus change has finished rather than inside the
        // event.
        QMetaObject::invokeMethod(
            this, [this] { refresh(); }, Qt::QueuedConnection);
    }
    return QWidget::eventFilter(watched, event);
}

void EditorInspector::selectionChanged() {
    recorder_->stop();
    InspectorEdits::selectionChanged(controller_);
}

// Leaves the field alone when it already matches the stored value, or while the user types and
// cleaning the text gives the stored value; e.g. a focused action symbol field holding "star "
// with "star" stored keeps its trailing space, and once focus leaves, refresh sets "star".
void EditorInspector::echo(QLineEdit* field, const std::string& stored,
                           const std::function<std::string(const std::string&)>& clean) {
    const std::string text = QtText::fromQString(field->text());
    if (text == stored) {
        return;
    }
    if (field->hasFocus() && clean(text) == stored) {
        return;
    }
    field->setText(QtText::toQString(stored));
}

void EditorInspector::refresh() {
    // setText, setChecked and setValue below can emit signals that lead back here; a nested call
    // returns at once.
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    // The selection is recomputed from the controller on every call rather than taken from the
    // notification.
    selection_ = InspectorSelection::of(controller_);
    auto* stack = static_cast<QStackedLayout*>(layout());
    stack->setCurrentIndex(selection_ ? 1 : 0);
    if (!selection_) {
        refreshing_ = false;
        return;
    }
    const InspectorSelection& s = *selection_;
    const auto& source = controller_.model();
    auto exists = [&source](std::string_view name) { return source.symbolExists(name); };
    // app is the scope's bundle id; without one the menu picker is disabled and the show-in
    // section hidden.
    const std::optional<std::string> app = controller_.editor->scope().bundleID();
    const bool menu = s.kind == Kind::menu;
    const bool action = s.kind == Kind::action;

    // Header.
    title_->setText(DisplayText::line(s.name));
    // A preview symbol the source does not know falls back to ButtonFace's fallback symbol.
    titleSymbol_->setSymbol(exists(s.preview.symbol) ? s.preview.symbol
                                                     : std::string(ButtonFace::fallbackSymbol));

    // A. The command.
    sectionTitle_->setText(QtText::toQString(s.sectionTitle()));
    badge_->setVisible(s.problem.has_value());
    nameRow_->setVisible(action);
    labelRow_->setVisible(menu);
    symbolRow_->setVisible(action || menu);
    advancedBox_->setVisible(action || menu);
    if (action) {
        echo(name_, s.action->name, [](const std::string& text) {
            return Text::graphemePrefix(text, CustomAction::maxNameLength);
        });
    }
    if (menu) {
        // The placeholder is the label the button would get with no custom label or symbol, found
        // by rendering a copy of the item with both cleared.
        EditorItem plain = s.item;
        plain.label.reset();
        plain.symbol.reset();
        label_->setPlaceholderText(
            QtText::toQString(controller_.editor->button(plain, exists).label));
        echo(label_, s.item.label.value_or(std::string()), [](const std::string& text) {
            return AppSetItem::cleanLabel(text).value_or(std::string());
        });
    }
    const std::string typed = s.typedSymbol();
    // missing only covers a non-empty typed name that does not exist; an empty one shows the
    // default symbol without a warning.
    const bool missing = !typed.empty() && !exists(typed);
    symbolImage_->setSymbol(exists(s.preview.symbol) ? s.preview.symbol
                                                     : std::string(ButtonFace::fallbackSymbol));
    symbolImage_->setAccessibleDescription(
        QtText::toQString(SymbolSearch::words(s.preview.symbol)));
    // A missing symbol forces the advanced part open even if the user closed it, so the field and
    // its warning stay in view; symbolAdvanced_ keeps the user's own choice.
    const bool advancedOpen = missing || symbolAdvanced_;
    advanced_->setChecked(advancedOpen);
    advancedContent_->setVisible(advancedOpen);
    // The cleaning follows the kind: an action trims whitespace and cuts to maxSymbolLength
    // graphemes, a menu item uses AppSetItem's symbol cleaning.
    echo(symbolField_, typed, [action](const std::string& text) {
        return action ? Text::graphemePrefix(Text::trimmingWhitespace(text),
                                             InspectorEdits::maxSymbolLength)
                      : AppSetItem::cleanSymbol(text).value_or(std::string());
    });
    missing_->setVisible(missing);

    // B. What it runs.
    pathRow_->setVisible(menu || s.kind == Kind::pin);
    chooseMenu_->setVisible(menu);
    if (menu) {
        const auto paths = s.item.menuPaths();
        const bool hasPath = paths && !paths->empty();
        pathText_->setText(hasPath ? DisplayText::line(MenuPreset::displayPath(
                                         paths->front(), app ? std::optional<std::string_view>(*app)
                                                             : std::nullopt))
                                   : QString("None"));
        chooseMenu_->setText(hasPath ? "Change…" : "Choose…");
        chooseMenu_->setEnabled(app.has_value());
    } else if (const auto* pin = s.item.content.asPin()) {
        std::string joined;
        for (const auto& title : pin->path) {
            // e.g. a pin path of "File" then "Export" reads "File › Export".
            joined += (joined.empty() ? "" : " › ") + title;
        }
        pathText_->setText(DisplayText::line(joined));
    }
    pathText_->setToolTip(DisplayText::toolTip(pathText_->text()));
    // For a non-action a shortcut kind is assumed, but every flag below also requires action, so
    // they are all false then.
    const CustomActionKind kind =
        action ? s.action->kind : CustomActionKind(CustomActionKind::shortcut);
    const bool line = action && (kind == CustomActionKind::shortcut ||
                                 kind == CustomActionKind::url || kind == CustomActionKind::app);
    const bool script =
        action && (kind == CustomActionKind::appleScript || kind == CustomActionKind::shell);
    const bool keys = action && kind == CustomActionKind::keystroke;
    payloadRow_->setVisible(line);
    // Choose… shows only for an app command, and only when a chooser service was supplied.
    chooseApp_->setVisible(line && kind == CustomActionKind::app && services_.chooseApp);
    // An id no installed app has is stored all the same (the command may be one of before, its
    // app taken away since); the line under the field says why it will not open.
    std::optional<std::string> missingApp;
    // The not-installed check needs both the app list and a process environment; without either no
    // warning is shown.
    if (action && kind == CustomActionKind::app && services_.apps != nullptr) {
        if (const ProcessEnvironment* process = controller_.model().processEnvironment()) {
            missingApp = ActionEditor::appNotInstalled(
                Text::trimmingWhitespaceAndNewlines(s.action->payload), *process, *services_.apps);
        }
    }
    appWarning_->setText(missingApp);
    if (line) {
        const char* title = kind == CustomActionKind::shortcut ? "Shortcut"
                            : kind == CustomActionKind::url    ? "Link"
                                                               : "App";
        payloadLabel_->setText(title);
        payload_->setAccessibleName(title);
        payload_->setPlaceholderText(
            kind == CustomActionKind::shortcut ? "Exact name in the Shortcuts app"
            : kind == CustomActionKind::url    ? "https://…"
                                               : "Desktop entry id, such as gnumeric");
        echo(payload_, s.action->payload,
             [kind](const std::string& text) { return PayloadField::stored(kind, text); });
    }
    scriptBox_->setVisible(script);
    if (script) {
        const QString title =
            kind == CustomActionKind::appleScript ? "AppleScript" : "Shell script";
        scriptTitle_->setText(title);
        script_->setAccessibleName(title);
        const QString shown = QtText::toQString(s.action->payload);
        // The text is replaced only when it differs, so a refresh while typing does not move the
        // cursor or reset the editor's undo history.
        if (script_->toPlainText() != shown) {
            script_->setPlainText(shown);
        }
    }
    keysRow_->setVisible(keys);
    const std::string payload = action ? s.action->payload : std::string();
    // keysRow chooses between the keys and a secondary placeholder text, and the button's title,
    // from the payload and whether recording is on.
    const auto face = ActionEditor::keysRow(payload, recorder_->isRecording.get());
    SettingsLabel* shownKeys = face.secondary ? keysNone_ : keysText_;
    // Recorded keys are shown through KeyNames::label, a placeholder text as it is.
    shownKeys->setText(QtText::toQString(face.secondary ? face.text : KeyNames::label(face.text)));
    shownKeys->setAccessibleName(QtText::toQString(KeyNames::text(face.accessibilityLabel)));
    keysText_->setVisible(!face.secondary);
    keysNone_->setVisible(face.secondary);
    recordKeys_->setText(QtText::toQString(face.button));
    // Without a keyring every run of a script or of dangerous keys asks; until that is known,
    // approvals are taken to be kept.
    const bool kept = services_.model.approvalsKept()->value_or(true);
    const auto warnings =
        keys ? ActionEditor::keystrokeWarnings(
                   payload, services_.shortcuts.keyboardLayout().currentLayoutID(), kept)
             : std::vector<std::string>{};
    // Each warning line gets the warning at its index or is cleared.
    for (std::size_t i = 0; i < keyWarnings_.size(); ++i) {
        keyWarnings_[i]->setText(i < warnings.size() ? std::optional(warnings[i]) : std::nullopt);
    }
    timeoutRow_->setVisible(action && kind.hasTimeout());
    if (action) {
        // The row's title comes from timeoutLabel for the current timeout; setValue runs under
        // refreshing_, so its valueChanged is ignored.
        if (auto* stepLabel = qobject_cast<QLabel*>(timeoutRow_->label())) {
            stepLabel->setText(QtText::toQString(ActionEditor::timeoutLabel(s.action->timeout())));
        }
        timeout_->setValue(static_cast<int>(s.action->timeout()));
    }
    // A deleted action's run section shows only when it has a problem to explain.
    runSection_->setVisible(s.kind != Kind::deletedAction || s.problem.has_value());
    problemLine_->setVisible(s.problem.has_value());
    if (s.problem) {
        problemText_->setText(QtText::toQString(KeyNames::text(*s.problem)));
        problemLine_->setAccessibleName(QtText::toQString("Problem: " + *s.problem));
    }
    // The help footer is only for actions without a problem; a problem line takes its place.
    runSection_->setFooter(
        !s.problem && action ? QtText::toQString(KeyNames::text(helpText(kind, kept))) : QString());

    // C. Where it shows.
    showInSection_->setVisible(action && app.has_value());
    if (action && app) {
        appOnly_->setText(QtText::toQString(controller_.editor->scope().name() + " only"));
        // "Every app" is checked when the action has no bundle id, the app-only choice when it has
        // one.
        everyApp_->setChecked(!s.action->bundleID.has_value());
        appOnly_->setChecked(s.action->bundleID.has_value());
    }

    // D. Shortcut and removal.
    shortcutRow_->setItem(s.item);
    refreshing_ = false;
}

void EditorInspector::openSymbolPicker() {
    if (!selection_) {
        return;
    }
    // One popup at a time: a previous one is closed, and deleted on close, before a new one is
    // made.
    if (symbolPopup_) {
        symbolPopup_->close();
    }
    auto* popup = new QWidget(this, Qt::Popup);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(popup);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto& source = controller_.model();
    auto* picker = new SymbolPickerView(
        selection_->typedSymbol(),
        [&source](std::string_view name) { return source.symbolExists(name); });
    // A pick writes the symbol through InspectorEdits for the item selected at pick time, then
    // closes the popup.
    picker->pick = [this](const std::string& name) {
        if (selection_) {
            InspectorEdits::setSymbol(controller_, selection_->item.id, name);
        }
        if (symbolPopup_) {
            symbolPopup_->close();
        }
    };
    layout->addWidget(picker);
    SettingsLook::apply(popup, SettingsLook::of(this));
    symbolPopup_ = popup;
    symbolPicker_ = picker;
    popup->adjustSize();
    // Under the button, as a popover with its arrow on the bottom edge would stand; kept on the
    // button's screen: moved in from its side, and above the button where there is no room below.
    QRect frame(chooseSymbol_->mapToGlobal(QPoint(0, chooseSymbol_->rect().height() + 4)),
                popup->size());
    // A frame that runs past the available area's bottom is moved to end 4 pixels above the
    // button; it is then pushed in from the right, left and top edges in that order, so for a
    // popup larger than the area the left and top edges win.
    if (const QScreen* screen = chooseSymbol_->screen()) {
        const QRect area = screen->availableGeometry();
        if (frame.bottom() > area.bottom()) {
            frame.moveBottom(chooseSymbol_->mapToGlobal(QPoint(0, 0)).y() - 4);
        }
        frame.moveRight(std::min(frame.right(), area.right()));
        frame.moveLeft(std::max(frame.left(), area.left()));
        frame.moveTop(std::max(frame.top(), area.top()));
    }
    popup->move(frame.topLeft());
    popup->show();
    // Focus goes to the search field so typing starts a search straight away.
    picker->searchField()->setFocus();
}

void EditorInspector::openMenuPicker() {
    const auto app = controller_.editor->scope().bundleID();
    if (!selection_ || !app) {
        return;
    }
    // A previous sheet is scheduled for deletion before a new one replaces it.
    if (menuPicker_) {
        menuPicker_->deleteLater();
    }
    auto* sheet =
        new MenuItemPickerSheet(services_.model, *app, controller_.editor->scope().name(), this);
    // The item id is captured now, so a chosen path goes to the item the sheet was opened for even
    // if the selection changes meanwhile; a cancelled sheet, with no path, only closes.
    const UUID item = selection_->item.id;
    sheet->done = [this, item](std::optional<std::vector<std::string>> path) {
        if (menuPicker_) {
            menuPicker_->hide();
            menuPicker_->deleteLater();
            menuPicker_ = nullptr;
        }
        if (path) {
            InspectorEdits::setMenuPath(controller_, item, *path);
        }
    };
    menuPicker_ = sheet;
    sheet->open();
}

void EditorInspector::toggleKeyRecording() {
    if (!selection_ || !selection_->action) {
        return;
    }
    // A second click stops recording without changing the keys.
    if (recorder_->isRecording.get()) {
        recorder_->stop();
        return;
    }
    const auto keystroke = Keystroke::parse(selection_->action->payload);
    // Whether the current keys go through the event tap is read before recording and passed with
    // each recorded keystroke to InspectorEdits::recordKeys.
    const bool viaEventTap = keystroke && keystroke->viaEventTap();
    const UUID id = selection_->action->id;
    std::optional<LocalKeyMonitor::WindowID> window;
    if (const WId winId = this->window()->effectiveWinId(); winId != 0) {
        window = static_cast<LocalKeyMonitor::WindowID>(winId);
    }
    // The callback captures the action id rather than the selection, so keys go to the action
    // selected when recording began; a selection change stops recording through selectionChanged.
    recorder_->start(window, [this, id, viaEventTap](const Keystroke& recorded) {
        InspectorEdits::recordKeys(controller_, id, recorded, viaEventTap,
                                   [](const std::string& keys) { return KeyNames::label(keys); });
    });
}

void EditorInspector::chooseApp() {
    if (!selection_ || !selection_->action) {
        return;
    }
    const UUID id = selection_->action->id;
    // Without a chooser service, or when the chooser returns no app, nothing changes.
    if (!services_.chooseApp) {
        return;
    }
    const auto app = services_.chooseApp(this);
    if (!app) {
        return;
    }
    InspectorEdits::chooseApp(controller_, id, app->bundleID, app->name);
}

void EditorInspector::removeSelected() {
    if (selection_) {
        // Removal goes through the controller as a deleteItem command for the selected item.
        controller_.perform(EditorCommand::deleteItem(selection_->item.id));
    }
}

}  // namespace vz
