#include "ui/cheatsheet/CheatSheetView.hpp"

#include <QEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/design/WindowText.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/cheatsheet/CheatSheetAccessibility.hpp"
#include "ui/cheatsheet/CheatSheetCopy.hpp"
#include "ui/cheatsheet/CheatSheetParts.hpp"
#include "ui/cheatsheet/CheatSheetSymbols.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

namespace {

using L = CheatSheetView::Layout;
using Glass = DesignTokens::Glass;

// Qt cannot see what lies behind a window, so glass is drawn the way a picture of it is: as
// frosted colour layers.
Glass::Drawing surfaceDrawing(const Glass::Environment& environment) {
    Glass::Environment picture = environment;
    picture.glassPicture = true;
    return Glass::drawing(Glass::Surface::panel, picture);
}

// Qt's global coordinates, measured from the primary display's bottom-left corner, y up.
Point primaryScreenLocation(const QPointF& global) {
    const QScreen* primary = QGuiApplication::primaryScreen();
    const QRect frame = primary ? primary->geometry() : QRect();
    return Point{global.x() - frame.x(), frame.y() + frame.height() - global.y()};
}

}  // namespace

CheatSheetView::CheatSheetView(CheatSheetState& state, bool forPicture, QWidget* parent)
    : QWidget(parent), state_(state), forPicture_(forPicture) {
    CheatSheetAccessibility::install();
    setAttribute(Qt::WA_TranslucentBackground, true);
    screenLocation = primaryScreenLocation;

    field_ = new QLineEdit(this);
    field_->setFrame(false);
    field_->setFont(QtFonts::font(L::field));
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    field_->setPlaceholderText(QString::fromUtf8(CheatSheetCopy::fieldPlaceholder));
    field_->setAccessibleDescription(QString::fromUtf8(CheatSheetCopy::fieldHint));
    field_->setVisible(!forPicture_);
    // Only the user's typing is written back; the state's own changes come in through observe().
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setQuery(QtText::fromQString(text)); });

    list_ = new CheatSheetList(this);
    empty_ = new CheatSheetEmptyState(this);
    footer_ = new CheatSheetFooter(this);
    appName_ = new CheatSheetAppName(this);
    setMouseTracking(true);
    track(field_);
    track(empty_);
    track(footer_);

    observe();
    applyColors();
    refreshNames();
    showQuery();
    showColumns();
    footer_->refresh();
    lastHint_ = sizeHint();
    resize(lastHint_);
    layoutChildren();
}

CheatSheetView::~CheatSheetView() = default;

void CheatSheetView::observe() {
    subscriptions_.push_back(state_.snapshot().subscribe([this](const auto&) {
        refreshNames();
        layoutChildren();
        update();
    }));
    subscriptions_.push_back(state_.query().subscribe([this](const auto&) { showQuery(); }));
    subscriptions_.push_back(state_.columns().subscribe([this](const auto&) { showColumns(); }));
    subscriptions_.push_back(state_.selection().subscribe([this](const auto& selection) {
        list_->refreshRows();
        if (selection && !forPicture_) {
            list_->scrollToSelection();
        }
    }));
    subscriptions_.push_back(state_.message().subscribe([this](const auto&) {
        footer_->refresh();
        refreshSize();
    }));
    subscriptions_.push_back(
        state_.messageIsError().subscribe([this](const auto&) { footer_->refresh(); }));
    subscriptions_.push_back(state_.focusSearchRequest().subscribe([this](const auto&) {
        if (!forPicture_) {
            field_->setFocus(Qt::OtherFocusReason);
        }
    }));
}

void CheatSheetView::track(QWidget* part) {
    part->setMouseTracking(true);
    part->installEventFilter(this);
}

bool CheatSheetView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        // Where the pointer is on the screen, not where it is in the part.
        state_.pointerMoved(screenLocation(static_cast<QMouseEvent*>(event)->globalPosition()));
    }
    return QWidget::eventFilter(watched, event);
}

void CheatSheetView::setAppearance(const Glass::Environment& environment) {
    environment_ = environment;
    applyColors();
}

StripPalette CheatSheetView::stripPalette() const {
    return surfaceDrawing(environment_).palette;
}

void CheatSheetView::applyColors() {
    const StripPalette colors = stripPalette();
    field_->setPalette(QtColors::fieldPalette(field_->palette(), colors));
    update();
    list_->refreshRows();
    for (CheatSheetHeading* heading : list_->headings()) {
        heading->update();
    }
    empty_->update();
    footer_->update();
}

