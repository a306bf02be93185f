/*
 * The strip editor's all-commands panel: a search field and a reload button sit over a stack, with
 * a status footer and an Add button below. The stack shows the reading indicator, a state page
 * (app not open, no accessibility support, read failure, nothing addable) or the list with a "No
 * match" overlay. Everything shown comes from the controller's observed values menuPick,
 * pickStatus and editor and is redrawn when they change. Adds, reloads and drags go back to the
 * controller through controller(), which returns null once the controller's alive token has
 * expired. The selection is an entry id held here; it resets to the first match on each query
 * change, and rows read it when they paint.
 */
#include "ui/editor/MenuPickView.hpp"

#include <QAbstractButton>
#include <QAccessible>
#include <QDrag>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "core/base/Text.hpp"
#include "core/design/WindowDesign.hpp"
#include "core/design/WindowText.hpp"
#include "core/editor/MenuPick.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/search/MenuSearch.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/editing/EditorDragData.hpp"
#include "ui/editor/EditorUndoKeys.hpp"
#include "ui/editor/MenuPickAccessibility.hpp"
#include "ui/editor/MenuPickList.hpp"
#include "ui/editor/MenuPickReading.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz {

namespace {

constexpr double barInset = DesignTokens::Window::barInset;
constexpr double barSpacing = 8;
constexpr double reloadSide = 22;
constexpr double reloadSymbol = 16;
// The footer shows at most two help lines; its maximum height is set from this.
constexpr int footerLines = 2;
// The least room between the footer's text and the Add button.
constexpr double footerGap = 6;

// Every text here may hold the other app's name or its menu titles: drawn as one plain line.
// The button that reads the menus again: the "arrow.clockwise" symbol, without a border.
class ReloadButton final : public QAbstractButton {
  public:
    // Hover tracking repaints the button when the mouse enters or leaves, which drives the
    // highlight in paintEvent.
    explicit ReloadButton(QWidget* parent) : QAbstractButton(parent) {
        const int side = static_cast<int>(reloadSide);
        setFixedSize(side, side);
        setCursor(Qt::ArrowCursor);
        setAttribute(Qt::WA_Hover, true);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const auto& colors = SettingsLook::of(this).colors();
        // The rounded fill marks hover and press; keyboard focus is marked instead by the symbol's
        // accent colour.
        if (underMouse() || isDown()) {
            p.setPen(Qt::NoPen);
            p.setBrush(QtColors::color(colors.selection));
            p.drawRoundedRect(QRectF(rect()), 5, 5);
        }
        // (22 − 16) / 2 = 3 pixels of inset centre the symbol.
        const double inset = (reloadSide - reloadSymbol) / 2;
        QtSymbols::paint(p, "arrow.clockwise", QRectF(inset, inset, reloadSymbol, reloadSymbol),
                         QtColors::color(hasFocus() ? colors.accent : colors.secondary));
    }
};

// A hairline across the panel.
class Divider final : public QWidget {
  public:
    explicit Divider(QWidget* parent) : QWidget(parent) { setFixedHeight(1); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), QtColors::color(SettingsLook::of(this).colors().line));
    }
};

// Returns the bar's widget, and passes its row layout back through the reference for the caller to
// fill.
QWidget* bar(QWidget* parent, QHBoxLayout*& row) {
    auto* widget = new QWidget(parent);
    row = new QHBoxLayout(widget);
    const int inset = static_cast<int>(barInset);
    row->setContentsMargins(inset, inset, inset, inset);
    row->setSpacing(static_cast<int>(barSpacing));
    return widget;
}

}  // namespace

