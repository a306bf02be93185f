/*
 * Builds the symbol picker: a search field over a scrolling grid of SymbolCell buttons, then a
 * "Use …" button and a no-match line. Every change to the search text runs `refresh`, which drops
 * the current cells and builds new ones from `SymbolPickerList::shown` for the query, placing them
 * row by row in `columns` columns. `shown_` keeps the live cells in grid order, and `shownNames`
 * and `cell` read from it. A click on a cell or on the use-name button hands a name to `pick`, and
 * only when `pick` is set.
 */
#include "ui/editor/SymbolPickerView.hpp"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/editing/SymbolSearch.hpp"
#include "core/editor/PickerLists.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"

namespace vz {

namespace {

// One symbol of the grid: its image over its name in words (two lines at most), on a rounded
// rectangle filled with the accent colour at a quarter opacity while it is the command's symbol.
// The name is also its tooltip and what assistive technology reads.
class SymbolCell final : public QAbstractButton {
  public:
    // Three cells with the grid's 6 spacing take 3 × 82 + 2 × 6 = 258 of the 276 inside the
    // picker's margins; the rest is left for the scroll bar, which is always on.
    static constexpr int width = 82;
    static constexpr int height = 58;
    static constexpr double imageSide = 20;

    // The raw name is kept for `pick` and for lookups, while the caption, tooltip and accessible
    // name use its words.
    SymbolCell(std::string name, bool selected) : name_(std::move(name)), selected_(selected) {
        setFixedSize(width, height);
        const QString words = QtText::toQString(SymbolSearch::words(name_));
        setText(words);
        setToolTip(words);
        setAccessibleName(words);
        setFont(QtFonts::font(DesignTokens::WindowType::help));
        setCursor(Qt::PointingHandCursor);
    }
    const std::string& name() const { return name_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const SettingsLook look = SettingsLook::of(this);
        // Selection outranks hover: a selected cell keeps the accent fill at 0.25 even under the
        // mouse, and only unselected cells get the faint ink fill.
        if (selected_ || underMouse()) {
            QPainterPath shape;
            shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
            p.fillPath(shape, selected_ ? QtColors::color(look.colors().accent, 0.25)
                                        : QtColors::color(look.colors().ink, 0.06));
        }
        // The image is centred across the cell: x = (82 − 20) / 2 = 31 and y = 6, so its bottom
        // edge is at 26.
        const QRectF box((width - imageSide) / 2, 6, imageSide, imageSide);
        QtSymbols::paint(p, name_, box, QtColors::color(look.colors().ink));
        p.setFont(font());
        p.setPen(QtColors::color(look.colors().secondary));
        // With the box bottom at 26, the caption is x 3, y 29, 76 wide and 58 − 26 − 5 = 27 tall.
        const QRect caption(3, static_cast<int>(box.bottom()) + 3, width - 6,
                            height - static_cast<int>(box.bottom()) - 5);
        const QFontMetrics metrics(font());
        // Two lines at most, the second cut short with an ellipsis when the name is longer.
        QString shown = text();
        // When the wrapped name needs more height than the caption has, it is elided to 2 × 76 − 8
        // = 144 of width, so that wrapping fills about two lines and ends in an ellipsis.
        if (metrics.boundingRect(caption, Qt::AlignHCenter | Qt::TextWordWrap, shown).height() >
            caption.height()) {
            shown = DisplayText::elided(shown, metrics, caption.width() * 2 - 8);
        }
        p.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, shown);
        // The focus ring is drawn last, on the same rounded rectangle as the fill, so keyboard
        // focus still shows on a selected cell.
        if (hasFocus()) {
            p.setPen(QPen(QtColors::color(look.colors().accent), 1));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
        }
    }
    // The hover fill depends on `underMouse`, so entering and leaving must repaint.
    void enterEvent(QEnterEvent* event) override {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent* event) override {
        QAbstractButton::leaveEvent(event);
        update();
    }

  private:
    std::string name_;
    bool selected_;
};

}  // namespace