void CheatSheetView::setHovered(std::optional<std::string> id) {
    if (hovered_ == id) {
        return;
    }
    hovered_ = std::move(id);
    list_->refreshRows();
}

bool CheatSheetView::fieldFocused() const {
    return field_->hasFocus();
}

void CheatSheetView::refreshNames() {
    const std::string app = state_.appName();
    setAccessibleName(QtText::toQString(app + " keyboard shortcuts"));
    appName_->setAccessibleName(DisplayText::line(app));
    field_->setAccessibleName(
        QtText::toQString("Filter " + WindowText::possessive(app) + " shortcuts"));
    list_->refreshRows();
}

void CheatSheetView::showQuery() {
    const QString query = QtText::toQString(state_.query().get());
    if (field_->text() != query) {
        field_->setText(query);
    }
    update();
}

void CheatSheetView::showColumns() {
    const bool any = !state_.isEmpty();
    list_->setVisible(any);
    empty_->setVisible(!any);
    list_->reload();
    empty_->refresh();
    refreshSize();
}

void CheatSheetView::refreshSize() {
    const QSize hint = sizeHint();
    if (hint != size()) {
        resize(hint);
    }
    layoutChildren();
    update();
    if (hint != lastHint_) {
        lastHint_ = hint;
        updateGeometry();
        if (onPreferredSizeChanged) {
            onPreferredSizeChanged();
        }
    }
}

double CheatSheetView::sheetWidth() const {
    return width(state_.columns()->size());
}

double CheatSheetView::fieldHeight() const {
    return std::ceil(QFontMetricsF(QtFonts::font(L::field)).height()) + 4;
}

double CheatSheetView::searchBoxWidth() const {
    return L::boxInsetH * 2 + L::boxSymbol + L::boxSpacing + L::fieldWidth;
}

double CheatSheetView::headerHeight() const {
    const double box = L::boxInsetV * 2 + fieldHeight();
    return L::headerInsetV * 2 + std::max({L::tileSide, QtFonts::lineHeight(L::appName), box});
}

double CheatSheetView::titleRoom() const {
    // Tile, name, [subtitle,] a flexible space of at least 20 points and the search box, 12
    // points apart.
    return sheetWidth() - L::headerInsetH * 2 - L::tileSide - L::headerSpacing * 3 -
           L::headerMinSpacer - searchBoxWidth();
}

bool CheatSheetView::showsSubtitle() const {
    const QString name = DisplayText::line(state_.appName());
    const double needed =
        QtFonts::textWidth(name, L::appName) + L::headerSpacing +
        QtFonts::textWidth(QString::fromUtf8(CheatSheetCopy::subtitle), L::subtitle);
    return needed <= titleRoom();
}

QString CheatSheetView::shownAppName() const {
    const QString name = DisplayText::line(state_.appName());
    return QFontMetricsF(QtFonts::font(L::appName)).elidedText(name, Qt::ElideRight, titleRoom());
}

double CheatSheetView::listAreaHeight() const {
    if (state_.isEmpty()) {
        return L::emptyMinHeight;
    }
    const double content = list_->contentHeight();
    return forPicture_ ? content : std::min(content, maxListHeight);
}

QSize CheatSheetView::sizeHint() const {
    const double line = DesignTokens::Line::hairline;
    const double height =
        headerHeight() + line + std::ceil(listAreaHeight()) + line + footer_->sizeHint().height();
    return QSize(static_cast<int>(sheetWidth()), static_cast<int>(std::ceil(height)));
}

void CheatSheetView::layoutChildren() {
    const double w = sheetWidth();
    const double header = headerHeight();
    const double box = searchBoxWidth();
    const double fieldLeft =
        w - L::headerInsetH - box + L::boxInsetH + L::boxSymbol + L::boxSpacing;
    const double fieldH = fieldHeight();
    field_->setGeometry(static_cast<int>(std::round(fieldLeft)),
                        static_cast<int>(std::round(header / 2 - fieldH / 2)),
                        static_cast<int>(L::fieldWidth), static_cast<int>(fieldH));

    // Over the painted name (see paintEvent).
    const double nameHeight = QtFonts::lineHeight(L::appName);
    appName_->setGeometry(QRectF(L::headerInsetH + L::tileSide + L::headerSpacing,
                                 header / 2 - nameHeight / 2,
                                 QtFonts::textWidth(shownAppName(), L::appName) + 1, nameHeight)
                              .toAlignedRect());

    const double line = DesignTokens::Line::hairline;
    const int top = static_cast<int>(std::round(header + line));
    const int area = static_cast<int>(std::ceil(listAreaHeight()));
    list_->setGeometry(0, top, static_cast<int>(w), area);
    empty_->setGeometry(0, top, static_cast<int>(w), area);
    footer_->setGeometry(0, top + area + static_cast<int>(std::round(line)), static_cast<int>(w),
                         footer_->sizeHint().height());
}

