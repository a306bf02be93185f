/*
 * Builds the settings window's left column: a search field above a scroll area, which holds a
 * two-column grid of tiles, a rounded box of rows and a "No matches" label. Each change to the
 * query reruns filter(). It asks SettingsSidebarList for the matching tiles and rows, rebuilds the
 * grid, hides unmatched rows and hands every button its matched keywords. Clicks, Return and arrow
 * keys all end in select(), which only tells the navigation. The navigation's subscription then
 * calls showSelection, so the highlighted button always follows the navigation's value.
 */
#include "ui/settings/SettingsSidebar.hpp"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/WindowDesign.hpp"
#include "core/settings/SettingsWindowLayout.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPageButton.hpp"
#include "ui/settings/SettingsSearchField.hpp"

namespace vz {

namespace {

constexpr int gridSpacing = 8;
constexpr double rowBoxRadius = 12;
constexpr int rowBoxPadding = 4;
constexpr int rowSpacing = 2;
constexpr int listPadding = 4;

// The rounded box behind the rows.
class RowBox final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QtColors::color(SettingsLook::of(this).colors().surface));
        p.drawRoundedRect(QRectF(rect()), rowBoxRadius, rowBoxRadius);
    }
};

// Maps an arrow key to a direction for SettingsTab::move. Any other key gives nullopt, and the
// event filter lets that key pass.
std::optional<SettingsTab::Direction> direction(int key) {
    switch (key) {
        case Qt::Key_Up:
            return SettingsTab::Direction::up;
        case Qt::Key_Down:
            return SettingsTab::Direction::down;
        case Qt::Key_Left:
            return SettingsTab::Direction::left;
        case Qt::Key_Right:
            return SettingsTab::Direction::right;
        default:
            return std::nullopt;
    }
}

}  // namespace

SettingsSidebar::SettingsSidebar(SettingsNavigation& navigation, QWidget* parent)
    : QWidget(parent),
      navigation_(navigation),
      search_(new SettingsSearchField),
      scroll_(new QScrollArea),
      tileGrid_(new QWidget),
      tiles_(new QGridLayout(tileGrid_)),
      rowBox_(new RowBox),
      rows_(new QVBoxLayout(rowBox_)),
      noMatches_(new SettingsLabel(QStringLiteral("No matches"), DesignTokens::WindowType::help,
                                   SettingsLabel::Role::secondary)) {
    setFixedWidth(static_cast<int>(SettingsWindowLayout::sidebarWidth));
    setAccessibleName(QStringLiteral("Settings pages"));
    // Key names inside keyword text are rendered through KeyNames, so a search matches the key
    // names this desktop shows.
    words_.keys = [](std::string_view text) { return KeyNames::text(text); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(static_cast<int>(insetH), static_cast<int>(insetTop),
                               static_cast<int>(insetH), static_cast<int>(insetBottom));
    column->setSpacing(static_cast<int>(spacing));
    column->addWidget(search_);
    column->addWidget(scroll_, 1);

    auto* list = new QWidget;
    auto* stack = new QVBoxLayout(list);
    stack->setContentsMargins(listPadding, listPadding, listPadding, listPadding);
    stack->setSpacing(static_cast<int>(spacing));
    stack->addWidget(tileGrid_);
    stack->addWidget(rowBox_);
    stack->addWidget(noMatches_);
    stack->addStretch(1);

    tiles_->setContentsMargins(0, 0, 0, 0);
    tiles_->setHorizontalSpacing(gridSpacing);
    tiles_->setVerticalSpacing(gridSpacing);
    // Equal stretch on both columns gives the two tiles of a line the same width.
    tiles_->setColumnStretch(0, 1);
    tiles_->setColumnStretch(1, 1);
    rows_->setContentsMargins(rowBoxPadding, rowBoxPadding, rowBoxPadding, rowBoxPadding);
    rows_->setSpacing(rowSpacing);
    noMatches_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    noMatches_->setContentsMargins(0, 12, 0, 0);

    // Tiles are created but not placed; filter() places the ones found. Rows go into the box once
    // and are later only shown or hidden.
    for (const SettingsTab tab : SettingsTab::gridTabs()) {
        buttons_[tab] = new SettingsTabTile(tab, tileGrid_);
    }
    for (const SettingsTab tab : SettingsTab::listTabs()) {
        auto* row = new SettingsTabRow(tab, rowBox_);
        rows_->addWidget(row);
        buttons_[tab] = row;
    }
    for (auto& [value, button] : buttons_) {
        // The key is copied into tab so the lambda captures a plain value. Each button gets the
        // sidebar as event filter, so its arrow keys are handled here.
        const SettingsTab tab = value;
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, [this, tab] { select(tab, false); });
    }

    scroll_->setWidget(list);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->viewport()->setAutoFillBackground(false);
    list->setAutoFillBackground(false);

    connect(search_, &SettingsSearchField::textChanged, this, [this](const QString&) { filter(); });
    connect(search_, &SettingsSearchField::submitted, this, [this] {
        // Return picks the first page of the current filtered list. When nothing is shown it does
        // nothing.
        if (const auto first = list_.first()) {
            select(*first, false);
        }
    });
    // The subscription keeps the highlight in step with any later navigation change, from here or
    // elsewhere. The direct call marks the current tab at once.
    tabSubscription_ = navigation_.tab.subscribe([this](SettingsTab tab) { showSelection(tab); });
    showSelection(navigation_.tab.get());
    // The first filter runs with the empty query and sets the starting visibility of the grid, the
    // box and the label.
    filter();
}

