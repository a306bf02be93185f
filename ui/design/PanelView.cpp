/*
 * Holds what a panel's parts share: its glass environment, the hovered row id, and the field,
 * empty state and footer it makes. setAppearance pushes a new environment into the field's palette
 * and repaints the view and its parts before calling the subclass's hook. The parts read their
 * colours back through stripPalette, which derives them from the environment on each call.
 */
#include "ui/design/PanelView.hpp"

#include <QLineEdit>
#include <QPainter>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/PanelEmptyState.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/SurfacePainter.hpp"

namespace vz {

using Glass = DesignTokens::Glass;

PanelView::PanelView(double cornerRadius, QWidget* parent)
    : QWidget(parent), cornerRadius_(cornerRadius) {
    // A translucent background leaves the window clear outside the rounded surface that
    // paintSurface draws.
    setAttribute(Qt::WA_TranslucentBackground, true);
}

void PanelView::setAppearance(const Glass::Environment& environment) {
    environment_ = environment;
    if (field_ != nullptr) {
        // The field's palette is the only colour state that is stored; the other parts read
        // stripPalette again when they repaint.
        field_->setPalette(QtColors::fieldPalette(field_->palette(), stripPalette()));
    }
    update();
    for (QWidget* part : {static_cast<QWidget*>(empty_), static_cast<QWidget*>(footer_)}) {
        if (part != nullptr) {
            part->update();
        }
    }
    appearanceChanged();
}

StripPalette PanelView::stripPalette() const {
    return SurfacePainter::frosted(Glass::Surface::panel, environment_).palette;
}

void PanelView::setHovered(std::optional<std::string> id) {
    // An unchanged id returns early, so hoverChanged runs only on a real change, including a
    // change to or from none.
    if (hovered_ == id) {
        return;
    }
    hovered_ = std::move(id);
    hoverChanged();
}

QLineEdit* PanelView::makeField(const DesignTokens::TypeToken& font, const char* hint) {
    // Each make call stores its widget in the view's pointer and parents it to the view, which
    // owns it.
    field_ = new QLineEdit(this);
    field_->setFrame(false);
    field_->setFont(QtFonts::font(font));
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    field_->setAccessibleDescription(QString::fromUtf8(hint));
    field_->setPalette(QtColors::fieldPalette(field_->palette(), stripPalette()));
    return field_;
}

PanelEmptyState* PanelView::makeEmptyState(std::string symbol) {
    empty_ = new PanelEmptyState(this, std::move(symbol));
    return empty_;
}

PanelFooter* PanelView::makeFooter(const PanelFooter::Metrics& metrics,
                                   std::vector<PanelFooter::Hint> hints,
                                   std::optional<PanelFooter::Hint> trailingHint) {
    footer_ = new PanelFooter(this, metrics, std::move(hints), std::move(trailingHint));
    return footer_;
}

void PanelView::showText(QLineEdit* field, const std::string& text) {
    const QString shown = QtText::toQString(text);
    if (field->text() != shown) {
        field->setText(shown);
    }
}

double PanelView::fieldHeight(const QLineEdit* field) {
    // The font's line height is rounded up and then 4 is added: a height of 15.2 gives 16 + 4 =
    // 20.
    return std::ceil(QFontMetricsF(field->font()).height()) + 4;
}

void PanelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // isVisibleTo(this) skips a field that a subclass has hidden, even while the view itself is
    // being shown.
    if (field_ != nullptr && field_->isVisibleTo(this)) {
        field_->setFocus(Qt::OtherFocusReason);
    }
}

void PanelView::paintSurface(QPainter& painter) const {
    SurfacePainter::paint(painter, QRectF(rect()), cornerRadius_,
                          SurfacePainter::frosted(Glass::Surface::panel, environment_),
                          QWidget::palette());
}

void PanelView::paintDivider(QPainter& painter, double y) const {
    painter.fillRect(QRectF(0, y, width(), DesignTokens::Line::hairline),
                     QtColors::color(stripPalette().chromeBorder));
}

}  // namespace vz