void CheatSheetView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutChildren();
}

void CheatSheetView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!forPicture_) {
        field_->setFocus(Qt::OtherFocusReason);
    }
}

void CheatSheetView::paintEvent(QPaintEvent*) {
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
    const double w = sheetWidth();
    const double header = headerHeight();
    const double mid = header / 2;

    // The icon tile.
    double x = L::headerInsetH;
    const QRectF tile(x, mid - L::tileSide / 2, L::tileSide, L::tileSide);
    QPainterPath tileShape;
    tileShape.addRoundedRect(tile, L::tileRadius, L::tileRadius);
    p.fillPath(tileShape, QtColors::color(colors.selection));
    CheatSheetSymbols::paint(
        p, "command",
        QRectF(tile.center().x() - L::tileSymbol / 2, tile.center().y() - L::tileSymbol / 2,
               L::tileSymbol, L::tileSymbol),
        QtColors::color(colors.accent));
    x += L::tileSide + L::headerSpacing;

    // The app's name and, when it fits whole, the subtitle.
    const QString name = shownAppName();
    const double nameHeight = QtFonts::lineHeight(L::appName);
    p.setFont(QtFonts::font(L::appName));
    p.setPen(QtColors::color(colors.label));
    const double nameWidth = QtFonts::textWidth(name, L::appName);
    p.drawText(QRectF(x, mid - nameHeight / 2, nameWidth + 1, nameHeight),
               Qt::AlignLeft | Qt::AlignVCenter, name);
    if (showsSubtitle()) {
        const QString subtitle = QString::fromUtf8(CheatSheetCopy::subtitle);
        const double left = x + nameWidth + L::headerSpacing;
        const double height = QtFonts::lineHeight(L::subtitle);
        p.setFont(QtFonts::font(L::subtitle));
        p.setPen(QtColors::color(colors.secondaryLabel));
        // On the name's baseline.
        const QFontMetricsF nameMetrics(QtFonts::font(L::appName));
        const QFontMetricsF subMetrics(QtFonts::font(L::subtitle));
        const double baseline =
            mid - nameMetrics.height() / 2 + nameMetrics.ascent() - subMetrics.ascent();
        p.drawText(QRectF(left, baseline, QtFonts::textWidth(subtitle, L::subtitle) + 1, height),
                   Qt::AlignLeft | Qt::AlignTop, subtitle);
    }

    // The search box.
    const double boxWidth = searchBoxWidth();
    const double boxHeight = L::boxInsetV * 2 + fieldHeight();
    const QRectF box(w - L::headerInsetH - boxWidth, mid - boxHeight / 2, boxWidth, boxHeight);
    QPainterPath boxShape;
    boxShape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), L::boxRadius, L::boxRadius);
    p.fillPath(boxShape, QtColors::color(colors.buttonFill));
    p.strokePath(boxShape, QPen(QtColors::color(colors.chromeBorder), 1));
    CheatSheetSymbols::paint(
        p, "magnifyingglass",
        QRectF(box.left() + L::boxInsetH, mid - L::boxSymbol / 2, L::boxSymbol, L::boxSymbol),
        QtColors::color(colors.secondaryLabel));
    if (forPicture_) {
        const QString query = QtText::toQString(state_.query().get());
        const bool empty = query.isEmpty();
        p.setFont(QtFonts::font(L::field));
        p.setPen(QtColors::color(empty ? colors.secondaryLabel : colors.label));
        const QRectF text(field_->geometry());
        p.drawText(text.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                   empty ? QString::fromUtf8(CheatSheetCopy::fieldPlaceholder) : query);
    }

    // The dividers above and below the list.
    const double line = DesignTokens::Line::hairline;
    const QColor divider = QtColors::color(colors.chromeBorder);
    p.fillRect(QRectF(0, header, w, line), divider);
    p.fillRect(QRectF(0, header + line + std::ceil(listAreaHeight()), w, line), divider);
}

}  // namespace vz
