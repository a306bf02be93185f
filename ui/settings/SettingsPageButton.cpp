/*
 * Paints a settings page's sidebar entry in two forms that share one base. The base keeps the
 * page, its selected state and the search matches, and it measures and paints the title and the
 * matches line. The tile and the row lay out a symbol, the title and the matches in their own
 * geometry from their class constants. Each paint reads its colours from the SettingsLook found
 * for the button at that moment. A matches line appears only when the search matched something,
 * and it adds to the height given to layouts.
 */
#include "ui/settings/SettingsPageButton.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/design/WindowDesign.hpp"
#include "core/design/ZezizIdu.hpp"
#include "core/settings/SettingsSidebarList.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsAccessibility.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

using ZezizIdu = DesignTokens::ZezizIdu;
constexpr const DesignTokens::TypeToken& matchesType = DesignTokens::WindowType::help;

// Copies the token so that only the font for this draw changes size.
QFont scaled(const DesignTokens::TypeToken& type, double scale) {
    DesignTokens::TypeToken token = type;
    token.size *= scale;
    return QtFonts::font(token);
}

// Rounds up so a fractional height never cuts off the bottom pixel of the text.
int ceiling(double value) {
    return static_cast<int>(std::ceil(value));
}

}  // namespace

// ---- SettingsPageButton ------------------------------------------------------------------------

SettingsPageButton::SettingsPageButton(SettingsTab tab, QWidget* parent)
    : QAbstractButton(parent), tab_(tab) {
    // The page title also serves as tooltip and accessible name, so a title cut short on screen
    // can still be read whole.
    const QString title = QtText::toQString(tab.title());
    setText(title);
    setToolTip(title);
    setAccessibleName(title);
    setFocusPolicy(Qt::StrongFocus);
    SettingsAccessibility::install();
}

void SettingsPageButton::setSelected(bool selected) {
    // An unchanged selection skips the repaint.
    if (selected_ == selected) {
        return;
    }
    selected_ = selected;
    update();
}

void SettingsPageButton::setMatches(std::vector<std::string> matches) {
    if (matches_ == matches) {
        return;
    }
    matches_ = std::move(matches);
    // Matches appearing or clearing adds or removes a line in textHeight, so the layout must ask
    // for the height again.
    updateGeometry();
    update();
}

QString SettingsPageButton::matchesLine() const {
    // When SettingsSidebarList gives no line, the result is an empty string, which paintMatches
    // takes as nothing to draw.
    const auto line = SettingsSidebarList::matchesLine(matches_);
    return line ? QtText::toQString(*line) : QString();
}

double SettingsPageButton::titleScale(const QString& title, const DesignTokens::TypeToken& type,
                                      double width, double minimumScale) {
    const double natural = QtFonts::textWidth(title, type);
    // A title that fits, or that measures zero, keeps full size. Otherwise it shrinks to fit but
    // not below minimumScale: 120 wide in 108 gives 0.9, while in 90 it gives 0.75, raised to a
    // floor of 0.8.
    if (natural <= width || natural <= 0) {
        return 1;
    }
    return std::max(minimumScale, width / natural);
}

void SettingsPageButton::paintTitle(QPainter& painter, const QRectF& box, const QString& title,
                                    const DesignTokens::TypeToken& type, double minimumScale) {
    const double scale = titleScale(title, type, box.width(), minimumScale);
    const QFont font = scaled(type, scale);
    painter.setFont(font);
    // Past the floor the shrunk text still overflows, so it is elided to the box.
    const QString shown = DisplayText::elided(title, QFontMetricsF(font), box.width());
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void SettingsPageButton::paintMatches(QPainter& painter, const QRectF& box) const {
    const QString line = matchesLine();
    if (line.isEmpty()) {
        return;
    }
    const QFont font = QtFonts::font(matchesType);
    painter.setFont(font);
    painter.setPen(QtColors::color(SettingsLook::of(this).colors().secondary));
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     DisplayText::elided(line, QFontMetricsF(font), box.width()));
}

double SettingsPageButton::textHeight(const DesignTokens::TypeToken& title, double gap) const {
    double height = QtFonts::lineHeight(title);
    // Only a non-empty match list adds the gap and a help-sized line.
    if (!matches_.empty()) {
        height += gap + QtFonts::lineHeight(matchesType);
    }
    return height;
}

// ---- SettingsTabTile ---------------------------------------------------------------------------