// The child widgets are built in the initializer list. `cells_` is set on `grid_` here, and the
// other widgets get this view as their parent when the layouts take them.
SymbolPickerView::SymbolPickerView(std::string selected,
                                   std::function<bool(std::string_view)> exists, QWidget* parent)
    : QWidget(parent),
      selected_(std::move(selected)),
      exists_(std::move(exists)),
      search_(new QLineEdit),
      grid_(new QWidget),
      cells_(new QGridLayout(grid_)),
      useName_(new SettingsPushButton(QString(), false)),
      noMatch_(new SettingsLabel(SymbolPickerList::noMatch, DesignTokens::WindowType::help,
                                 SettingsLabel::Role::secondary)) {
    setFixedWidth(pickerWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(8);
    search_->setPlaceholderText("Search symbols");
    search_->setAccessibleName("Search");
    column->addWidget(search_);

    cells_->setContentsMargins(0, 0, 0, 0);
    cells_->setHorizontalSpacing(6);
    cells_->setVerticalSpacing(6);
    cells_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedHeight(gridHeight);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // A resizable widget makes `grid_` follow the viewport's width. The vertical bar is always on,
    // so the width does not change as the number of matches grows or shrinks.
    scroll->setWidgetResizable(true);
    scroll->setWidget(grid_);
    // Both backgrounds are turned off so that the surface this view paints shows behind the grid.
    scroll->viewport()->setAutoFillBackground(false);
    grid_->setAutoFillBackground(false);
    column->addWidget(scroll);
    column->addWidget(useName_);
    column->addWidget(noMatch_);

    connect(search_, &QLineEdit::textChanged, this, [this] { refresh(); });
    // The exact name is looked up again from the field's text when the button is clicked; nothing
    // happens if no name is found or `pick` is unset.
    connect(useName_, &QPushButton::clicked, this, [this] {
        if (const auto name =
                SymbolPickerList::exactName(QtText::fromQString(search_->text()), exists_);
            name && pick) {
            pick(*name);
        }
    });
    // The first fill, for an empty query.
    refresh();
}

void SymbolPickerView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const SettingsLook look = SettingsLook::of(this);
    p.fillRect(rect(), QtColors::color(look.colors().surface));
    p.setPen(QPen(QtColors::color(look.colors().line), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

std::vector<std::string> SymbolPickerView::shownNames() const {
    std::vector<std::string> out;
    for (auto* cell : shown_) {
        // The cast holds because `refresh` is the only code that adds to `shown_`, and it adds
        // only SymbolCells.
        out.push_back(static_cast<SymbolCell*>(cell)->name());
    }
    return out;
}

QAbstractButton* SymbolPickerView::cell(const std::string& name) const {
    for (auto* cell : shown_) {
        if (static_cast<SymbolCell*>(cell)->name() == name) {
            return cell;
        }
    }
    return nullptr;
}

void SymbolPickerView::refresh() {
    // Each old cell is taken out of the grid at once and destroyed later from the event loop. The
    // new cells then start from row 0, column 0.
    for (auto* cell : shown_) {
        cell->deleteLater();
        cells_->removeWidget(cell);
    }
    shown_.clear();
    const std::string query = QtText::fromQString(search_->text());
    const auto names = SymbolPickerList::shown(query, exists_);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // `selected_` is set only in the constructor, so the highlight shows the symbol the picker
        // opened with, not a later pick.
        auto* cell = new SymbolCell(names[i], names[i] == selected_);
        // The lambda keeps its own copy of the name, so it stays valid after `names` goes away.
        connect(cell, &QAbstractButton::clicked, this, [this, name = names[i]] {
            if (pick) {
                pick(name);
            }
        });
        // Row-major placement: index 4 with 3 columns lands in row 1, column 1.
        cells_->addWidget(cell, static_cast<int>(i) / columns, static_cast<int>(i) % columns,
                          Qt::AlignCenter);
        shown_.push_back(cell);
    }
    // The exact name is looked up only when nothing matched. As a result, the use-name button and
    // the no-match line never show together, and both are hidden whenever there are matches.
    const auto exact = names.empty() ? SymbolPickerList::exactName(query, exists_) : std::nullopt;
    useName_->setVisible(exact.has_value());
    if (exact) {
        useName_->setText(QtText::toQString("Use “" + *exact + "”"));
    }
    noMatch_->setVisible(names.empty() && !exact);
}

}  // namespace vz
