/*
 * Draws one menu's title as a fixed-height heading line in the all-commands list. The text lines
 * up with the rows' text because it borrows the row's insets, and the accessible name is kept
 * equal to the title.
 */
#include "ui/editor/MenuPickHeader.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/WindowDesign.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/editor/MenuPickRow.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

MenuPickHeader::MenuPickHeader(QWidget* parent) : QWidget(parent) {
    // The height constant is fractional, so rounding up keeps the widget from being shorter than
    // the design asks.
    setFixedHeight(static_cast<int>(std::ceil(height)));
}

void MenuPickHeader::setTitle(const QString& title) {
    title_ = title;
    setAccessibleName(title);
    update();
}

void MenuPickHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const auto& colors = SettingsLook::of(this).colors();
    const QFont font = QtFonts::font(DesignTokens::WindowType::sectionHeader);
    p.setFont(font);
    p.setPen(QtColors::color(colors.secondary));
    const double left = MenuPickRow::insetH + MenuPickRow::paddingH;
    // Text starts where row text starts (8 + 8 = 16 from the left) and sits on the bottom edge 4
    // pixels above the widget's bottom. The width stops at zero on a very narrow panel.
    const QRectF area(left, 0, std::max(0.0, width() - 2 * left), height - 4);
    p.drawText(area, Qt::AlignLeft | Qt::AlignBottom,
               DisplayText::elided(title_, QFontMetricsF(font), area.width()));
}

}  // namespace vz
