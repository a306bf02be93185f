/*
 * Shows a status as a text label with a symbol painted before it. The layout's leading margin
 * reserves a square one line of the type wide, plus a gap. paintEvent draws the symbol into that
 * square, centred vertically, in the colour the look's status palette gives the role. setStatus
 * stores the text, symbol and role together, then repaints.
 */
#include "ui/settings/SettingsStatusLine.hpp"

#include <QHBoxLayout>
#include <QPainter>

#include "core/design/WindowDesign.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

SettingsStatusLine::SettingsStatusLine(const DesignTokens::TypeToken& type, QWidget* parent)
    : QWidget(parent),
      type_(type),
      label_(new SettingsLabel(QString(), type, SettingsLabel::Role::ink)) {
    auto* layout = new QHBoxLayout(this);
    // The symbol's side equals the type's line height, so the reserved room matches the box
    // paintEvent draws into.
    const int icon = static_cast<int>(QtFonts::lineHeight(type_));
    layout->setContentsMargins(icon + static_cast<int>(DesignTokens::Window::helpGap), 0, 0, 0);
    layout->setSpacing(0);
    label_->setWordWrap(false);
    layout->addWidget(label_, 1);
}

void SettingsStatusLine::setStatus(const QString& text, std::string symbol,
                                   WindowPalette::Role role) {
    label_->setText(text);
    symbol_ = std::move(symbol);
    role_ = role;
    // The text also becomes the accessible name; the symbol is only painted.
    setAccessibleName(text);
    update();
}

QString SettingsStatusLine::text() const {
    return label_->text();
}

void SettingsStatusLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const double side = QtFonts::lineHeight(type_);
    const QRectF box(0, (height() - side) / 2, side, side);
    QtSymbols::paint(painter, symbol_, box,
                     QtColors::color(SettingsLook::of(this).statusColors().rgb(role_)), false);
}

}  // namespace vz
