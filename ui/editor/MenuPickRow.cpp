/*
 * Draws one command of the list and turns mouse input into requests to the view. A row holds a
 * copy of its entry and asks the view for the selection, the app's name and whether the strip is
 * full, and sends it select, add and drag requests. setEntry resets content, tooltip and height
 * together, which lets the list reuse a row for another entry. A left press selects and records
 * the point, a move past the system drag distance starts one drag, and a double-click adds.
 */
#include "ui/editor/MenuPickRow.hpp"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetricsF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/design/ZezizIdu.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/editor/MenuPickView.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

const DesignTokens::TypeToken& titleType() {
    return DesignTokens::Typography::panelRow;
}
const DesignTokens::TypeToken& crumbType() {
    return DesignTokens::Typography::panelRowSub;
}
const DesignTokens::TypeToken& shortcutType() {
    return DesignTokens::ZezizIdu::TypeScale::shortcut;
}

}  // namespace

MenuPickRow::MenuPickRow(MenuPickView* view, QWidget* parent) : QWidget(parent), view_(view) {
    setFocusPolicy(Qt::NoFocus);
}

void MenuPickRow::setEntry(const MenuPickEntry& entry, bool showsMenus) {
    entry_ = entry;
    showsMenus_ = showsMenus;
    setToolTip(DisplayText::toolTip(
        entry_.enabled
            ? QStringLiteral("Drag into the strip, or double-click to add it at the end.")
            : QStringLiteral("Dimmed in ") + DisplayText::line(view_->appName()) +
                  QStringLiteral(" right now; the button works when the item is "
                                 "available. Drag or double-click to add.")));
    // Rows that show their breadcrumb are taller, so the height follows showsMenus on every reuse.
    setFixedHeight(static_cast<int>(std::ceil(heightFor(showsMenus_))));
    update();
}

bool MenuPickRow::isSelected() const {
    // Selection is kept in the view by id, so a row reused for another entry shows the right state
    // without a flag of its own.
    return view_->selection() == entry_.id();
}

void MenuPickRow::add() {
    view_->addEntry(entry_.id());
}

QString MenuPickRow::accessibleName() const {
    QString name = DisplayText::line(entry_.title);
    if (showsMenus_) {
        // The breadcrumb is read only when it is drawn, so the spoken and shown text match.
        name += QStringLiteral(", in ") + DisplayText::line(entry_.breadcrumb);
    }
    return name;
}

QString MenuPickRow::accessibleValue() const {
    return entry_.enabled ? QString() : QStringLiteral("dimmed now");
}

QString MenuPickRow::accessibleHint() {
    return QStringLiteral("Adds it to the end of the strip");
}

QString MenuPickRow::addActionName() {
    return QStringLiteral("Add to Strip");
}

QString MenuPickRow::shortcutText() const {
    // The app's shortcut comes in the home platform's glyphs; this desktop writes key names.
    return entry_.shortcut ? DisplayText::line(KeyNames::label(*entry_.shortcut)) : QString();
}

double MenuPickRow::heightFor(bool showsMenus) {
    double text = QtFonts::lineHeight(titleType());
    if (showsMenus) {
        text += lineSpacing + QtFonts::lineHeight(crumbType());
    }
    // With a 16-pixel title line and no breadcrumb: 2 × (1 + 5) + max(16, 16) = 28. Adding a
    // 13-pixel breadcrumb gives 16 + 1 + 13 = 30, so the height is 42.
    return 2 * (insetV + paddingV) + std::max(symbolSide, text);
}

void MenuPickRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    const auto& colors = SettingsLook::of(this).colors();
    // The 1-pixel vertical inset leaves a 2-pixel gap between the highlights of two adjacent rows.
    const QRectF face = QRectF(rect()).adjusted(insetH, insetV, -insetH, -insetV);
    if (isSelected()) {
        QPainterPath shape;
        shape.addRoundedRect(face, radius, radius);
        p.fillPath(shape, QtColors::color(colors.selection));
    }
    // The opacity is set after the selection fill, so a dimmed command fades its symbol and text
    // but not its highlight.
    p.setOpacity(entry_.enabled ? 1.0 : MenuPickView::dimmedOpacity);

    double left = face.left() + paddingH;
    double right = face.right() - paddingH;
    const double mid = face.center().y();
    QtSymbols::paint(
        p, entry_.symbol,
        QRectF(left + (symbolWidth - symbolSide) / 2, mid - symbolSide / 2, symbolSide, symbolSide),
        QtColors::color(colors.accent));
    left += symbolWidth + spacing;

    const QString shortcut = shortcutText();
    if (!shortcut.isEmpty()) {
        const QFont font = QtFonts::font(shortcutType());
        const double width = std::ceil(QFontMetricsF(font).horizontalAdvance(shortcut));
        p.setFont(font);
        p.setPen(QtColors::color(colors.secondary));
        p.drawText(QRectF(right - width, face.top(), width, face.height()),
                   Qt::AlignRight | Qt::AlignVCenter, shortcut);
        // The title's room loses the shortcut's width plus 2 × 8 + 6 = 22 pixels. On a 300-pixel
        // face with a 40-pixel shortcut, the title runs from 36 to 292 − 62 = 230.
        right -= width + 2 * spacing + trailingMinimum;
    }

    // A panel too narrow for the symbol and shortcut leaves the title zero width rather than a
    // negative one.
    const double width = std::max(0.0, right - left);
    const double titleHeight = QtFonts::lineHeight(titleType());
    const double crumbHeight = QtFonts::lineHeight(crumbType());
    const double block = titleHeight + (showsMenus_ ? lineSpacing + crumbHeight : 0);
    // The title, and the breadcrumb when shown, are centred together on the row's middle.
    double y = mid - block / 2;
    const QFont titleFont = QtFonts::font(titleType());
    p.setFont(titleFont);
    p.setPen(QtColors::color(colors.ink));
    p.drawText(
        QRectF(left, y, width, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
        DisplayText::elided(DisplayText::line(entry_.title), QFontMetricsF(titleFont), width));
    if (showsMenus_) {
        y += titleHeight + lineSpacing;
        const QFont crumbFont = QtFonts::font(crumbType());
        p.setFont(crumbFont);
        p.setPen(QtColors::color(colors.secondary));
        p.drawText(QRectF(left, y, width, crumbHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   DisplayText::elided(DisplayText::line(entry_.breadcrumb),
                                       QFontMetricsF(crumbFont), width));
    }
}

void MenuPickRow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        view_->setSelection(entry_.id());
        // The press point is the origin for the drag distance measured in mouseMoveEvent.
        pressedAt_ = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void MenuPickRow::mouseMoveEvent(QMouseEvent* event) {
    if (pressedAt_ && (event->buttons() & Qt::LeftButton) &&
        (event->position().toPoint() - *pressedAt_).manhattanLength() >=
            QApplication::startDragDistance()) {
        // Clearing the point first means one press starts at most one drag, even as the move goes
        // on.
        pressedAt_.reset();
        view_->startDrag(entry_);
        event->accept();
        return;
    }
    QWidget::mouseMoveEvent(event);
}

void MenuPickRow::mouseReleaseEvent(QMouseEvent* event) {
    pressedAt_.reset();
    QWidget::mouseReleaseEvent(event);
}

void MenuPickRow::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Clearing the point keeps the movement after a double-click from also starting a drag.
        pressedAt_.reset();
        add();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

void MenuPickRow::contextMenuEvent(QContextMenuEvent* event) {
    view_->setSelection(entry_.id());
    QMenu menu(this);
    QAction* adding = menu.addAction(addActionName());
    // With a full strip, the menu item is shown but cannot be chosen.
    adding->setEnabled(!view_->isFull());
    const std::string id = entry_.id();
    // The id is copied when the menu opens, and view_ is the connection's context, so the added
    // command is the one that was right-clicked.
    connect(adding, &QAction::triggered, view_, [view = view_, id] { view->addEntry(id); });
    menu.exec(event->globalPos());
}

}  // namespace vz