QString SettingsSidebar::query() const {
    return search_->text();
}

void SettingsSidebar::setQuery(const QString& query) {
    search_->setText(query);
}

void SettingsSidebar::setAnyNotch(bool anyNotch) {
    // Refilters only on a change, since the notch words alter which pages and keywords match.
    if (words_.anyNotch != anyNotch) {
        words_.anyNotch = anyNotch;
        filter();
    }
}

SettingsPageButton* SettingsSidebar::button(SettingsTab tab) const {
    // at() throws std::out_of_range for a tab that has no button.
    return buttons_.at(tab);
}

void SettingsSidebar::filter() {
    const std::string query = QtText::fromQString(search_->text());
    list_ = SettingsSidebarList::of(query, words_);

    // The grid holds the tiles found, two to a line, in page order.
    for (const SettingsTab tab : SettingsTab::gridTabs()) {
        tiles_->removeWidget(buttons_.at(tab));
        buttons_.at(tab)->hide();
    }
    for (std::size_t i = 0; i < list_.tiles.size(); ++i) {
        SettingsPageButton* tile = buttons_.at(list_.tiles[i]);
        tiles_->addWidget(tile, static_cast<int>(i / 2), static_cast<int>(i % 2));
        tile->show();
    }
    // Rows keep their fixed order in the box; each one's visibility follows whether it appears in
    // list_.rows.
    for (const SettingsTab tab : SettingsTab::listTabs()) {
        const bool shown = std::find(list_.rows.begin(), list_.rows.end(), tab) != list_.rows.end();
        buttons_.at(tab)->setVisible(shown);
    }
    for (auto& [value, button] : buttons_) {
        // Every button, shown or hidden, gets its matched keywords for the current query.
        button->setMatches(SettingsTab(value).matchedKeywords(query, words_));
    }
    tileGrid_->setVisible(!list_.tiles.empty());
    rowBox_->setVisible(!list_.rows.empty());
    // Each container hides when it has nothing to show, so no empty box or grid spacing remains,
    // and the label shows only for an empty list.
    noMatches_->setVisible(list_.isEmpty());
}

void SettingsSidebar::select(SettingsTab tab, bool focus) {
    // Clicks and Return pass false and leave the focus where it is. Only the arrow keys move the
    // focus and scroll the chosen button into view.
    navigation_.select(tab);
    if (focus) {
        buttons_.at(tab)->setFocus(Qt::TabFocusReason);
        scroll_->ensureWidgetVisible(buttons_.at(tab), 0, 0);
    }
}

void SettingsSidebar::showSelection(SettingsTab tab) {
    for (auto& [value, button] : buttons_) {
        button->setSelected(value == tab);
    }
}

bool SettingsSidebar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const auto move = direction(key->key());
        // The keypad flag is dropped, so arrows on a numeric keypad count too. Any other modifier
        // leaves the key to the base handler.
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (move && modifiers == Qt::NoModifier &&
            qobject_cast<SettingsPageButton*>(watched) != nullptr) {
            // The move starts from the navigation's current tab and runs over list_.shown, so it
            // stays among the pages the filter shows. Returning true keeps the button from also
            // handling the arrow.
            select(SettingsTab::move(*move, navigation_.tab.get(), list_.shown), true);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsSidebar::paintEvent(QPaintEvent*) {
    const auto& colors = SettingsLook::of(this).colors();
    QPainter p(this);
    p.fillRect(rect(), QtColors::color(colors.canvas));
    // The divider to the content column.
    p.fillRect(QRectF(width() - 1, 0, 1, height()), QtColors::color(colors.line));
}

}  // namespace vz
