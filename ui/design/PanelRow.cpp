/*
 * Gives panel rows their shared fills, titles and hover tracking. The hover lives in the view
 * rather than in the row: a row counts as hovered while the view's hovered id equals its own.
 * Entering a row sets that id, and leaving clears it. Subclasses call paintBackground and
 * paintTitles from their own painting.
 */
#include "ui/design/PanelRow.hpp"

#include <QEnterEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/design/StripPalette.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/PanelView.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

PanelRow::PanelRow(PanelView* view, Metrics metrics, QWidget* parent)
    : QWidget(parent), view_(view), metrics_(metrics) {
    // WA_Hover makes Qt repaint the row as the pointer enters and leaves it.
    setAttribute(Qt::WA_Hover, true);
}

bool PanelRow::isHovered() const {
    return view_->hovered() == id_;
}

double PanelRow::titlesHeight(bool withSubtitle, double titleSpacing) {
    double height = QtFonts::lineHeight(titleFont);
    if (withSubtitle) {
        height += titleSpacing + QtFonts::lineHeight(subtitleFont);
    }
    return height;
}

void PanelRow::paintBackground(QPainter& p) const {
    const bool selected = isSelected();
    // Selection wins over hover: a selected row under the pointer takes the selection colour, not
    // the faint hover fill.
    if (!selected && !isHovered()) {
        return;
    }
    const StripPalette colors = view_->stripPalette();
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), metrics_.cornerRadius, metrics_.cornerRadius);
    p.fillPath(shape, selected ? QtColors::color(colors.selection)
                               : QtColors::color(colors.secondaryLabel, metrics_.hoverOpacity));
}

void PanelRow::paintTitles(QPainter& p, const QString& title, const QString& subtitle,
                           double width) const {
    const StripPalette colors = view_->stripPalette();
    const bool second = !subtitle.isEmpty();
    const double titleHeight = QtFonts::lineHeight(titleFont);
    // The lines are centred as a block; in a row 40 high with a title alone 20 high, the title
    // starts at 10.
    double y = (height() - titlesHeight(second, metrics_.titleSpacing)) / 2;

    const QFont font = QtFonts::font(shownTitleFont());
    p.setFont(font);
    p.setPen(QtColors::color(colors.label));
    p.drawText(QRectF(metrics_.insetH, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               DisplayText::elided(title, QFontMetricsF(font), width));
    if (!second) {
        return;
    }
    y += titleHeight + metrics_.titleSpacing;
    const QFont small = QtFonts::font(subtitleFont);
    const double subHeight = QtFonts::lineHeight(subtitleFont);
    p.setFont(small);
    p.setPen(QtColors::color(colors.secondaryLabel));
    p.drawText(QRectF(metrics_.insetH, y, width, subHeight), Qt::AlignLeft | Qt::AlignVCenter,
               DisplayText::elided(subtitle, QFontMetricsF(small), width));
}

void PanelRow::enterEvent(QEnterEvent* event) {
    view_->setHovered(id_);
    QWidget::enterEvent(event);
}

void PanelRow::leaveEvent(QEvent* event) {
    // Clearing only a hover that is still this row's keeps the id the next row set when its entry
    // came first.
    if (isHovered()) {
        view_->setHovered(std::nullopt);
    }
    QWidget::leaveEvent(event);
}

}  // namespace vz
