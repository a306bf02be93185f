/*
 * Builds the strip editor page. A scrolling left column holds the header (the toolbar with Undo
 * and Redo, the title, the subtitle), the stage, which places the scope row, and optional
 * suggestions. A one-pixel hairline and a fixed-width frosted sidebar holding the inspector follow
 * it, and the lift layer and toast float over everything. The view subscribes to the tab's
 * controller and to the tab's own values to refresh the header, picker, toast and undo keys, and
 * to open window-modal boxes for discard confirmations and notices. `make` wires a StripModel into
 * a source, a tab, an inspector, suggestions and, when files and dialogs are given, the
 * import/export flow.
 */
#include "ui/editor/StripEditorTabView.hpp"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QVBoxLayout>

#include "core/design/ZezizIdu.hpp"
#include "core/editor/StripModelEditorSource.hpp"
#include "core/settings/ShortcutSettings.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/editor/EditorInspector.hpp"
#include "ui/editor/EditorLiftLayer.hpp"
#include "ui/editor/EditorMoreMenu.hpp"
#include "ui/editor/EditorSlot.hpp"
#include "ui/editor/EditorSlotRow.hpp"
#include "ui/editor/EditorStage.hpp"
#include "ui/editor/EditorSuggestionsView.hpp"
#include "ui/editor/EditorToast.hpp"
#include "ui/editor/EditorUndoKeys.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsToolButton.hpp"

namespace vz {

namespace {

using Type = DesignTokens::ZezizIdu::TypeScale;

// The scope picker: its rows are worked out afresh each time it opens. It is as wide as its
// longest app's name up to `maxWidth`, and a longer name is cut with an ellipsis, so that a long
// name cannot push the header past the page.
class ScopePicker final : public QComboBox {
  public:
    // Applied in the constructor as the maximum width; AdjustToContents (set by the page) grows
    // the box to its longest row only up to this cap.
    static constexpr int maxWidth = 280;

    ScopePicker(std::function<void()> refresh, QWidget* parent)
        : QComboBox(parent), refresh_(std::move(refresh)) {
        setMaximumWidth(maxWidth);
    }
    void showPopup() override {
        // Rebuilds the rows just before the list opens, so the popup shows the app choices as they
        // are now rather than as they were at the last refresh.
        refresh_();
        QComboBox::showPopup();
    }

