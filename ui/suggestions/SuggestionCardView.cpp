/*
 * Builds the suggestion card widget. The constructor creates the text column and one button per
 * entry of buttonsOf, wires each click to accepted, postponed or declined, colours the children
 * and sizes the card to sizeHint. The layout is a single row of symbol frame, fixed-width text
 * column and buttons, centred vertically and redone by layoutChildren on every resize.
 * setAppearance stores the environment and recolours the children through applyColors, while
 * paintEvent draws the frosted toast surface and the accent-coloured symbol. The pointer entering
 * and leaving is reported through holdChanged.
 */
#include "ui/suggestions/SuggestionCardView.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEnterEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/design/ZezizIdu.hpp"
#include "core/panel/StripMetrics.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/suggestions/SuggestionCardParts.hpp"

namespace vz {

namespace {

using CardLayout = SuggestionCardView::Layout;
using Glass = DesignTokens::Glass;

// The card is one container for the screen reader, its text column one static text.
QAccessibleInterface* cardAccessible(const QString& className, QObject* object) {
    // Qt asks every installed factory for each object it needs an interface for; returning null
    // for non-widgets and other classes leaves them to the rest of the lookup.
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    // The names compared here include the namespace, as the class's meta-object reports them.
    if (className == QLatin1String("vz::SuggestionCardText")) {
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    }
    if (className == QLatin1String("vz::SuggestionCardView")) {
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    }
    return nullptr;
}

void installCardAccessibility() {
    // The function-local static runs its initializer once, so the factory is installed by the
    // first card and later cards skip the call.
    static const bool installed = [] {
        QAccessible::installFactory(cardAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace

SuggestionCardView::SuggestionCardView(const Suggestion& suggestion, QWidget* parent)
    : QWidget(parent), suggestion_(suggestion) {
    installCardAccessibility();
    setAccessibleName(QString::fromUtf8(suggestion_.isTip() ? "Shortcut tip" : "Suggestion"));
    setAttribute(Qt::WA_Hover, true);

    text_ = new SuggestionCardText(this);
    text_->setTexts(DisplayText::line(KeyNames::text(suggestion_.question())),
                    DisplayText::line(KeyNames::text(suggestion_.why())));
    text_->setAccessibleName(QtText::toQString(KeyNames::text(suggestion_.accessibilityLabel())));

    for (Button b : buttonsOf(suggestion_)) {
        // Got It, Swap and Add are primary and send accepted; Not Now sends postponed; the
        // remaining buttons, Never for This and Stop Tips, send declined.
        const bool primary = b == Button::gotIt || b == Button::swap || b == Button::add;
        auto* button = new SuggestionCardButton(QtText::toQString(title(b)), primary, this);
        button->setAccessibleDescription(QtText::toQString(hint(b, suggestion_)));
        connect(button, &QAbstractButton::clicked, this,
                primary ? &SuggestionCardView::accepted
                        : (b == Button::notNow ? &SuggestionCardView::postponed
                                               : &SuggestionCardView::declined));
        buttons_.push_back(button);
    }
    // This has to run after text_ and buttons_ exist, since applyColors colours them;
    // layoutChildren then places them from the size just set.
    applyColors();
    resize(sizeHint());
    layoutChildren();
}

std::string SuggestionCardView::symbolName(const Suggestion& suggestion) {
    if (suggestion.isTip()) {
        return "keyboard";
    }
    // A tip takes precedence; otherwise a set swap makes this a swap offer, and anything else is
    // an add offer.
    return suggestion.swap ? "arrow.left.arrow.right.square" : "plus.square.on.square";
}

std::vector<SuggestionCardView::Button> SuggestionCardView::buttonsOf(
    const Suggestion& suggestion) {
    if (suggestion.isTip()) {
        return {Button::stopTips, Button::gotIt};
    }
    // The primary button goes last.
    return {Button::never, Button::notNow, suggestion.swap ? Button::swap : Button::add};
}

std::string SuggestionCardView::title(Button button) {
    switch (button) {
        case Button::stopTips:
            return "Stop Tips";
        case Button::gotIt:
            return "Got It";
        case Button::never:
            return "Never for This";
        case Button::notNow:
            return "Not Now";
        case Button::swap:
            return "Swap";
        case Button::add:
            return "Add";
    }
    // Reached only for a value outside the enumeration.
    return "";
}

std::string SuggestionCardView::hint(Button button, const Suggestion& suggestion) {
    switch (button) {
        case Button::stopTips:
            return "Vuviduzo won\u2019t show shortcut tips again. You can turn them back on in "
                   "Settings.";
        case Button::gotIt:
            return "Return. This tip won\u2019t show again.";
        case Button::never:
            return "Vuviduzo won\u2019t suggest this command again. You can undo this in Settings.";
        case Button::notNow:
            return "Escape. Asks again in two weeks at the earliest.";
        case Button::swap:
            return "Return. Swaps it in for \u201C" +
                   (suggestion.swap ? suggestion.swap->name : std::string()) +
                   "\u201D; you can undo.";
        case Button::add:
            return "Return. Adds it to the strip; you can undo.";
    }
    return "";
}

void SuggestionCardView::setAppearance(const Glass::Environment& environment) {
    environment_ = environment;
    applyColors();
}

RGB SuggestionCardView::accent() const {
    return DesignTokens::ZezizIdu::Colors::colors(environment_.dark, environment_.increasedContrast)
        .accent;
}

StripPalette SuggestionCardView::palette() const {
    return SurfacePainter::frosted(Glass::Surface::toast, environment_).palette;
}

void SuggestionCardView::applyColors() {
    const StripPalette strip = palette();
    text_->setColors(strip.label, strip.secondaryLabel);
    for (auto* button : buttons_) {
        button->setColors(strip, accent());
    }
    update();
}

double SuggestionCardView::buttonsWidth() const {
    double width = 0;
    for (auto* button : buttons_) {
        width += button->sizeHint().width();
    }
    // Spacing goes only between buttons, so three buttons add 2 × 4 = 8 points; the max with 1
    // keeps the count from wrapping below zero when there are no buttons.
    return width + CardLayout::buttonSpacing *
                       static_cast<double>(std::max<std::size_t>(buttons_.size(), 1) - 1);
}

double SuggestionCardView::contentHeight() const {
    // The row height is the tallest of the 18-point symbol frame, the text column and the 20-point
    // buttons.
    return std::max({CardLayout::symbolFrame, static_cast<double>(text_->sizeHint().height()),
                     CardLayout::buttonHeight});
}

QSize SuggestionCardView::sizeHint() const {
    const double inset = StripMetrics::chromePadding;
    // The width is the text column's fixed 320 points plus the symbol frame, two 8-point gaps, the
    // buttons and padding on both sides; both sizes are rounded up so nothing is clipped.
    const double width = 2 * (inset + CardLayout::paddingH) + CardLayout::symbolFrame +
                         CardLayout::spacing + CardLayout::textWidth + CardLayout::spacing +
                         buttonsWidth();
    const double height = 2 * (inset + CardLayout::paddingV) + contentHeight();
    return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
}

QRectF SuggestionCardView::symbolFrame() const {
    const double left = StripMetrics::chromePadding + CardLayout::paddingH;
    // The frame is centred vertically within the current height, so it moves down when the card is
    // made taller than its hint.
    return QRectF(left, (height() - CardLayout::symbolFrame) / 2, CardLayout::symbolFrame,
                  CardLayout::symbolFrame);
}

void SuggestionCardView::layoutChildren() {
    const double mid = height() / 2.0;
    double x = symbolFrame().right() + CardLayout::spacing;
    const QSize textSize = text_->sizeHint();
    text_->setGeometry(static_cast<int>(x),
                       static_cast<int>(std::round(mid - textSize.height() / 2.0)),
                       textSize.width(), textSize.height());
    // The buttons start after the fixed text width, not the text's own hint width, so they line up
    // across cards whatever the text says.
    x += CardLayout::textWidth + CardLayout::spacing;
    for (auto* button : buttons_) {
        const QSize size = button->sizeHint();
        button->setGeometry(static_cast<int>(std::round(x)),
                            static_cast<int>(std::round(mid - size.height() / 2.0)), size.width(),
                            size.height());
        x += size.width() + CardLayout::buttonSpacing;
    }
}

void SuggestionCardView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void SuggestionCardView::enterEvent(QEnterEvent* event) {
    // The signal goes out before the base handler runs.
    Q_EMIT holdChanged(true);
    QWidget::enterEvent(event);
}

void SuggestionCardView::leaveEvent(QEvent* event) {
    Q_EMIT holdChanged(false);
    QWidget::leaveEvent(event);
}

void SuggestionCardView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    // This is qualified with QWidget:: because the card's own palette() returns the strip palette,
    // not the widget's QPalette.
    SurfacePainter::paint(p, QRectF(rect()), StripMetrics::chromeCornerRadius,
                          SurfacePainter::frosted(Glass::Surface::toast, environment_),
                          QWidget::palette());
    const QRectF symbol = symbolFrame();
    const double glyph = CardLayout::symbolSize;
    // The 15-point glyph box is centred in the 18-point frame, 1.5 points in from each side.
    const QRectF box(symbol.center().x() - glyph / 2, symbol.center().y() - glyph / 2, glyph,
                     glyph);
    QtSymbols::paint(p, symbolName(suggestion_), box, QtColors::color(accent()));
}

}  // namespace vz
