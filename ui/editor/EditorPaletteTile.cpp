/*
 * Draws and drives one palette tile, a card or a chip, as a button that either adds its payload or
 * starts a drag of it. The press, move and release handlers share pressedAt_ and dragged_: a press
 * records its point, a move past the platform's drag distance turns it into a drag, and dragged_
 * keeps a click that may follow from also adding. startDrag copies the payload, tells dragBegins,
 * runs the drag through runDrag or QDrag::exec, and tells dragEnds only if the tile outlived the
 * drag loop. Painting and the size hints use the same measures, so the height the layout gives
 * matches what is drawn.
 */
#include "ui/editor/EditorPaletteTile.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "core/design/ZezizIdu.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/editing/EditorDragData.hpp"
#include "ui/editor/EditorAccessibility.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

using Type = DesignTokens::ZezizIdu::TypeScale;

// The width a card asks for; the grid's columns share the panel's width.
constexpr double cardPreferredWidth = 260;

}  // namespace

EditorPaletteTile::EditorPaletteTile(Style style, std::string title, std::string detail,
                                     std::string symbol, EditorDragPayload payload, QWidget* parent)
    : QAbstractButton(parent),
      style_(style),
      title_(std::move(title)),
      detail_(std::move(detail)),
      symbol_(std::move(symbol)),
      payload_(std::move(payload)) {
    EditorAccessibility::install();
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
    // Makes Qt repaint when the pointer enters or leaves; the accent border itself follows
    // hovering_, which the enter and leave handlers set.
    setAttribute(Qt::WA_Hover, true);
    // Expanding in width and fixed in height: the tile fills its grid column but keeps the height
    // from sizeHint.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setText(DisplayText::line(title_));
    setAccessibleName(DisplayText::line(title_));
    // Only a card draws a second line, so only a card's detail becomes the accessible description.
    if (style_ == Style::card) {
        setAccessibleDescription(detailText());
    }
    // A click that ends a drag must not also add: dragged_ stops it, and it is cleared so that the
    // next click adds again.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!dragged_) {
            Q_EMIT addRequested();
        }
        dragged_ = false;
    });
}

QString EditorPaletteTile::detailText() const {
    // A keystroke card's detail carries the home platform's key glyphs.
    return DisplayText::line(KeyNames::text(detail_));
}

QString EditorPaletteTile::addActionName() {
    return QStringLiteral("Add to Strip");
}

double EditorPaletteTile::faceOpacity() const {
    // Only a disabled card fades, to 0.55; a chip stays at 1 whether it is enabled or not.
    return style_ == Style::card && !isEnabled() ? disabledCardOpacity : 1.0;
}

double EditorPaletteTile::textBlockHeight() const {
    // A chip has one body line. A card stacks its title line, a 2-point gap and a micro line, for
    // example 20 + 2 + 14 = 36 if those fonts' lines are 20 and 14 tall.
    if (style_ == Style::chip) {
        return QtFonts::lineHeight(Type::body);
    }
    return QtFonts::lineHeight(Type::cardTitle) + textSpacing + QtFonts::lineHeight(Type::micro);
}

QSize EditorPaletteTile::sizeHint() const {
    // A chip's width fits its whole title: a title 40.3 wide gives 2·12 + 18 + 8 + 41 = 91. Its
    // height is the taller of the 15-point symbol and the text line, plus 8 above and 8 below.
    if (style_ == Style::chip) {
        const double width = 2 * chipPaddingH + chipSymbolWidth + chipSpacing +
                             std::ceil(QtFonts::textWidth(text(), Type::body));
        const double height = 2 * chipPaddingV + std::max(chipSymbolSide, textBlockHeight());
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height))};
    }
    // A card asks for a fixed width. Its height is the tallest of the symbol (18), the badge (26)
    // and the text block, plus 12 above and below, so a 36-point text block gives 60.
    const double height =
        2 * cardPaddingV + std::max({cardSymbolSide, badgeSide, textBlockHeight()});
    return {static_cast<int>(cardPreferredWidth), static_cast<int>(std::ceil(height))};
}

QSize EditorPaletteTile::minimumSizeHint() const {
    // The grid's columns may be narrow: the texts are cut to fit.
    return {10, sizeHint().height()};
}

void EditorPaletteTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const auto& colors = SettingsLook::of(this).colors();
    // Set before anything is drawn, so the whole face of a disabled card fades, background and
    // border included.
    p.setOpacity(faceOpacity());

    const bool card = style_ == Style::card;
    const double radius = card ? cardRadius : chipRadius;
    const QRectF face = QRectF(rect());
    QPainterPath shape;
    shape.addRoundedRect(face, radius, radius);
    p.fillPath(shape, QtColors::color(colors.canvas));
    // The border inside the edge: the accent under the pointer or with the keyboard's focus.
    const bool marked = (hovering_ && isEnabled()) || hasFocus();
    // Inset by half the border width so that the 1-point stroke, centred on its path, lies wholly
    // inside the face and is not clipped at the widget's edge. The radius shrinks by the same half
    // so the curves stay concentric.
    const QRectF inner =
        face.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    p.setPen(QPen(QtColors::color(marked ? colors.accent : colors.line), borderWidth));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(inner, radius - borderWidth / 2, radius - borderWidth / 2);

    const double paddingH = card ? cardPaddingH : chipPaddingH;
    const double spacing = card ? cardSpacing : chipSpacing;
    const double symbolWidth = card ? cardSymbolWidth : chipSymbolWidth;
    const double symbolSide = card ? cardSymbolSide : chipSymbolSide;
    const double mid = face.center().y();
    // left and right close in as the symbol and, on a card, the badge take their room; the text
    // gets the span left between them.
    double left = face.left() + paddingH;
    double right = face.right() - paddingH;

    QtSymbols::paint(
        p, symbol_,
        QRectF(left + (symbolWidth - symbolSide) / 2, mid - symbolSide / 2, symbolSide, symbolSide),
        QtColors::color(card ? colors.ink : colors.secondary));
    // The text starts after the full symbol column whatever the symbol's shape, so the titles of
    // different tiles line up.
    left += symbolWidth + spacing;

    if (card) {
        // The badge sits against the right padding, centred vertically; on a card 260 wide its
        // left edge is at 260 − 16 − 26 = 218.
        const QRectF badge(right - badgeSide, mid - badgeSide / 2, badgeSide, badgeSide);
        QPainterPath badgeShape;
        badgeShape.addRoundedRect(badge, badgeRadius, badgeRadius);
        p.fillPath(badgeShape, QtColors::color(colors.surface));
        const double plusSide = QtFonts::lineHeight(Type::cardTitle) - 2;
        QtSymbols::paint(p, "plus",
                         QRectF(badge.center().x() - plusSide / 2,
                                badge.center().y() - plusSide / 2, plusSide, plusSide),
                         QtColors::color(colors.accent));
        // The text stops 4 short of the badge: on that card it spans from 16 + 22 + 12 = 50 to
        // 214, which is 164 wide.
        right = badge.left() - badgeMinimumGap;
    }

    // Clamped at zero so that a column narrower than the fixed parts gives the elision an empty
    // span rather than a negative width.
    const double width = std::max(0.0, right - left);
    if (!card) {
        const QFont font = QtFonts::font(Type::body);
        p.setFont(font);
        p.setPen(QtColors::color(colors.ink));
        p.drawText(QRectF(left, face.top(), width, face.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   DisplayText::elided(text(), QFontMetricsF(font), width));
        return;
    }
    const double titleHeight = QtFonts::lineHeight(Type::cardTitle);
    const double detailHeight = QtFonts::lineHeight(Type::micro);
    // The title and the detail are centred together on the face's middle, at the height
    // textBlockHeight reports.
    double y = mid - textBlockHeight() / 2;
    const QFont titleFont = QtFonts::font(Type::cardTitle);
    p.setFont(titleFont);
    p.setPen(QtColors::color(colors.ink));
    p.drawText(QRectF(left, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
               DisplayText::elided(text(), QFontMetricsF(titleFont), width));
    y += titleHeight + textSpacing;
    const QFont detailFont = QtFonts::font(Type::micro);
    p.setFont(detailFont);
    p.setPen(QtColors::color(colors.secondary));
    // The detail is cut in the middle so that both its start and its end stay visible; the title
    // is cut at its end.
    p.drawText(
        QRectF(left, y, width, detailHeight), Qt::AlignLeft | Qt::AlignVCenter,
        DisplayText::elided(detailText(), QFontMetricsF(detailFont), width, Qt::ElideMiddle));
}

void EditorPaletteTile::enterEvent(QEnterEvent* event) {
    hovering_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void EditorPaletteTile::leaveEvent(QEvent* event) {
    hovering_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void EditorPaletteTile::mousePressEvent(QMouseEvent* event) {
    // Only an enabled left press can start a drag. Its point is kept in tile coordinates, both for
    // the threshold and for the drag picture's hot spot.
    if (event->button() == Qt::LeftButton && isEnabled()) {
        pressedAt_ = event->position().toPoint();
        dragged_ = false;
    }
    QAbstractButton::mousePressEvent(event);
}

void EditorPaletteTile::mouseMoveEvent(QMouseEvent* event) {
    // The test uses Manhattan distance against the platform's drag distance: with a distance of
    // 10, a move of (6, 4) starts the drag. pressedAt_ is cleared only after startDrag, which
    // reads it for the hot spot.
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *pressedAt_).manhattanLength() >=
            QApplication::startDragDistance()) {
        // Clearing the down state first keeps the tile from looking pressed during the drag and
        // from clicking when the press ends.
        setDown(false);
        dragged_ = true;
        startDrag();
        pressedAt_.reset();
        event->accept();
        return;
    }
    QAbstractButton::mouseMoveEvent(event);
}

void EditorPaletteTile::mouseReleaseEvent(QMouseEvent* event) {
    // pressedAt_ is cleared before the base handling and dragged_ after it, so the clicked handler
    // that the base release may run still sees whether this press dragged.
    pressedAt_.reset();
    QAbstractButton::mouseReleaseEvent(event);
    dragged_ = false;
}

void EditorPaletteTile::startDrag() {
    // Checked here too because startDrag is public and can be called without a press.
    if (!isEnabled()) {
        return;
    }
    // A copy held in this frame, not the member, for the callbacks around the drag loop.
    const EditorDragPayload payload = payload_;
    if (dragBegins) {
        dragBegins(payload);
    }
    auto* drag = new QDrag(this);
    drag->setMimeData(EditorDragData::mimeData(payload));
    const qreal ratio = devicePixelRatioF();
    // The pixmap is sized in device pixels and marked with the ratio, so the picture stays sharp
    // on high-density screens while render paints in the tile's own coordinates. The transparent
    // fill keeps the rounded corners see-through.
    QPixmap picture(size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    drag->setPixmap(picture);
    // The picture sits under the pointer at the spot where the tile was grabbed; a call with no
    // press holds it by its centre.
    drag->setHotSpot(pressedAt_.value_or(rect().center()));
    // The drag runs a loop of its own, in which the tile may go (its panel rebuilt, the page
    // closed): nothing of it is touched afterwards unless it is still there.
    const QPointer<EditorPaletteTile> self(this);
    const QPointer<QDrag> running(drag);
    if (runDrag) {
        runDrag(*drag);
    } else {
        drag->exec(Qt::CopyAction);
    }
    // The drag is the tile's child, so it was destroyed along with the tile if the tile went;
    // otherwise deleteLater frees it now instead of when the tile ends.
    if (running) {
        running->deleteLater();
    }
    if (!self) {
        return;
    }
    if (dragEnds) {
        dragEnds(payload);
    }
}

void EditorPaletteTile::keyPressEvent(QKeyEvent* event) {
    // Return and Enter add at once. Space goes on to the base, whose click reaches addRequested
    // through the clicked connection.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && isEnabled()) {
        Q_EMIT addRequested();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void EditorPaletteTile::contextMenuEvent(QContextMenuEvent* event) {
    // The menu lives on the stack and exec blocks until it closes; its one action is enabled only
    // while the tile is.
    QMenu menu(this);
    QAction* adding = menu.addAction(addActionName());
    adding->setEnabled(isEnabled());
    connect(adding, &QAction::triggered, this, [this] { Q_EMIT addRequested(); });
    menu.exec(event->globalPos());
}

void EditorPaletteTile::changeEvent(QEvent* event) {
    // The fade and the border both read isEnabled, so a change of enabling repaints the tile.
    if (event->type() == QEvent::EnabledChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}

}  // namespace vz
