/*
 * Builds a row of strip-style keys, one per PreviewZoom::Button, placed with fixed spacing. Each
 * Key copies its button and takes its symbol and label from ZoomStepFace. It sizes itself from the
 * label's width, and on click it emits the owning control's stepPressed with its copy. setButtons
 * throws away every key and builds new ones when the buttons change, applies the strip palette to
 * them, and lays them out. sizeHint and layOut both add up keyWidth for each key, so the hinted
 * width and the placed row agree.
 */
#include "ui/live/ZoomStepsControl.hpp"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/live/LiveControlMetrics.hpp"
#include "core/live/ZoomStepFace.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/panel/StripMetrics.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/live/LiveRowLayout.hpp"
#include "ui/live/LiveText.hpp"

namespace vz {

// One key of the row, drawn as the strip draws its keys: the symbol and the label on a rounded
// face whose fill follows the pointer and the press, dimmed when it cannot be pressed.
class ZoomStepsControl::Key final : public QAbstractButton, public LivePaletted {
  public:
    Key(const PreviewZoom::Button& zoom, ZoomStepsControl* control)
        : QAbstractButton(control), zoom_(zoom), face_(ZoomStepFace::button(zoom)) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        // A disabled QAbstractButton does not emit clicked, so stepPressed is only emitted for
        // keys whose button is enabled.
        setEnabled(zoom.enabled);
        const QString help = QtText::toQString(ZoomStepFace::help(zoom.step));
        setToolTip(help);
        setAccessibleName(help);
        setFixedSize(static_cast<int>(keyWidth()), static_cast<int>(StripMetrics::buttonHeight));
        // The lambda emits the key's own copy of the button, which stays valid because each change
        // of buttons builds new keys.
        connect(this, &QAbstractButton::clicked, this,
                [this, control] { Q_EMIT control->stepPressed(zoom_); });
    }

    // The width comes from the label measured in the strip's label font, passed through the
    // strip's button-width rule. The constructor and the row layout both use it.
    double keyWidth() const {
        return StripLayout::buttonWidth(
            LiveText::width(face_.label, StripMetrics::labelFont(StripMetrics::monospacedLabels)),
            false, false);
    }

  protected:
    void enterEvent(QEnterEvent* event) override {
        hovering_ = true;
        update();
        QAbstractButton::enterEvent(event);
    }
    void leaveEvent(QEvent* event) override {
        hovering_ = false;
        update();
        QAbstractButton::leaveEvent(event);
    }
    bool hitButton(const QPoint& pos) const override {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), StripMetrics::buttonCornerRadius,
                             StripMetrics::buttonCornerRadius);
        return shape.contains(QPointF(pos));
    }
    void paletteChanged() override { update(); }

    void paintEvent(QPaintEvent*) override {
        const StripPalette& palette = stripPalette();
        // Disabled is checked first, so a disabled key never shows the hover or press fill.
        // Pressed wins over hovered.
        const StripButtonState state = !isEnabled() ? StripButtonState::disabled
                                       : isDown()   ? StripButtonState::pressed
                                       : hovering_  ? StripButtonState::hovered
                                                    : StripButtonState::normal;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = StripMetrics::buttonCornerRadius;
        const QRectF bounds(rect());
        QPainterPath face;
        face.addRoundedRect(bounds, radius, radius);
        if (const auto fill = palette.fill(state)) {
            painter.fillPath(face, QtColors::color(*fill));
        }
        const double line = DesignTokens::Line::hairline;
        std::optional<QColor> border;
        // A disabled key is still outlined at reduced opacity. When the palette has no button
        // border, the chrome border colour is used instead.
        if (state == StripButtonState::disabled) {
            border = QtColors::color(palette.buttonBorder.value_or(palette.chromeBorder),
                                     DesignTokens::Line::disabledBorderOpacity);
        } else if (palette.buttonBorder) {
            border = QtColors::color(*palette.buttonBorder);
        }
        if (border) {
            QPainterPath edge;
            edge.addRoundedRect(bounds.adjusted(line / 2, line / 2, -line / 2, -line / 2),
                                radius - line / 2, radius - line / 2);
            painter.strokePath(edge, QPen(*border, line));
        }

        const QColor content = QtColors::color(palette.text(state));
        const QFont font = LiveText::font(StripMetrics::labelFont(StripMetrics::monospacedLabels));
        const QString label = QtText::toQString(face_.label);
        // The measured width is rounded up, the same way LiveText::width is expected to size the
        // key, so the label is not cut by a fraction of a point.
        const double labelWidth = std::ceil(QFontMetricsF(font).horizontalAdvance(label));
        const double icon = StripMetrics::iconSize.width;
        const double total = icon + StripMetrics::keyPartSpacing + labelWidth;
        // The symbol, gap and label are centred as one group but never start closer to the left
        // edge than keyPaddingH. If the group is wider than the key, it starts at the padding and
        // overflows on the right.
        const double left = std::max(StripMetrics::keyPaddingH, (bounds.width() - total) / 2);
        const QRectF iconBox(left, (bounds.height() - StripMetrics::iconSize.height) / 2, icon,
                             StripMetrics::iconSize.height);
        QtSymbols::paint(painter, face_.symbol, iconBox, content);
        painter.setFont(font);
        painter.setPen(content);
        const double textLeft = iconBox.right() + StripMetrics::keyPartSpacing;
        painter.drawText(QRectF(textLeft, 0, bounds.width() - textLeft, bounds.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, label);
    }

  private:
    PreviewZoom::Button zoom_;
    StripButton face_;
    bool hovering_ = false;
};

