#include "ui/design/PanelEmptyState.hpp"

#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

void PanelEmptyState::paint(QPainter& p, const QRectF& area, const Symbol& symbol,
                            const QString& titleText, const QString& detailText,
                            const StripPalette& colors) {
    const double titleHeight = QtFonts::lineHeight(title);
    const double detailHeight = QtFonts::lineHeight(detail);
    const double total = symbolSide + spacing + titleHeight + spacing + detailHeight;
    const QPointF centre = area.center();
    double y = centre.y() - total / 2;
    if (symbol) {
        symbol(p, QRectF(centre.x() - symbolSide / 2, y, symbolSide, symbolSide),
               QtColors::color(colors.secondaryLabel));
    }
    y += symbolSide + spacing;
    p.setFont(QtFonts::font(title));
    p.setPen(QtColors::color(colors.label));
    p.drawText(QRectF(area.left(), y, area.width(), titleHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, titleText);
    y += titleHeight + spacing;
    p.setFont(QtFonts::font(detail));
    p.setPen(QtColors::color(colors.secondaryLabel));
    p.drawText(QRectF(area.left(), y, area.width(), detailHeight),
               Qt::AlignHCenter | Qt::AlignVCenter, detailText);
}

}  // namespace vz
