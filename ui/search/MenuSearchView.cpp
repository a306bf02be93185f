#include "ui/search/MenuSearchView.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/search/MenuSearch.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/search/MenuSearchAccessibility.hpp"
#include "ui/search/MenuSearchParts.hpp"
#include "ui/search/SearchSymbols.hpp"

namespace vz {

namespace {

using L = MenuSearchView::Layout;
using Glass = DesignTokens::Glass;

// Qt cannot see what lies behind a window, so glass is drawn the way a picture of it is: as
// frosted colour layers.
Glass::Drawing surfaceDrawing(const Glass::Environment& environment) {
    Glass::Environment picture = environment;
    picture.glassPicture = true;
    return Glass::drawing(Glass::Surface::panel, picture);
}

}  // namespace

MenuSearchView::MenuSearchView(MenuSearchState& state, QWidget* parent)
    : QWidget(parent), state_(state) {
    MenuSearchAccessibility::install();
    setAttribute(Qt::WA_TranslucentBackground, true);
    setAccessibleName(QStringLiteral("Menu search"));

    field_ = new QLineEdit(this);
    field_->setFrame(false);
    field_->setFont(QtFonts::font(DesignTokens::Typography::panelField));
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    field_->setAccessibleDescription(QString::fromUtf8(fieldHint));
    // Only the user's typing is written back; the state's own changes come in through observe().
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setQuery(QtText::fromQString(text)); });

    clear_ = new MenuSearchClearButton(this);
    connect(clear_, &QAbstractButton::clicked, this, [this] { state_.setQuery(std::string()); });

    list_ = new MenuSearchList(this);
    empty_ = new MenuSearchEmptyState(this);
    footer_ = new MenuSearchFooter(this);

    observe();
    applyColors();
    showQuery();
    showResults();
    footer_->refresh();
    resize(sizeHint());
    layoutChildren();
}

MenuSearchView::~MenuSearchView() = default;

void MenuSearchView::observe() {
    subscriptions_.push_back(state_.snapshot().subscribe([this](const auto&) {
        showQuery();
        showResults();
    }));
    subscriptions_.push_back(state_.query().subscribe([this](const auto&) { showQuery(); }));
    subscriptions_.push_back(state_.results().subscribe([this](const auto&) { showResults(); }));
    subscriptions_.push_back(
        state_.suggestedStart().subscribe([this](const auto&) { showResults(); }));
    subscriptions_.push_back(state_.selection().subscribe([this](const auto&) {
        list_->refreshRows();
        list_->scrollToSelection();
    }));
    subscriptions_.push_back(
        state_.suggesting().subscribe([this](const auto&) { empty_->refresh(); }));
    subscriptions_.push_back(state_.message().subscribe([this](const auto&) {
        const int before = footer_->sizeHint().height();
        footer_->refresh();
        if (footer_->sizeHint().height() != before) {
            resize(sizeHint());
            updateGeometry();
            if (onPreferredSizeChanged) {
                onPreferredSizeChanged();
            }
        }
    }));
    subscriptions_.push_back(
        state_.messageIsError().subscribe([this](const auto&) { footer_->refresh(); }));
    // A pin changes the rows' marks.
    subscriptions_.push_back(state_.changed.connect([this] { list_->refreshRows(); }));
}

void MenuSearchView::setAppearance(const Glass::Environment& environment) {
    environment_ = environment;
    applyColors();
}

StripPalette MenuSearchView::stripPalette() const {
    return surfaceDrawing(environment_).palette;
}

void MenuSearchView::applyColors() {
    const StripPalette colors = stripPalette();
    field_->setPalette(QtColors::fieldPalette(field_->palette(), colors));
    update();
    list_->refreshRows();
    empty_->update();
    footer_->update();
    clear_->update();
}

void MenuSearchView::setHovered(std::optional<std::string> id) {
    if (hovered_ == id) {
        return;
    }
    hovered_ = std::move(id);
    list_->refreshRows();
}

std::string MenuSearchView::appNameForPins() const {
    const auto& snapshot = state_.snapshot().get();
    return snapshot ? snapshot->appName : std::string("This App");
}