ZoomStepsControl::ZoomStepsControl(std::vector<PreviewZoom::Button> buttons, QWidget* parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setButtons(std::move(buttons));
}

ZoomStepsControl::~ZoomStepsControl() = default;

void ZoomStepsControl::setButtons(std::vector<PreviewZoom::Button> buttons) {
    // The rebuild is skipped only when the buttons are equal and there is one key per button.
    if (buttons == buttons_ && keys_.size() == buttons_.size()) {
        return;
    }
    buttons_ = std::move(buttons);
    // Keys are children of this widget, so deleting them also removes them from it.
    for (Key* key : keys_) {
        delete key;
    }
    keys_.clear();
    for (const auto& zoom : buttons_) {
        auto* key = new Key(zoom, this);
        key->setObjectName(QtText::toQString(zoom.label));
        // Children added to a widget that is already shown stay hidden unless they are shown
        // explicitly.
        key->show();
        keys_.push_back(key);
    }
    // The new keys start without the strip palette, so it is applied to them here.
    LivePaletted::apply(this, stripPalette());
    // The sum of key widths may have changed, so the layout that holds this control is told to ask
    // for the size hint again.
    updateGeometry();
    layOut();
}

std::vector<QAbstractButton*> ZoomStepsControl::keys() const {
    return {keys_.begin(), keys_.end()};
}

QSize ZoomStepsControl::sizeHint() const {
    double width = 0;
    for (const Key* key : keys_) {
        width += key->keyWidth();
    }
    // With no keys there are no gaps, and this guard also keeps keys_.size() - 1 from wrapping
    // around. Three keys add two gaps of zoomSpacing.
    if (!keys_.empty()) {
        width += LiveControlMetrics::zoomSpacing * static_cast<double>(keys_.size() - 1);
    }
    return {static_cast<int>(std::ceil(width)), static_cast<int>(StripMetrics::buttonHeight)};
}

void ZoomStepsControl::resizeEvent(QResizeEvent*) {
    layOut();
}

void ZoomStepsControl::layOut() {
    std::vector<LiveRowLayout::Item> items;
    for (Key* key : keys_) {
        items.push_back({key, key->keyWidth()});
    }
    // Keys are placed at their own widths with zoomSpacing between them, inside the whole rect.
    LiveRowLayout::place(items, QRectF(rect()), LiveControlMetrics::zoomSpacing);
}

}  // namespace vz