SettingsTabTile::SettingsTabTile(SettingsTab tab, QWidget* parent)
    : SettingsPageButton(tab, parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int SettingsTabTile::heightForWidth(int) const {
    // The height ignores the width: badge, gap, title and any matches line, plus padding on both
    // sides, and at least 78. With a 17-high title and no matches that is 30+8+17+24 = 79.
    const double content =
        badgeSide + spacing + textHeight(ZezizIdu::TypeScale::cardTitle, spacing);
    return ceiling(std::max(minimumHeight, content + 2 * padding));
}

QSize SettingsTabTile::sizeHint() const {
    // The width of 100 is only nominal; the Expanding policy lets the grid stretch it.
    return {100, heightForWidth(100)};
}

QSize SettingsTabTile::minimumSizeHint() const {
    // The narrowest tile is the badge with its padding, 54.
    return {static_cast<int>(2 * padding + badgeSide), heightForWidth(0)};
}

bool SettingsTabTile::hitButton(const QPoint& pos) const {
    QPainterPath shape;
    // Presses in the rounded corners outside the shape do not count.
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    return shape.contains(QPointF(pos));
}

void SettingsTabTile::paintEvent(QPaintEvent*) {
    const auto& colors = SettingsLook::of(this).colors();
    const bool selected = isSelected();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // The tile: filled, then outlined inside its shape.
    const double stroke = selected ? 2 : 1;
    // The stroke is centred on the path, so an outline inset by half the stroke lies wholly inside
    // the tile: 2 wide when selected, inset 1 with radius 11.
    const QRectF outline =
        QRectF(rect()).adjusted(stroke / 2, stroke / 2, -stroke / 2, -stroke / 2);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), radius, radius);
    p.fillPath(shape, QtColors::color(selected ? colors.selection : colors.surface));
    QColor border = QtColors::color(selected ? colors.accent : colors.line);
    // A focused tile that is not selected shows its focus with a fainter accent border.
    if (hasFocus() && !selected) {
        border = QtColors::color(colors.accent, 0.6);
    }
    p.setPen(QPen(border, stroke));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outline, radius - stroke / 2, radius - stroke / 2);

    // The badge.
    const QRectF badge(padding, padding, badgeSide, badgeSide);
    p.setPen(Qt::NoPen);
    p.setBrush(QtColors::color(selected ? colors.accent : colors.selection));
    p.drawEllipse(badge);
    // The 16 symbol is centred in the 30 badge, 7 in from each side.
    const QRectF symbolBox(badge.center() - QPointF(badgeSymbol / 2, badgeSymbol / 2),
                           QSizeF(badgeSymbol, badgeSymbol));
    QtSymbols::paint(p, tab().symbol(), symbolBox,
                     QtColors::color(selected ? colors.onAccent() : colors.accent));

    // The title and the matches line.
    const double width = this->width() - 2 * padding;
    const double titleTop = badge.bottom() + spacing;
    const double titleHeight = QtFonts::lineHeight(ZezizIdu::TypeScale::cardTitle);
    p.setPen(QtColors::color(colors.ink));
    // A tile title may shrink to 80% before it is cut.
    paintTitle(p, QRectF(padding, titleTop, width, titleHeight), text(),
               ZezizIdu::TypeScale::cardTitle, 0.8);
    paintMatches(p, QRectF(padding, titleTop + titleHeight + spacing, width,
                           QtFonts::lineHeight(DesignTokens::WindowType::help)));
}

// ---- SettingsTabRow ----------------------------------------------------------------------------

SettingsTabRow::SettingsTabRow(SettingsTab tab, QWidget* parent) : SettingsPageButton(tab, parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SettingsTabRow::sizeHint() const {
    const double text = textHeight(ZezizIdu::TypeScale::body, 1);
    // The height is the largest of 34, the tile with 4 above and below, and the text block with 4
    // above and below.
    return {100, ceiling(std::max({minimumHeight, tileSide + 8, text + 8}))};
}

void SettingsTabRow::paintEvent(QPaintEvent*) {
    const auto& colors = SettingsLook::of(this).colors();
    const bool selected = isSelected();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    // Selection fills fully; focus alone fills at half strength.
    if (selected || hasFocus()) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), radius, radius);
        p.fillPath(shape, QtColors::color(colors.selection, selected ? 1.0 : 0.5));
    }

    // The coloured tile: the same colour in light and dark.
    const QRectF tile(insetH, (height() - tileSide) / 2, tileSide, tileSide);
    p.setPen(Qt::NoPen);
    p.setBrush(QtColors::color(tab().tileColor()));
    p.drawRoundedRect(tile, tileRadius, tileRadius);
    p.setPen(QPen(QtColors::color(colors.line), 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset puts the 1-wide line on whole pixels, inside the tile's edge.
    p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), tileRadius - 0.5, tileRadius - 0.5);
    const QRectF symbolBox(tile.center() - QPointF(tileSymbol / 2, tileSymbol / 2),
                           QSizeF(tileSymbol, tileSymbol));
    QtSymbols::paint(p, tab().symbol(), symbolBox, Qt::white);

    // The title (semibold while selected) and the matches line.
    DesignTokens::TypeToken title = ZezizIdu::TypeScale::body;
    if (selected) {
        title.weight = DesignTokens::TypeToken::Weight::semibold;
    }
    const double left = tile.right() + spacing;
    const double width = this->width() - left - insetH;
    const double titleHeight = QtFonts::lineHeight(title);
    // The title and matches block is centred vertically with the same gap of 1 it is drawn with
    // below.
    const double top = (height() - textHeight(title, 1)) / 2;
    p.setPen(QtColors::color(colors.ink));
    // Row titles shrink only to 90% before they are cut.
    paintTitle(p, QRectF(left, top, width, titleHeight), text(), title, 0.9);
    paintMatches(p, QRectF(left, top + titleHeight + 1, width,
                           QtFonts::lineHeight(DesignTokens::WindowType::help)));
}

}  // namespace vz
