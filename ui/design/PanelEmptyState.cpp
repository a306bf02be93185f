/*
 * Draws a panel's empty state in one of two layouts, chosen by the last setter called. setTexts
 * keeps a title and a detail for the symbol layout, and setReading keeps one line for the progress
 * layout. Both go through shown(), which renames the widget for assistive technology and repaints
 * it. paintEvent then reads reading_ and texts_ to pick the layout.
 */
#include "ui/design/PanelEmptyState.hpp"

#include <QPainter>
#include <cmath>

#include "core/design/StripPalette.hpp"
#include "ui/design/PanelView.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {

PanelEmptyState::PanelEmptyState(PanelView* view, std::string symbol)
    : QWidget(view), view_(view), symbol_(std::move(symbol)) {}

void PanelEmptyState::setTexts(const QString& titleText, const QString& detailText) {
    reading_ = false;
    texts_ = {titleText, detailText};
    shown();
}

void PanelEmptyState::setReading(const QString& text) {
    reading_ = true;
    texts_ = {text};
    shown();
}

void PanelEmptyState::shown() {
    // All texts are joined with ". ", so a title "Nothing here" and a detail "Type to search"
    // become "Nothing here. Type to search".
    setAccessibleName(texts_.join(QStringLiteral(". ")));
    update();
}

void PanelEmptyState::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const StripPalette colors = view_->stripPalette();
    const QColor secondary = QtColors::color(colors.secondaryLabel);
    const QPointF centre = QRectF(rect()).center();
    if (reading_) {
        // A small progress indicator and the text, side by side.
        const double side = 14;
        const double text = QtFonts::textWidth(texts_[0], detail);
        // The indicator and the text are centred as one group: with a text 100 wide the group is
        // 14 + 8 + 100 = 122, so it starts 61 left of the centre.
        const double left = centre.x() - (side + spacing + text) / 2;
        const QPointF hub(left + side / 2, centre.y());
        for (int i = 0; i < 8; ++i) {
            const double angle = i * M_PI / 4;
            // Eight spokes stand 45 degrees apart, each reaching from a quarter to half of side
            // away from the hub, with opacity rising from 0.25 on the first to 1.0 on the eighth.
            p.setPen(QPen(QtColors::color(colors.secondaryLabel, 0.25 + 0.75 * i / 7.0), 1.6,
                          Qt::SolidLine, Qt::RoundCap));
            p.drawLine(hub + QPointF(std::cos(angle), std::sin(angle)) * side * 0.25,
                       hub + QPointF(std::cos(angle), std::sin(angle)) * side * 0.5);
        }
        p.setFont(QtFonts::font(detail));
        p.setPen(secondary);
        p.drawText(QRectF(left + side + spacing, 0, text + 1, height()),
                   Qt::AlignLeft | Qt::AlignVCenter, texts_[0]);
        return;
    }
    // Guards texts_[1] below; before either setter runs, texts_ is empty and nothing is drawn.
    if (texts_.size() < 2) {
        return;
    }
    const double titleHeight = QtFonts::lineHeight(title);
    const double detailHeight = QtFonts::lineHeight(detail);
    // The symbol, title and detail are stacked with spacing between them and centred vertically as
    // one block.
    const double total = symbolSide + spacing + titleHeight + spacing + detailHeight;
    double y = centre.y() - total / 2;
    QtSymbols::paint(p, symbol_, QRectF(centre.x() - symbolSide / 2, y, symbolSide, symbolSide),
                     secondary);
    y += symbolSide + spacing;
    const QRectF area(rect());
    p.setFont(QtFonts::font(title));
    p.setPen(QtColors::color(colors.label));
    p.drawText(QRectF(area.left(), y, area.width(), titleHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, texts_[0]);
    y += titleHeight + spacing;
    p.setFont(QtFonts::font(detail));
    p.setPen(secondary);
    p.drawText(QRectF(area.left(), y, area.width(), detailHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, texts_[1]);
}

}  // namespace vz