  protected:
    // Draws the frame as usual, then draws the label itself with the current text elided to the
    // edit field's width instead of the full text.
    void paintEvent(QPaintEvent*) override {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        // A name wider than the field, say a 200-pixel field and a 260-pixel name, is cut to fit
        // 200 pixels with a trailing ellipsis.
        option.currentText = DisplayText::elided(option.currentText, fontMetrics(), field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

  private:
    std::function<void()> refresh_;
};

}  // namespace

// The right column: the sidebar's glass, inset 6 on every side, behind the inspector.
class StripEditorTabView::Sidebar final : public QWidget {
  public:
    explicit Sidebar(QWidget* parent) : QWidget(parent) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // The static_cast holds because the constructor always installs a QVBoxLayout as this widget's
    // layout.
    QVBoxLayout* column() const { return static_cast<QVBoxLayout*>(layout()); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const SettingsLook look = SettingsLook::of(this);
        // Starts from the default appearance and overrides only dark and increased contrast from
        // the current look, so the glass follows palette changes.
        DesignTokens::Glass::Environment environment = StripEnvironment::defaultAppearance();
        environment.dark = look.dark;
        environment.increasedContrast = look.increasedContrast;
        const auto drawing =
            SurfacePainter::frosted(DesignTokens::Glass::Surface::sidebar, environment);
        const QRectF panel =
            QRectF(rect()).adjusted(sidebarInset, sidebarInset, -sidebarInset, -sidebarInset);
        SurfacePainter::paint(p, panel, sidebarRadius, drawing, palette());
    }
};

// The views are built before the subscriptions and the first refreshes at the end. followLook and
// placeOverlays return early until stage_, lift_ and toast_ exist.
StripEditorTabView::StripEditorTabView(std::unique_ptr<StripEditorTab> tab, Services services,
                                       std::unique_ptr<StripEditorSource> source, QWidget* parent)
    : QWidget(parent),
      source_(std::move(source)),
      tab_(std::move(tab)),
      services_(std::move(services)) {
    // At least the page's size; the left column, and the stage in it, take whatever room the
    // window gives past that.
    setMinimumSize(pageWidth, pageHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(QStringLiteral("Strip Editor"));
    StripEditorController& controller = tab_->controller();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    // ---- The left column ---------------------------------------------------------------------
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    leftContent_ = new QWidget;
    leftContent_->setAutoFillBackground(false);
    leftColumn_ = new QVBoxLayout(leftContent_);
    // The inset is truncated to whole pixels for the layout margins.
    const int pad = static_cast<int>(inset);
    leftColumn_->setContentsMargins(pad, pad, pad, pad);
    leftColumn_->setSpacing(0);

    // The header: the toolbar row, the title and the subtitle.
    auto* header = new QVBoxLayout;
    // The bottom margin of 20 separates the header from the stage below it.
    header->setContentsMargins(0, 0, 0, 20);
    header->setSpacing(8);
    toolbar_ = new QWidget(leftContent_);
    auto* tools = new QHBoxLayout(toolbar_);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(8);
    auto* yourStrip = new SettingsLabel(QStringLiteral("YOUR STRIP"), Type::metadata,
                                        SettingsLabel::Role::secondary, toolbar_);
    QFont tracked = yourStrip->font();
    // Adds 0.8 pixels of absolute spacing between letters of the small label.
    tracked.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    yourStrip->setFont(tracked);
    yourStrip->setAccessibleName(QStringLiteral("Your strip"));
    tools->addWidget(yourStrip, 0, Qt::AlignVCenter);
    tools->addStretch(1);
    auto* undo = new SettingsToolButton("arrow.uturn.backward", toolbar_);
    undo->setAccessibleName(QStringLiteral("Undo"));
    undo->setToolTip(QtText::toQString(KeyNames::text("Undo (⌘Z)")));
    auto* redo = new SettingsToolButton("arrow.uturn.forward", toolbar_);
    redo->setAccessibleName(QStringLiteral("Redo"));
    redo->setToolTip(QtText::toQString(KeyNames::text("Redo (⇧⌘Z)")));
    undo_ = undo;
    redo_ = redo;
    tools->addWidget(undo_, 0, Qt::AlignVCenter);
    tools->addWidget(redo_, 0, Qt::AlignVCenter);
    header->addWidget(toolbar_);
    title_ = new SettingsLabel(QString(), Type::title, SettingsLabel::Role::ink, leftContent_);
    // The title names the app: it wraps where it can, to two lines at most, and is cut with an
    // ellipsis where it cannot, so that no name widens the column or pushes the stage down.
    title_->setMaximumLines(2);
    QSizePolicy titlePolicy = title_->sizePolicy();
    // Ignored makes the label's width hint not count, so the layout gives the title the column's
    // width and never widens the column for it.
    titlePolicy.setHorizontalPolicy(QSizePolicy::Ignored);
    title_->setSizePolicy(titlePolicy);
    subtitle_ =
        new SettingsLabel(QString(), Type::body, SettingsLabel::Role::secondary, leftContent_);
    header->addWidget(title_);
    header->addWidget(subtitle_);
    leftColumn_->addLayout(header);
    // The buttons call the controller directly. The shortcuts below click the buttons, so keys and
    // buttons share one path, and a disabled button's click does nothing.
    connect(undo_, &QAbstractButton::clicked, this, [this] { tab_->controller().undo(); });
    connect(redo_, &QAbstractButton::clicked, this, [this] { tab_->controller().redo(); });
    undoKey_ = new QShortcut(this);
    undoKey_->setKeys(EditorUndoKeys::undo());
    redoKey_ = new QShortcut(this);
    redoKey_->setKeys(EditorUndoKeys::redo());
    // The keys fire only while focus is in this page or one of its children, so another page's
    // Undo keys are left alone.
    undoKey_->setContext(Qt::WidgetWithChildrenShortcut);
    redoKey_->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKey_, &QShortcut::activated, undo_, &QAbstractButton::click);
    connect(redoKey_, &QShortcut::activated, redo_, &QAbstractButton::click);

    // The scope row, which the stage places.
    auto* scopeRow = new QWidget;
    auto* scopeLayout = new QHBoxLayout(scopeRow);
    scopeLayout->setContentsMargins(0, 0, 0, 0);
    scopeLayout->setSpacing(8);
    picker_ = new ScopePicker([this] { refreshPicker(); }, scopeRow);
    picker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    picker_->setToolTip(QString::fromUtf8(pickerHelp));
    picker_->setAccessibleName(QStringLiteral("Strip for"));
    otherApp_ = new SettingsPushButton(QString::fromUtf8(otherAppTitle), false, scopeRow);
    scopeLayout->addWidget(picker_, 0, Qt::AlignVCenter);
    scopeLayout->addWidget(otherApp_, 0, Qt::AlignVCenter);
    // The key is read before refreshPicker clears the rows, since the index would then point at a
    // rebuilt list. A row without data, such as the separator, has an empty key and requests
    // nothing.
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        const std::string key = picker_->itemData(index).toString().toStdString();
        // The picker shows the edited scope until the switch is allowed.
        refreshPicker();
        if (!key.empty()) {
            tab_->requestScope(key);
        }
    });
    connect(otherApp_, &QAbstractButton::clicked, this, &StripEditorTabView::chooseOtherApp);

