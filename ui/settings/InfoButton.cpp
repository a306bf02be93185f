/*
 * Draws the small help button and shows its help in a popover. A click runs toggle, which closes a
 * shown popover or calls open to build a new frameless popup holding the help text at a fixed
 * width. The popover deletes itself when closed, and popover_ is a QPointer, so it becomes null
 * once the popover is deleted and isShown then reads false. open places the popover centred under
 * the button, keeps it within the button's screen horizontally, and moves it above the button when
 * it would run past the screen's bottom.
 */
#include "ui/settings/InfoButton.hpp"

#include <QFrame>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/design/WindowDesign.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

// The help type sets both the button's side (its line height) and the size of the symbol drawn
// inside it.
constexpr const DesignTokens::TypeToken& faceType = DesignTokens::WindowType::help;
// The gap between the button and the popover under it.
constexpr int popoverGap = 4;

// The popover's box: the surface colour with a hairline border, in the window's look.
class Popover final : public QFrame {
  public:
    // As a Qt::Popup it is closed by Qt when the user clicks anywhere outside it.
    explicit Popover(QWidget* parent) : QFrame(parent, Qt::Popup | Qt::FramelessWindowHint) {
        setAttribute(Qt::WA_DeleteOnClose);
        // A click outside only closes it; the click that closes it on the button does not open
        // it again.
        setAttribute(Qt::WA_NoMouseReplay);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const auto& colors = SettingsLook::of(this).colors();
        QPainter p(this);
        p.fillRect(rect(), QtColors::color(colors.surface));
        p.setPen(QPen(QtColors::color(colors.line), 1));
        // The half-pixel inset puts the 1-pixel border on pixel centres, so it stays sharp and
        // inside the box.
        p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
};

}  // namespace

InfoButton::InfoButton(const QString& label, const QString& text, QWidget* parent)
    : QAbstractButton(parent), text_(text) {
    // The tooltip carries the same help, so hovering shows it without opening the popover.
    setToolTip(text);
    setAccessibleName(QStringLiteral("More about ") + label);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, &InfoButton::toggle);
}

// Square, its side the help type's line height; minimumSizeHint returns the same, so a layout
// never shrinks it.
QSize InfoButton::sizeHint() const {
    const int side = static_cast<int>(QtFonts::lineHeight(faceType));
    return {side, side};
}

void InfoButton::paintEvent(QPaintEvent*) {
    const auto& colors = SettingsLook::of(this).colors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (hasFocus()) {
        p.setPen(QPen(QtColors::color(colors.accent), 1.5));
        p.setBrush(Qt::NoBrush);
        // The ring is inset by half its 1.5 pen width so its stroke is not clipped at the widget's
        // edges.
        p.drawEllipse(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75));
    }
    // The symbol is drawn at the type's size, centred, so it can be smaller than the button, whose
    // side is the line height.
    const double side = faceType.size;
    const QRectF box(QRectF(rect()).center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    QtSymbols::paint(p, "info.circle", box, QtColors::color(colors.secondary));
}

void InfoButton::toggle() {
    if (isShown()) {
        popover_->close();
        popover_ = nullptr;
        return;
    }
    open();
}

void InfoButton::open() {
    auto* popover = new Popover(this);
    SettingsLook::apply(popover, SettingsLook::of(this));
    auto* column = new QVBoxLayout(popover);
    const int padding = static_cast<int>(popoverPadding);
    column->setContentsMargins(padding, padding, padding, padding);
    auto* help = new SettingsLabel(text_, DesignTokens::WindowType::body, SettingsLabel::Role::ink);
    help->setFixedWidth(static_cast<int>(popoverWidth));
    // The label's height is fixed from heightForWidth at the popover width, so adjustSize measures
    // the full wrapped text.
    help->setFixedHeight(help->heightForWidth(static_cast<int>(popoverWidth)));
    column->addWidget(help);
    popover->adjustSize();

    // Under the button, centred on it, kept on the button's screen.
    const QPoint below = mapToGlobal(QPoint(width() / 2, height() + popoverGap));
    // For example, a button 20 wide at global x 100 gives below.x 110; a popover 284 wide (260
    // plus two paddings of 12) then starts at x -32.
    QRect frame(QPoint(below.x() - popover->width() / 2, below.y()), popover->size());
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        // The left edge is held between the area's left and the last left at which the popover
        // still fits; max covers a popover wider than the screen. With an area from 0 to 1439 and
        // width 284 the range is 0 to 1156, so -32 becomes 0.
        frame.moveLeft(std::clamp(frame.left(), area.left(),
                                  std::max(area.left(), area.right() - frame.width() + 1)));
        if (frame.bottom() > area.bottom()) {
            // Too low on screen: its bottom goes popoverGap above the button's top instead.
            frame.moveBottom(mapToGlobal(QPoint(0, -popoverGap)).y());
        }
    }
    popover->move(frame.topLeft());
    popover_ = popover;
    popover->show();
}

}  // namespace vz