void MenuSearchView::showQuery() {
    const auto& snapshot = state_.snapshot().get();
    const QString label = DisplayText::line(
        MenuSearch::fieldLabel(snapshot ? std::optional(snapshot->appName) : std::nullopt));
    field_->setPlaceholderText(label);
    field_->setAccessibleName(label);
    const QString query = QtText::toQString(state_.query().get());
    if (field_->text() != query) {
        field_->setText(query);
    }
    // A query of blanks is not empty: it can be cleared too.
    clear_->setVisible(!state_.query()->empty());
    layoutChildren();
}

void MenuSearchView::showResults() {
    const bool any = !state_.results()->empty();
    list_->setVisible(any);
    empty_->setVisible(!any);
    if (any) {
        list_->reload();
    }
    empty_->refresh();
}

double MenuSearchView::fieldHeight() const {
    return std::ceil(QFontMetricsF(field_->font()).height()) + 4;
}

double MenuSearchView::fieldRowHeight() const {
    return L::fieldInsetV * 2 + std::max(fieldHeight(), L::fieldSymbol);
}

QSize MenuSearchView::sizeHint() const {
    const double line = DesignTokens::Line::hairline;
    const double height =
        fieldRowHeight() + line + listHeight + line + footer_->sizeHint().height();
    return QSize(static_cast<int>(width), static_cast<int>(std::ceil(height)));
}

void MenuSearchView::layoutChildren() {
    const double line = DesignTokens::Line::hairline;
    const double rowHeight = fieldRowHeight();
    const double mid = rowHeight / 2;
    double right = width - L::fieldInsetH;
    if (!clear_->isHidden()) {
        const QSize size = clear_->sizeHint();
        clear_->setGeometry(static_cast<int>(std::round(right - size.width())),
                            static_cast<int>(std::round(mid - size.height() / 2.0)), size.width(),
                            size.height());
        right -= size.width() + L::fieldSpacing;
    }
    const double left = L::fieldInsetH + L::fieldSymbol + L::fieldSpacing;
    const double fieldH = fieldHeight();
    field_->setGeometry(static_cast<int>(left), static_cast<int>(std::round(mid - fieldH / 2)),
                        static_cast<int>(right - left), static_cast<int>(fieldH));

    const int resultsTop = static_cast<int>(rowHeight + line);
    list_->setGeometry(0, resultsTop, static_cast<int>(width), static_cast<int>(listHeight));
    empty_->setGeometry(0, resultsTop, static_cast<int>(width), static_cast<int>(listHeight));
    const int footerTop = static_cast<int>(resultsTop + listHeight + line);
    footer_->setGeometry(0, footerTop, static_cast<int>(width), footer_->sizeHint().height());
}

void MenuSearchView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void MenuSearchView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    field_->setFocus(Qt::OtherFocusReason);
}

void MenuSearchView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const Glass::Drawing drawing = surfaceDrawing(environment_);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(frame, L::cornerRadius, L::cornerRadius);
    for (const auto& layer : drawing.layers) {
        p.fillPath(shape, QtColors::color(layer.paint, QWidget::palette()));
    }
    if (drawing.border) {
        p.strokePath(shape, QPen(QtColors::color(*drawing.border, QWidget::palette()),
                                 DesignTokens::Line::hairline));
    }
    const StripPalette colors = drawing.palette;
    const double rowHeight = fieldRowHeight();
    const QRectF symbol(L::fieldInsetH, rowHeight / 2 - L::fieldSymbol / 2, L::fieldSymbol,
                        L::fieldSymbol);
    SearchSymbols::paint(p, "magnifyingglass", symbol, QtColors::color(colors.secondaryLabel));

    const double line = DesignTokens::Line::hairline;
    const QColor divider = QtColors::color(colors.chromeBorder);
    p.fillRect(QRectF(0, rowHeight, width, line), divider);
    p.fillRect(QRectF(0, rowHeight + line + listHeight, width, line), divider);
}

}  // namespace vz