    // The stage receives the scope row and decides where it sits; the page only builds it.
    stage_ = new EditorStage(*tab_, scopeRow, this, leftContent_);
    leftColumn_->addWidget(stage_);
    leftColumn_->addStretch(1);
    scroll->setWidget(leftContent_);
    row->addWidget(scroll, 1);

    // ---- The hairline and the right column ------------------------------------------------------
    row->addSpacing(1);
    inspectorColumn_ = new Sidebar(this);
    inspectorColumn_->setFixedWidth(inspectorWidth);
    row->addWidget(inspectorColumn_);

    // ---- Over it all ----------------------------------------------------------------------------
    stage_->row()->setAnimator(services_.animator);
    // The lift layer and toast are children of the page but outside any layout; placeOverlays sets
    // their geometry over the whole page.
    lift_ = new EditorLiftLayer(*tab_, this);
    lift_->setAnimator(services_.animator);
    toast_ = new EditorToast(this);
    toast_->hide();
    connect(toast_, &EditorToast::undoRequested, this, [this] { tab_->controller().undo(); });

    // Every subscription is kept in sinks_. The destructor clears them first, so no callback
    // reaches a view that is being torn down.
    sinks_.push_back(controller.editor.subscribe([this](const auto&) {
        refreshHeader();
        refreshPicker();
    }));
    sinks_.push_back(controller.toast.subscribe([this](const auto&) { refreshToast(); }));
    // A cleared notice (none) is ignored here; showNotice's own finish handler is what clears it.
    sinks_.push_back(controller.notice.subscribe([this](const auto& notice) {
        if (notice) {
            showNotice();
        }
    }));
    sinks_.push_back(tab_->selectedKey.subscribe([this](const auto&) { refreshPicker(); }));
    sinks_.push_back(tab_->chosen.subscribe([this](const auto&) { refreshPicker(); }));
    // A pending scope switch asks whether to discard unfinished work. When the pending key clears
    // by another path, an open confirmation is closed.
    sinks_.push_back(tab_->pendingKey.subscribe([this](const auto& key) {
        if (key) {
            askDiscard();
        } else if (confirmation_ != nullptr) {
            confirmation_->close();
        }
    }));
    sinks_.push_back(tab_->focus.subscribe([this](const auto&) { refreshUndoKeys(); }));
    // Focus leaving the slots for anything but a slot is no focus the page names.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (qobject_cast<EditorSlot*>(now) != nullptr) {
            return;
        }
        if (inspectorFocus_) {
            if (auto field = inspectorFocus_(now)) {
                tab_->focus.set(*field);
                return;
            }
        }
        const auto& focus = tab_->focus.get();
        if (focus) {
            tab_->focus.set(std::nullopt);
        }
    });

    // The first refreshes run after every part exists; followLook is last because it needs stage_
    // and lift_.
    refreshHeader();
    refreshPicker();
    refreshToast();
    followLook();
}

