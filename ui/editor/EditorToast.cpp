/*
 * Lays out a capsule toast with a label and an undo link in one row, and paints the frosted toast
 * surface behind them with a corner radius of half its height. The whole sentence is kept in
 * full_, while the label shows a copy cut in the middle to fit the last width passed to fitWidth.
 * The tooltip carries the whole sentence only when it was cut. setLook stores scheme and contrast,
 * which set the text and link colours and are read again by every paint.
 */
#include "ui/editor/EditorToast.hpp"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "core/design/Glass.hpp"
#include "core/design/StripPalette.hpp"
#include "core/design/ZezizIdu.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/SurfacePainter.hpp"

namespace vz {

namespace {

// A button drawn as a link: its title in the accent colour, underlined while it has the keyboard.
class LinkButton final : public QAbstractButton {
  public:
    LinkButton(const QString& title, QWidget* parent) : QAbstractButton(parent) {
        setText(title);
        // Strong focus lets the link be reached with Tab, and paintEvent underlines it while it
        // has focus.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
    }
    void setColor(const QColor& color) {
        color_ = color;
        update();
    }
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        // Rounds the text's advance up and adds 2 px of slack; text 30.2 px wide gives a width of
        // 33.
        return {static_cast<int>(std::ceil(metrics.horizontalAdvance(text()))) + 2,
                static_cast<int>(std::ceil(metrics.height()))};
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QFont face = font();
        face.setUnderline(hasFocus() || isDown());
        p.setFont(face);
        p.setPen(color_);
        p.drawText(rect(), Qt::AlignCenter, text());
    }

  private:
    QColor color_;
};

}  // namespace

EditorToast::EditorToast(QWidget* parent) : QWidget(parent) {
    // Keeps the area outside the painted capsule transparent, so its rounded ends show what lies
    // beneath.
    setAttribute(Qt::WA_TranslucentBackground);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(static_cast<int>(paddingH), static_cast<int>(paddingV),
                            static_cast<int>(paddingH), static_cast<int>(paddingV));
    row->setSpacing(static_cast<int>(spacing));
    text_ = new QLabel(this);
    text_->setTextFormat(Qt::PlainText);
    text_->setFont(QtFonts::font(DesignTokens::ZezizIdu::TypeScale::body));
    undo_ = new LinkButton(QString::fromUtf8(undoTitle), this);
    undo_->setAccessibleDescription(QString::fromUtf8(undoHint));
    QFont link = QtFonts::font(DesignTokens::ZezizIdu::TypeScale::body);
    link.setWeight(QFont::DemiBold);
    undo_->setFont(link);
    row->addWidget(text_);
    row->addWidget(undo_);
    connect(undo_, &QAbstractButton::clicked, this, &EditorToast::undoRequested);
    // Gives the light, normal-contrast colours until the owner calls setLook.
    setLook(false, false);
}

void EditorToast::setText(const QString& text) {
    // The sentence quotes a command's title from an app's menus.
    full_ = DisplayText::line(text);
    setAccessibleName(full_);
    // Fits the new sentence to the last width given; maxWidth_ starts at -1, so nothing is cut
    // until fitWidth is called.
    fitWidth(maxWidth_);
}

QString EditorToast::text() const {
    return full_;
}

QString EditorToast::shownText() const {
    return text_->text();
}

void EditorToast::fitWidth(int width) {
    maxWidth_ = width;
    QString shown = full_;
    if (width >= 0) {
        // Room for the sentence is the width less both side paddings, the link and the gap; with
        // width 300 and a 40 px link, 300 - 28 - 40 - 12 = 220.
        const int room = width - 2 * static_cast<int>(paddingH) - undo_->sizeHint().width() -
                         static_cast<int>(spacing);
        // A negative room is clamped to 0 before the extra 1 px is taken off; the cut falls in the
        // middle, so both the start and the end of the sentence stay visible.
        shown = DisplayText::elided(full_, QFontMetricsF(text_->font()), std::max(room, 0) - 1,
                                    Qt::ElideMiddle);
    }
    text_->setText(shown);
    // The tooltip is set only when the sentence was cut, and cleared otherwise.
    setToolTip(shown == full_ ? QString() : DisplayText::toolTip(full_));
    adjustSize();
}

void EditorToast::setLook(bool dark, bool increasedContrast) {
    dark_ = dark;
    increasedContrast_ = increasedContrast;
    const StripPalette& palette = StripPalette::palette(dark, increasedContrast);
    QPalette colors = this->palette();
    colors.setColor(QPalette::WindowText, QtColors::color(palette.label));
    text_->setPalette(colors);
    // undo_ is created as a LinkButton in the constructor, which this cast relies on.
    static_cast<LinkButton*>(undo_)->setColor(QtColors::color(palette.accent));
    update();
}

void EditorToast::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    DesignTokens::Glass::Environment environment;
    environment.dark = dark_;
    environment.increasedContrast = increasedContrast_;
    environment.glassFallback = true;
    const auto drawing = SurfacePainter::frosted(DesignTokens::Glass::Surface::toast, environment);
    const QRectF bounds(rect());
    // A radius of half the height turns the rectangle into a capsule; a height of 36 gives radius
    // 18.
    SurfacePainter::paint(p, bounds, bounds.height() / 2, drawing, palette());
}

}  // namespace vz