MenuPickView::MenuPickView(StripEditorController& controller, std::string appName,
                           Services services, QWidget* parent)
    : QWidget(parent),
      controller_(&controller),
      alive_(controller.aliveToken()),
      appName_(std::move(appName)),
      services_(std::move(services)),
      opener_(services_.loop, services_.workspace),
      field_(new QLineEdit(this)),
      reload_(new ReloadButton(this)),
      stack_(new QStackedWidget(this)),
      reading_(new MenuPickReading(
          DisplayText::line("Reading " + WindowText::possessive(appName_) + " menus…"), stack_)),
      state_(new WindowStateView(stack_)),
      listPage_(new QWidget(stack_)),
      list_(new MenuPickList(this)),
      noMatch_(new WindowStateView(listPage_)),
      footer_(new SettingsLabel(QString(), DesignTokens::WindowType::help,
                                SettingsLabel::Role::secondary, this)),
      add_(new SettingsPushButton(QStringLiteral("Add"), true, this)) {
    // install guards itself, so building a second panel registers nothing new.
    MenuPickAccessibility::install();
    setMinimumSize(static_cast<int>(minimumWidth), static_cast<int>(minimumHeight));
    const std::string possessive = WindowText::possessive(appName_);

    QHBoxLayout* top = nullptr;
    QWidget* topBar = bar(this, top);
    field_->setPlaceholderText(DisplayText::line(MenuSearch::fieldLabel(appName_)));
    field_->setAccessibleName(QStringLiteral("Search"));
    field_->setAccessibleDescription(
        QStringLiteral("Return adds the selected command, or the first match"));
    field_->setFont(QtFonts::font(DesignTokens::WindowType::body));
    // The filter lets the field keep focus while arrows, Return and the undo keys act on the
    // panel.
    field_->installEventFilter(this);
    top->addWidget(field_, 1);
    reload_->setToolTip(
        DisplayText::toolTip(DisplayText::line("Read " + possessive + " menus again")));
    reload_->setAccessibleName(QStringLiteral("Read menus again"));
    top->addWidget(reload_);

    noMatch_->setState("text.magnifyingglass", QStringLiteral("No match"),
                       QStringLiteral("Try a shorter word, or part of the menu's name."),
                       std::nullopt);
    // The list was built with the panel as its parent and moves onto the list page here.
    list_->setParent(listPage_);
    list_->setAccessibleName(DisplayText::line(appName_ + " menu items"));
    // Both widgets share grid cell 0, 0, so the no-match state lies over the list instead of
    // pushing it aside.
    auto* overlay = new QGridLayout(listPage_);
    overlay->setContentsMargins(0, 0, 0, 0);
    overlay->addWidget(list_, 0, 0);
    overlay->addWidget(noMatch_, 0, 0);
    // Over the (empty) list, which joined the page after it.
    noMatch_->raise();
    stack_->addWidget(reading_);
    stack_->addWidget(state_);
    stack_->addWidget(listPage_);

    QHBoxLayout* bottom = nullptr;
    QWidget* footerBar = bar(this, bottom);
    // Two help lines, rounded up, cap the footer so a long status cannot grow the bar.
    footer_->setMaximumHeight(static_cast<int>(
        std::ceil(footerLines * QtFonts::lineHeight(DesignTokens::WindowType::help))));
    footer_->setAccessibleName(QStringLiteral("Status"));
    bottom->addWidget(footer_, 1);
    bottom->addSpacing(static_cast<int>(footerGap));
    bottom->addWidget(add_, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(topBar);
    column->addWidget(new Divider(this));
    column->addWidget(stack_, 1);
    column->addWidget(new Divider(this));
    column->addWidget(footerBar);

    // The editor's Undo and Redo keys work here too: a command dropped from here is undone
    // where it was picked, and the filter field, which would take them for its own text, leaves
    // them to the editor.
    const auto step = [this](EditorUndoKeys::Step wanted) {
        // Once the controller is gone the keys do nothing, and checking canUndo and canRedo keeps
        // a key on an empty history from calling the controller.
        StripEditorController* editor = this->controller();
        if (editor == nullptr) {
            return;
        }
        if (wanted == EditorUndoKeys::Step::undo && editor->editor->canUndo()) {
            editor->undo();
        } else if (wanted == EditorUndoKeys::Step::redo && editor->editor->canRedo()) {
            editor->redo();
        }
    };
    auto* undoKey = new QShortcut(this);
    undoKey->setKeys(EditorUndoKeys::undo());
    // The keys act only while focus is inside this panel, so they never compete with the editor's
    // own keys elsewhere.
    undoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(undoKey, &QShortcut::activated, this, [step] { step(EditorUndoKeys::Step::undo); });
    auto* redoKey = new QShortcut(this);
    redoKey->setKeys(EditorUndoKeys::redo());
    redoKey->setContext(Qt::WidgetWithChildrenShortcut);
    connect(redoKey, &QShortcut::activated, this, [step] { step(EditorUndoKeys::Step::redo); });

    // textChanged fires for setQuery as well as for typing, so a query set in code also resets the
    // selection.
    connect(field_, &QLineEdit::textChanged, this, [this] { queryChanged(); });
    connect(reload_, &QAbstractButton::clicked, this, [this] { reload(); });
    connect(add_, &QPushButton::clicked, this, [this] { addSelectedOrFirst(); });

    // A new load rebuilds the page and the list, a status change rewrites the footer, and a strip
    // change updates the footer and repaints rows, whose context menu and Add button depend on the
    // strip being full.
    subscriptions_.push_back(
        controller.menuPick.subscribe([this](const MenuPickLoad&) { refreshContent(); }));
    subscriptions_.push_back(controller.pickStatus.subscribe(
        [this](const std::optional<std::string>&) { refreshFooter(); }));
    subscriptions_.push_back(controller.editor.subscribe([this](const StripEditorModel&) {
        refreshFooter();
        list_->refreshRows();
    }));
    // Renders the current load once, so the panel is right before any change arrives.
    refreshContent();
}

MenuPickView::~MenuPickView() = default;

StripEditorController* MenuPickView::controller() const {
    // alive_ is a weak handle on the controller's token; once it expires, the raw controller
    // pointer is never used.
    return alive_.expired() ? nullptr : controller_;
}

// ---- State --------------------------------------------------------------------------------------

QString MenuPickView::query() const {
    return field_->text();
}

void MenuPickView::setQuery(const QString& query) {
    field_->setText(query);
}

// Repaints rows before scrolling, so the highlighted row is the one brought into view, then
// updates the footer's hint and the Add button.
void MenuPickView::setSelection(std::optional<std::string> id) {
    selection_ = std::move(id);
    list_->refreshRows();
    list_->scrollToSelection();
    refreshFooter();
}

std::vector<MenuPickEntry> MenuPickView::filtered() const {
    const StripEditorController* c = controller();
    // With no controller or menus not yet loaded there is nothing to search, so the list and
    // matches are empty.
    if (c == nullptr || c->menuPick->kind != MenuPickLoad::Kind::loaded) {
        return {};
    }
    return MenuPick::search(c->menuPick->entries, QtText::fromQString(query()));
}

bool MenuPickView::filtering() const {
    // A query of only spaces counts as no filter, so the grouped list with headings stays.
    return !Text::trimmingWhitespace(QtText::fromQString(query())).empty();
}

// When not filtering, entries come in heading order, the same order refreshList shows them, so
// arrow keys move down the list as seen.
std::vector<MenuPickEntry> MenuPickView::displayed() const {
    auto entries = filtered();
    if (filtering()) {
        return entries;
    }
    std::vector<MenuPickEntry> shown;
    for (auto& group : MenuPick::grouped(entries)) {
        shown.insert(shown.end(), group.entries.begin(), group.entries.end());
    }
    return shown;
}

bool MenuPickView::isFull() const {
    const StripEditorController* c = controller();
    return c != nullptr && c->editor->isFull();
}

bool MenuPickView::canAdd() const {
    return selection_.has_value() && !isFull();
}

QString MenuPickView::statusText() const {
    const StripEditorController* c = controller();
    if (c != nullptr && c->pickStatus.get()) {
        return DisplayText::line(*c->pickStatus.get());
    }
    return DisplayText::line(MenuPick::footerHint(selection_.has_value()));
}

QWidget* MenuPickView::content() const {
    return stack_->currentWidget();
}

// ---- Steps
// ----------------------------------------------------------------------------------------

void MenuPickView::moveSelection(int delta) {
    const auto shown = displayed();
    if (shown.empty()) {
        return;
    }
    // With no selection, or a selection no longer shown, the first displayed entry is chosen.
    // Otherwise the index moves by delta and stops at the ends: with 5 shown and index 4 selected,
    // Down stays at 4.
    int at = 0;
    auto current = std::find_if(shown.begin(), shown.end(), [&](const MenuPickEntry& e) {
        return selection_ && e.id() == *selection_;
    });
    if (current != shown.end()) {
        at = std::clamp(static_cast<int>(current - shown.begin()) + delta, 0,
                        static_cast<int>(shown.size()) - 1);
    }
    setSelection(shown[static_cast<std::size_t>(at)].id());
}

void MenuPickView::addSelectedOrFirst() {
    // A selection wins; without one, Return or Add takes the top search match.
    if (selection_) {
        addEntry(*selection_);
        return;
    }
    const auto matches = filtered();
    if (!matches.empty()) {
        addEntry(matches.front().id());
    }
}

// The id is looked up among all loaded entries, not only the shown ones; an unknown id or an
// unloaded menu does nothing.
void MenuPickView::addEntry(const std::string& id) {
    StripEditorController* c = controller();
    if (c == nullptr || c->menuPick->kind != MenuPickLoad::Kind::loaded) {
        return;
    }
    const auto& entries = c->menuPick->entries;
    auto found = std::find_if(entries.begin(), entries.end(),
                              [&](const MenuPickEntry& e) { return e.id() == id; });
    if (found == entries.end()) {
        return;
    }
    const std::vector<std::string> path = found->path;
    c->addPicked(path);
    // Whatever status the controller set for this add is read aloud as well as shown in the
    // footer.
    if (c->pickStatus.get()) {
        announce(*c->pickStatus.get());
    }
}

void MenuPickView::reload() {
    if (StripEditorController* c = controller()) {
        c->loadMenuPick();
    }
}

void MenuPickView::openApp() {
    if (StripEditorController* c = controller()) {
        opener_.open(*c);
    }
}

// Sets the controller's dragging payload so the stage can see what is being carried, then runs the
// drag, through runDrag when it is set, or else as a copy drag.
void MenuPickView::startDrag(const MenuPickEntry& entry) {
    StripEditorController* c = controller();
    if (c == nullptr) {
        return;
    }
    const auto payload = EditorDragPayload::menuItem(entry.path);
    c->dragging.set(payload);
    auto* drag = new QDrag(this);
    drag->setMimeData(EditorDragData::mimeData(payload));
    // The drag runs a loop of its own, in which the panel may close: nothing of it is touched
    // afterwards unless it is still there.
    const QPointer<MenuPickView> self(this);
    const QPointer<QDrag> running(drag);
    if (runDrag) {
        runDrag(*drag);
    } else {
        drag->exec(Qt::CopyAction);
    }
    // deleteLater frees the drag once the event loop resumes; the guard skips it if the drag is
    // already gone.
    if (running) {
        running->deleteLater();
    }
    if (!self) {
        return;
    }
    // A drag let go anywhere but on the stage leaves no payload behind.
    c = controller();
    // The payload is cleared only if it is still this drag's, so one the stage already replaced is
    // left alone.
    if (c != nullptr && c->dragging.get() == payload) {
        c->dragging.set(std::nullopt);
    }
}

// Updates the footer's accessible description, posts an alert for screen readers, and emits
// announced so others can speak it too.
void MenuPickView::announce(const std::string& text) {
    const QString spoken = DisplayText::line(text);
    footer_->setAccessibleDescription(spoken);
    QAccessibleEvent event(footer_, QAccessible::Alert);
    QAccessible::updateAccessibility(&event);
    Q_EMIT announced(spoken, announcementPriority);
}

// ---- Keeping up
// -----------------------------------------------------------------------------------

void MenuPickView::queryChanged() {
    // Each change of query selects the top match in search order, or nothing when none match.
    const auto matches = filtered();
    selection_ = matches.empty() ? std::nullopt : std::optional(matches.front().id());
    refreshList();
}

void MenuPickView::refreshContent() {
    const StripEditorController* c = controller();
    if (c == nullptr) {
        return;
    }
    const MenuPickLoad& load = c->menuPick.get();
    switch (load.kind) {
        case MenuPickLoad::Kind::loading:
            stack_->setCurrentWidget(reading_);
            break;
        case MenuPickLoad::Kind::loaded:
            if (load.entries.empty()) {
                showState();
            } else {
                stack_->setCurrentWidget(listPage_);
            }
            break;
        case MenuPickLoad::Kind::notRunning:
        case MenuPickLoad::Kind::untrusted:
        case MenuPickLoad::Kind::failed:
            showState();
            break;
    }
    // The list and footer are rebuilt in every state, so they are current when the list page next
    // appears.
    refreshList();
}

void MenuPickView::showState() {
    const StripEditorController* c = controller();
    const std::string possessive = WindowText::possessive(appName_);
    const auto tryAgain =
        WindowStateView::Action{QStringLiteral("Try Again"), [this] { reload(); }};
    switch (c->menuPick->kind) {
        case MenuPickLoad::Kind::notRunning: {
            std::vector<WindowStateView::Action> actions;
            // "Open <app>" is offered only when the opener finds the app's path; "Try Again"
            // always follows.
            if (opener_.applicationPath(*c)) {
                actions.push_back({DisplayText::line("Open " + appName_), [this] { openApp(); }});
            }
            actions.push_back(tryAgain);
            state_->setState(
                "app.dashed", DisplayText::line(appName_ + " isn't open"),
                QStringLiteral("Menus can be read only while the app runs. Vuviduzo opens it only "
                               "if you click below."),
                std::nullopt, std::move(actions));
            break;
        }
        case MenuPickLoad::Kind::untrusted:
            state_->setState(
                "lock", QStringLiteral("Accessibility support needed"),
                QStringLiteral("Vuviduzo reads menu titles through the desktop’s accessibility "
                               "support. It reads only; nothing is pressed here."),
                std::nullopt,
                {{QStringLiteral("Turn On Accessibility Support"),
                  [this] {
                      // The controller is checked again at click time, since the page can outlive
                      // it.
                      if (StripEditorController* live = controller()) {
                          live->model().openAccessibilityPrivacyPane();
                      }
                  }},
                 tryAgain});
            break;
        case MenuPickLoad::Kind::failed:
            state_->setState("exclamationmark.triangle",
                             DisplayText::line("Couldn’t read " + possessive + " menus"),
                             QStringLiteral("The app may be busy. Try again in a moment."),
                             WindowPalette::Role::warning, {tryAgain});
            break;
        // From refreshContent, this branch is reached only by a loaded menu with no entries.
        default:
            state_->setState("filemenu.and.selection",
                             QStringLiteral("No menu commands can be added"),
                             QStringLiteral("Commands that are unsafe, list your own things, or "
                                            "show quoted text are left out."),
                             std::nullopt);
            break;
    }
    stack_->setCurrentWidget(state_);
}

void MenuPickView::refreshList() {
    const auto matches = filtered();
    std::vector<MenuPickList::Line> lines;
    // A search lists matches flat, each showing its breadcrumb. Without one, commands come under
    // their menu's heading and show a breadcrumb only below a submenu: the path {"File", "Export",
    // "PDF"} (3 parts) shows it, while {"File", "Save"} does not, since the heading already says
    // File.
    if (filtering()) {
        for (const auto& entry : matches) {
            lines.push_back({std::nullopt, entry, true});
        }
    } else {
        for (const auto& group : MenuPick::grouped(matches)) {
            lines.push_back({DisplayText::line(group.menu), {}, false});
            for (const auto& entry : group.entries) {
                lines.push_back({std::nullopt, entry, entry.path.size() > 2});
            }
        }
    }
    list_->setLines(lines);
    // The overlay only shows on the list page, which is current only when the menus loaded with
    // entries.
    noMatch_->setVisible(matches.empty());
    list_->scrollToSelection();
    refreshFooter();
}

void MenuPickView::refreshFooter() {
    footer_->setText(statusText());
    add_->setEnabled(canAdd());
    // The tooltip follows the selection alone; a full strip disables the button without changing
    // the text.
    add_->setToolTip(selection_ ? QStringLiteral("Add the selected command to the end of the strip")
                                : QStringLiteral("Select a command to add"));
}

// ---- Events
// ---------------------------------------------------------------------------------------

bool MenuPickView::eventFilter(QObject* watched, QEvent* event) {
    // For a ShortcutOverride, a line edit would claim undo and redo as text editing; returning
    // true keeps it from seeing the event, so the QShortcuts fire.
    if (watched == field_ && event->type() == QEvent::ShortcutOverride &&
        EditorUndoKeys::step(*static_cast<QKeyEvent*>(event))) {
        // Not the field's: the shortcuts above take them.
        event->ignore();
        return true;
    }
    // Up and Down move the selection and Return adds, while typing stays in the field.
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
            case Qt::Key_Up:
                moveSelection(-1);
                return true;
            case Qt::Key_Down:
                moveSelection(1);
                return true;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                addSelectedOrFirst();
                return true;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void MenuPickView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Focusing the field lets typing filter at once. A query set with no selection gets its top
    // match selected when the panel appears.
    field_->setFocus(Qt::OtherFocusReason);
    if (!selection_ && !query().isEmpty()) {
        const auto matches = filtered();
        if (!matches.empty()) {
            setSelection(matches.front().id());
        }
    }
}

void MenuPickView::paintEvent(QPaintEvent*) {
    // Fills the whole panel with the look's canvas colour, under the list, whose viewport and
    // content draw no background of their own.
    QPainter(this).fillRect(rect(), QtColors::color(SettingsLook::of(this).colors().canvas));
}

}  // namespace vz