// Member destructors run after this body and QWidget's own destructor after them, so children
// would outlive tab_. They are therefore deleted here, after tab_ is told it is disappearing and
// the subscriptions are gone.
StripEditorTabView::~StripEditorTabView() {
    sinks_.clear();
    tab_->disappearing();
    // The views go before the tab they draw.
    delete lift_;
    delete toast_;
    // The layout is deleted before the direct children so it no longer manages widgets that are
    // about to go.
    delete layout();
    const auto children = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        delete child;
    }
}

// The view takes ownership of the source, whose reference the controller's dependencies hold. The
// model and shortcuts are captured by reference in callbacks, so both must outlive the returned
// view.
StripEditorTabView* StripEditorTabView::make(StripModel& model, ShortcutSettings& shortcuts,
                                             const StripEditorPageServices& services) {
    auto source = std::make_unique<StripModelEditorSource>(model);
    StripEditorTab::Dependencies deps{
        .controller =
            StripEditorController::Dependencies{
                .model = *source,
                .loop = services.loop,
                .keys = services.keys,
                .reduceMotion = services.reduceMotion,
                .workspace = services.workspace,
                .maxWidthForOpenScreen = services.maxWidthForOpenScreen,
                .makePickPanel = services.makePickPanel,
            },
        .target = model.target().get(),
        .runningApplications = services.runningApplications,
        .ownBundleID = services.ownBundleID,
        .recordingButton = &shortcuts.recordingButton,
        .stopRecording = [&shortcuts] { shortcuts.stopRecording(); },
    };
    auto tab = std::make_unique<StripEditorTab>(std::move(deps));
    const auto chooseApp = AppChooserDialog::chooser(services.apps, services.chooseApp);
    auto* view = new StripEditorTabView(std::move(tab), Services{chooseApp, services.animator},
                                        std::move(source));
    auto* inspector = new EditorInspector(
        view->tab().controller(),
        EditorInspector::Services{
            .model = model, .shortcuts = shortcuts, .chooseApp = chooseApp, .apps = services.apps});
    // Maps a focused widget to an inspector field's focus through the inspector's field kinds. A
    // widget that is not a field gives none, which the focus handler turns into a cleared focus.
    view->setInspector(
        inspector,
        [fieldKind = inspector->fieldKinds()](const QWidget* widget) -> std::optional<EditorFocus> {
            if (auto kind = fieldKind(widget)) {
                return EditorFocus::field(*kind);
            }
            return std::nullopt;
        });
    view->setSuggestions(new EditorSuggestionsView(view->tab().controller(), "every app"));
    // The More menu and its transfer flow exist only when both a file store and a dialog factory
    // are given; otherwise the toolbar keeps just Undo and Redo.
    if (services.files != nullptr && services.makeTransferDialogs) {
        view->transferDialogs_ = services.makeTransferDialogs(view);
        view->transfer_ = std::make_unique<StripTransferFlow>(StripTransferFlow::Dependencies{
            .controller = view->tab().controller(),
            .dialogs = *view->transferDialogs_,
            .files = *services.files,
            .keyboard = shortcuts.keyboardLayout(),
            .replaceAppSet =
                [&model](const AppSetTransfer::Imported& imported) {
                    model.replaceAppSet(imported);
                },
            .saveAppSets = [&model](AppSetStore sets) { model.saveAppSets(std::move(sets)); },
            .switchScope = [tab = &view->tab()](const EditorScope& scope) { tab->switchTo(scope); },
        });
        auto* more = new SettingsToolButton("ellipsis.circle", view->toolbar_);
        more->setObjectName(QStringLiteral("more"));
        more->setAccessibleName(QStringLiteral("More: Import, Export, Reset"));
        more->setToolTip(QStringLiteral(
            "Import, export (scripts are never included) or reset to Vuviduzo's default commands"));
        StripTransferFlow* flow = view->transfer_.get();
        auto* menu = new EditorMoreMenu(
            [flow] { return flow->menu(); },
            [flow](StripEditorMoreMenu::Action action) { flow->run(action); }, more);
        // The menu opens at the button's left edge, 4 pixels below its bottom.
        QObject::connect(more, &QAbstractButton::clicked, more, [more, menu] {
            menu->popup(more->mapToGlobal(QPoint(0, more->height() + 4)));
        });
        view->addToolbarItem(more);
    }
    return view;
}

