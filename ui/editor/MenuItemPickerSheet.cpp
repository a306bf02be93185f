/*
 * Shows a modal dialog for picking one menu command of an app, on three pages: reading, list and
 * failure. The reader is called once, on the first show; its answer, an optional list of items,
 * chooses the list page or the failure page. The list page filters the items by the search text
 * and keeps the rows it shows in shown_, so a clicked row maps back to its command path. The
 * outcome goes out through done: the chosen path, or nullopt on cancel.
 */
#include "ui/editor/MenuItemPickerSheet.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/editor/PickerLists.hpp"
#include "core/search/MenuSearch.hpp"
#include "core/settings/SettingsKit.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsPushButton.hpp"

namespace vz {

namespace {

using WT = DesignTokens::WindowType;

QWidget* centred(QWidget* content) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

}  // namespace

// The reader asks the model for the cached menu items of bundleID; the model is captured by
// reference, so it must outlive the sheet.
MenuItemPickerSheet::MenuItemPickerSheet(StripModel& model, const std::string& bundleID,
                                         std::string appName, QWidget* parent)
    : MenuItemPickerSheet(
          [&model, bundleID](std::function<void(Items)> answer) {
              model.cachedMenuItems(bundleID, std::move(answer));
          },
          std::move(appName), parent) {}

MenuItemPickerSheet::MenuItemPickerSheet(Reader read, std::string appName, QWidget* parent)
    : QDialog(parent),
      read_(std::move(read)),
      appName_(std::move(appName)),
      search_(new QLineEdit),
      list_(new QListWidget),
      empty_(new SettingsLabel(QString(), SettingsKit::labelType, SettingsLabel::Role::secondary)),
      failure_(new SettingsLabel(QtText::toQString(MenuItemPickerList::failure(appName_)),
                                 SettingsKit::labelType, SettingsLabel::Role::ink)),
      failureDetail_(
          new SettingsLabel(QtText::toQString(MenuItemPickerList::failureDetail(appName_)),
                            SettingsKit::labelType, SettingsLabel::Role::secondary)),
      cancel_(new SettingsPushButton("Cancel", false)) {
    const QString title = QtText::toQString(MenuItemPickerList::title(appName_));
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    setFixedSize(sheetWidth, sheetHeight);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(new SettingsLabel(title, WT::title, SettingsLabel::Role::ink));

    // Pages are added in the order reading, list, failure, and refresh selects one by the integer
    // value of state_, so the two orders must agree.
    content_ = new QStackedLayout;
    // Reading.
    auto* reading = new QWidget;
    auto* readingColumn = new QVBoxLayout(reading);
    auto* spinner = new QProgressBar;
    // A range of 0 to 0 makes the bar an indeterminate busy indicator rather than a percentage.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setFixedWidth(120);
    spinner->setAccessibleName("Reading menus…");
    readingColumn->addWidget(spinner, 0, Qt::AlignHCenter);
    readingColumn->addWidget(
        new SettingsLabel("Reading menus…", WT::help, SettingsLabel::Role::secondary), 0,
        Qt::AlignHCenter);
    content_->addWidget(centred(reading));
    // List.
    auto* listBox = new QWidget;
    auto* listColumn = new QVBoxLayout(listBox);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(8);
    search_->setPlaceholderText("Search menu commands");
    search_->setAccessibleName("Search");
    listColumn->addWidget(search_);
    auto* listStack = new QWidget;
    auto* overlay = new QStackedLayout(listStack);
    // StackAll keeps the empty label and the list visible together; the label lets mouse events
    // through, so clicks still reach the list.
    overlay->setStackingMode(QStackedLayout::StackAll);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setAttribute(Qt::WA_TransparentForMouseEvents);
    overlay->addWidget(empty_);
    overlay->addWidget(list_);
    listColumn->addWidget(listStack, 1);
    content_->addWidget(listBox);
    // Failure.
    auto* failureBox = new QWidget;
    auto* failureColumn = new QVBoxLayout(failureBox);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    failureColumn->setSpacing(6);
    failureColumn->addWidget(failure_);
    failureColumn->addWidget(failureDetail_);
    failureColumn->addStretch(1);
    content_->addWidget(failureBox);
    column->addLayout(content_, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    // Without this, a dialog makes the button its default, and Return in the search field would
    // cancel the sheet.
    cancel_->setAutoDefault(false);
    bar->addWidget(cancel_);
    column->addLayout(bar);

    // Cancel reports nullopt through done, by way of reject.
    connect(cancel_, &QPushButton::clicked, this, [this] { reject(); });
    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { choose(list_->row(item)); });
    refresh();
}

void MenuItemPickerSheet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Showing the sheet again never starts a second read.
    if (started_) {
        return;
    }
    started_ = true;
    std::weak_ptr<bool> alive = alive_;
    // The weak copy of alive_ lets an answer that arrives after the sheet is destroyed return
    // without touching it.
    read_([this, alive](Items items) {
        if (alive.expired()) {
            return;
        }
        items_ = std::move(items);
        // An empty answer selects the failure page; any list, even an empty one, selects the list
        // page.
        state_ = items_ ? State::list : State::failure;
        refresh();
    });
}

std::vector<std::vector<std::string>> MenuItemPickerSheet::shownPaths() const {
    std::vector<std::vector<std::string>> out;
    for (const auto& item : shown_) {
        out.push_back(item.path);
    }
    return out;
}

void MenuItemPickerSheet::choose(int row) {
    // A row outside shown_, including the -1 that QListWidget uses for no row, is ignored.
    if (row < 0 || static_cast<std::size_t>(row) >= shown_.size()) {
        return;
    }
    // Without a done handler, a choice does nothing.
    if (done) {
        done(shown_[static_cast<std::size_t>(row)].path);
    }
}

void MenuItemPickerSheet::reject() {
    if (done) {
        done(std::nullopt);
    }
}

void MenuItemPickerSheet::refresh() {
    content_->setCurrentIndex(static_cast<int>(state_));
    if (state_ != State::list) {
        return;
    }
    const std::string query = QtText::fromQString(search_->text());
    // shown_ is replaced on each edit of the search text, so row numbers always index the list as
    // it is drawn.
    shown_ = MenuItemPickerList::shown(*items_, query);
    list_->clear();
    for (const auto& item : shown_) {
        auto* row = new QListWidgetItem(list_);
        auto* face = new QWidget;
        auto* lines = new QVBoxLayout(face);
        lines->setContentsMargins(6, 4, 6, 4);
        lines->setSpacing(2);
        lines->addWidget(new SettingsLabel(DisplayText::line(item.title), SettingsKit::labelType,
                                           SettingsLabel::Role::ink));
        lines->addWidget(new SettingsLabel(DisplayText::line(MenuSearch::breadcrumb(item.path)),
                                           WT::help, SettingsLabel::Role::secondary));
        // Each row takes the height of its two-line face, so titles and breadcrumbs are not
        // clipped.
        row->setSizeHint(face->sizeHint());
        row->setData(Qt::AccessibleTextRole, "Choose " + DisplayText::line(item.title));
        list_->setItemWidget(row, face);
    }
    empty_->setText(QtText::toQString(MenuItemPickerList::emptyText(query)));
    // The empty text depends on the query, and the label is shown only while no row matches.
    empty_->setVisible(shown_.empty());
}

}  // namespace vz