// A previous inspector is taken out of the sidebar and deleted later by the event loop; a null
// inspector leaves the sidebar empty. The focus mapping is replaced in any case.
void StripEditorTabView::setInspector(
    QWidget* inspector, std::function<std::optional<EditorFocus>(const QWidget*)> fieldFocus) {
    inspectorFocus_ = std::move(fieldFocus);
    if (inspector_ != nullptr) {
        inspectorColumn_->column()->removeWidget(inspector_);
        inspector_->deleteLater();
    }
    inspector_ = inspector;
    if (inspector_ != nullptr) {
        inspectorColumn_->column()->addWidget(inspector_);
    }
}

// Replaces any earlier suggestions view; the new one is inserted right after the stage, so it
// stays before the closing stretch.
void StripEditorTabView::setSuggestions(QWidget* suggestions) {
    if (suggestions_ != nullptr) {
        leftColumn_->removeWidget(suggestions_);
        suggestions_->deleteLater();
    }
    suggestions_ = suggestions;
    if (suggestions_ != nullptr) {
        // After the stage, before the closing stretch.
        leftColumn_->insertWidget(leftColumn_->indexOf(stage_) + 1, suggestions_);
    }
}

void StripEditorTabView::addToolbarItem(QWidget* item) {
    toolbar_->layout()->addWidget(item);
}

QSize StripEditorTabView::sizeHint() const {
    return {pageWidth, pageHeight};
}

QWidget* StripEditorTabView::inspectorColumn() const {
    return inspectorColumn_;
}

// Reports only the Undo key; refreshUndoKeys enables the Redo key under the same rule but with the
// Redo button's state.
bool StripEditorTabView::undoKeysEnabled() const {
    return undoKey_->isEnabled();
}

// Lists each row as its key and text, in order, including the separator at index 1, whose key is
// empty.
std::vector<std::pair<std::string, QString>> StripEditorTabView::pickerRows() const {
    std::vector<std::pair<std::string, QString>> rows;
    for (int i = 0; i < picker_->count(); ++i) {
        rows.emplace_back(picker_->itemData(i).toString().toStdString(), picker_->itemText(i));
    }
    return rows;
}

// Also updates the buttons' enabled state from the editor's undo history, then the keys, which
// depend on it.
void StripEditorTabView::refreshHeader() {
    const StripEditorModel& model = tab_->controller().editor.get();
    title_->setText(DisplayText::line(tab_->title()));
    title_->setAccessibleName(title_->text());
    subtitle_->setText(QtText::toQString(tab_->subtitle()));
    undo_->setEnabled(model.canUndo());
    redo_->setEnabled(model.canRedo());
    refreshUndoKeys();
}

// A key is on only while the tab reports its undo keys as active and the matching button is
// enabled; focus changes re-run this through the tab's focus subscription.
void StripEditorTabView::refreshUndoKeys() {
    const bool keys = tab_->undoKeysActive();
    undoKey_->setEnabled(keys && undo_->isEnabled());
    redoKey_->setEnabled(keys && redo_->isEnabled());
}

// The guard stops a refresh that starts during another refresh, and the signal blocker keeps
// clear, addItem and setCurrentIndex from emitting the picker's signals.
void StripEditorTabView::refreshPicker() {
    if (refreshingPicker_) {
        return;
    }
    refreshingPicker_ = true;
    const QSignalBlocker quiet(picker_);
    picker_->clear();
    picker_->addItem(QString::fromUtf8(everyAppTitle),
                     QString::fromStdString(std::string(StripEditorTab::everyAppKey)));
    picker_->insertSeparator(1);
    // Row 0 is every app and row 1 the separator, so choices start at row 2. If the selected key
    // is the second choice, current becomes 3; with no match, such as the every-app key, it stays
    // 0.
    int current = 0;
    for (const AppChoice& choice : tab_->appChoices()) {
        picker_->addItem(DisplayText::line(choice.name), QString::fromStdString(choice.bundleID));
        if (choice.bundleID == tab_->selectedKey.get()) {
            current = picker_->count() - 1;
        }
    }
    picker_->setCurrentIndex(current);
    refreshingPicker_ = false;
}

// Does nothing without a chooser or when the choice is cancelled; otherwise hands the app's bundle
// id and name to the tab.
void StripEditorTabView::chooseOtherApp() {
    if (!services_.chooseApp) {
        return;
    }
    const auto chosen = services_.chooseApp(this);
    if (!chosen) {
        return;
    }
    tab_->otherAppChosen(chosen->bundleID, chosen->name);
}

// Only one confirmation is open at a time; a further pending key while it is shown opens no second
// box.
void StripEditorTabView::askDiscard() {
    if (confirmation_ != nullptr) {
        return;
    }
    auto* box = new QMessageBox(this);
    box->setIcon(QMessageBox::Warning);
    box->setWindowTitle(QString::fromUtf8(discardTitle));
    DisplayText::setAlertTexts(
        *box, QString::fromUtf8(discardTitle),
        QtText::toQString(StripEditorTab::unfinishedMessage(tab_->unfinishedCount())));
    // The cancelling answer first and with the keyboard; Escape and closing give it too.
    QPushButton* keep =
        box->addButton(QString::fromUtf8(keepEditingButton), QMessageBox::RejectRole);
    QPushButton* discard =
        box->addButton(QString::fromUtf8(discardButton), QMessageBox::DestructiveRole);
    box->setEscapeButton(keep);
    // With no default button, Return never picks Discard. Keep has focus and is the escape button,
    // so Escape or closing leaves clickedButton not equal to Discard and the tab keeps editing.
    box->setDefaultButton(static_cast<QPushButton*>(nullptr));
    keep->setFocus();
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    confirmation_ = box;
    // Clears confirmation_ before calling the tab, so a new pending key raised by discard or
    // keepEditing can open a fresh box.
    connect(box, &QMessageBox::finished, this, [this, box, discard] {
        const bool discarding = box->clickedButton() == discard;
        confirmation_ = nullptr;
        if (discarding) {
            tab_->discard();
        } else {
            tab_->keepEditing();
        }
    });
    box->open();
}

// A notice that arrives while one is shown replaces the open box's text instead of stacking
// another box.
void StripEditorTabView::showNotice() {
    const auto& notice = tab_->controller().notice.get();
    if (!notice) {
        return;
    }
    if (noticeAlert_ != nullptr) {
        noticeAlert_->setInformativeText(QtText::toQString(KeyNames::text(*notice)));
        return;
    }
    auto* box = new QMessageBox(this);
    box->setIcon(QMessageBox::Information);
    box->setWindowTitle(QString::fromUtf8(noticeTitle));
    // Notices quote the names of apps and commands.
    DisplayText::setAlertTexts(*box, QString::fromUtf8(noticeTitle),
                               QtText::toQString(KeyNames::text(*notice)));
    box->addButton(QMessageBox::Ok);
    box->setWindowModality(Qt::WindowModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    noticeAlert_ = box;
    // Clearing the notice on close lets the next notice open a new box; the subscription ignores
    // this cleared value.
    connect(box, &QMessageBox::finished, this, [this] {
        noticeAlert_ = nullptr;
        tab_->controller().notice.set(std::nullopt);
    });
    box->open();
}

// Hides the toast when there is none. Otherwise it sets the text, shows it and places it again,
// announcing only when the toast was hidden or its display line changed, so an identical refresh
// is not read out twice.
void StripEditorTabView::refreshToast() {
    const auto& shown = tab_->controller().toast.get();
    if (!shown) {
        toast_->hide();
        return;
    }
    const QString text = QtText::toQString(*shown);
    const bool appearing = toast_->isHidden() || toast_->text() != DisplayText::line(text);
    toast_->setText(text);
    toast_->show();
    placeOverlays();
    if (appearing) {
        announce(toast_->text());
    }
}

// Posts an accessibility alert on the toast and emits announced with the page's announcement
// priority.
void StripEditorTabView::announce(const QString& text) {
    QAccessibleEvent event(toast_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    Q_EMIT announced(text, announcementPriority);
}

// Guards against resize events that arrive before the overlays are built. The lift layer covers
// the whole page and is raised before the toast, so the toast stays on top.
void StripEditorTabView::placeOverlays() {
    if (lift_ == nullptr || toast_ == nullptr) {
        return;
    }
    lift_->setGeometry(rect());
    lift_->raise();
    // The toast stands at the foot of the part of the page in view: in a window smaller than the
    // page, the page scrolls and its own foot may be out of sight.
    QRect shown = rect();
    // Intersects the page with each ancestor mapped into page coordinates. A 600-pixel-tall
    // viewport over a 900-pixel page scrolled to the top leaves shown as the top 600 rows.
    for (const QWidget* holder = parentWidget(); holder != nullptr;
         holder = holder->parentWidget()) {
        shown &= QRect(mapFrom(holder, QPoint(0, 0)), holder->size());
    }
    // An empty intersection, as when the page is not yet placed or is scrolled out of view, falls
    // back to the whole page.
    if (shown.isEmpty()) {
        shown = rect();
    }
    // The toast keeps toastBottom pixels clear on each side. Its top is the visible bottom edge
    // minus toastBottom minus its height: with toastBottom 16 and height 40 in that 600-pixel
    // view, the top is 544.
    toast_->fitWidth(shown.width() - 2 * static_cast<int>(toastBottom));
    const QSize size = toast_->sizeHint();
    toast_->setGeometry(shown.left() + (shown.width() - size.width()) / 2,
                        shown.bottom() + 1 - static_cast<int>(toastBottom) - size.height(),
                        size.width(), size.height());
    toast_->raise();
}

// Builds the environment from the current look plus the tab's reduce-motion setting and pushes it
// to the stage, the lift layer and the toast.
void StripEditorTabView::followLook() {
    if (stage_ == nullptr || lift_ == nullptr) {
        return;
    }
    const SettingsLook look = SettingsLook::of(this);
    StripEnvironment environment;
    environment.appearance.dark = look.dark;
    environment.appearance.increasedContrast = look.increasedContrast;
    environment.appearance.reduceMotion = tab_->reduceMotion();
    stage_->setEnvironment(environment);
    lift_->setEnvironment(environment);
    toast_->setLook(look.dark, look.increasedContrast);
    update();
}

void StripEditorTabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeOverlays();
}

// Tells the tab it appeared, then renews the look and overlay placement, since the palette or size
// may have changed while the page was hidden.
void StripEditorTabView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    tab_->appeared();
    followLook();
    placeOverlays();
}

void StripEditorTabView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A new parent can bring a different palette, so a parent change renews the look as a palette
    // change does.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        followLook();
    }
}

void StripEditorTabView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto& colors = SettingsLook::of(this).colors();
    p.fillRect(rect(), QtColors::color(colors.surface));
    // Draws the hairline in the one-pixel gap left between the scroll area and the sidebar.
    const int x = inspectorColumn_->x() - 1;
    p.fillRect(QRect(x, 0, 1, height()), QtColors::color(colors.line));
}

}  // namespace vz
