/*
 * Draws the meeting cluster in three parts. At the left is the app's name, aligned to its trailing
 * edge. Next come either three Face buttons for mic, camera and leave, or a state-only block. A
 * hairline divider follows the row. The view holds the call, the leave-armed flag and the palette.
 * refresh builds each Face's MeetingButtonFace from the call, chooses whether the buttons or the
 * block is visible, and resets the size and accessible texts. Faces read the palette from the view
 * when they paint, so a palette change only needs a repaint. Text fits its box by shrinking the
 * font in small steps, then by eliding what still does not fit.
 */
#include "ui/meeting/MeetingClusterView.hpp"

#include <QAbstractButton>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/meeting/MeetingButtonFace.hpp"
#include "core/meeting/MeetingClusterMetrics.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {

namespace {

namespace ClusterMetrics = MeetingClusterMetrics;
using DesignTokens::TypeToken;
using DesignTokens::Typography;

// Sizes of the cluster's own that no token names.
constexpr double faceHeight = 48;  // the buttons and the state-only block
constexpr double dividerHeight = 36;
constexpr double clusterDividerOffset = 3.5;  // right of the row's trailing edge
// The box a 14-point symbol is drawn in.
constexpr double iconHeight = 16;
constexpr double labelShrink = 0.8;  // the app label may shrink to this share of its size
constexpr double faceShrink = 0.85;  // the button and state-only texts to this one
constexpr TypeToken stateOnlyTitle = Typography::meetingState;
constexpr TypeToken stateOnlyLine = Typography::stripLabel;

// A short alias that turns a palette RGB into a QColor.
QColor qt(const RGB& rgb) {
    return QtColors::color(rgb);
}

// The font for one line of text in `width`: the token's size, shrunk in small steps down to
// `minimumScale` of it while the text does not fit.
QFont fitted(const TypeToken& token, const QString& text, double width, double minimumScale) {
    QFont font = QtFonts::font(token);
    const double full = font.pointSizeF();
    // Sizes are tried from full size downwards in steps of 0.025. For a minimumScale of 0.85 that
    // is seven sizes: 1.0, 0.975, and so on down to 0.85. The small epsilon keeps rounding in the
    // repeated subtraction from skipping the last step.
    for (double scale = 1.0; scale >= minimumScale - 1e-9; scale -= 0.025) {
        font.setPointSizeF(full * scale);
        if (QFontMetricsF(font).horizontalAdvance(text) <= width) {
            return font;
        }
    }
    // When even the smallest size is too wide, that size is returned anyway. drawLines then elides
    // the text.
    font.setPointSizeF(full * minimumScale);
    return font;
}

struct Line {
    QString text;
    QFont font;
    QColor color;
};

// Lines stacked without spacing, the block centred vertically in `box`, each aligned to the
// box's leading or trailing edge and cut with an ellipsis when it does not fit even shrunk.
void drawLines(QPainter& painter, const std::vector<Line>& lines, const QRectF& box,
               Qt::Alignment horizontal) {
    double total = 0;
    for (const Line& line : lines) {
        total += QFontMetricsF(line.font).height();
    }
    double y = box.center().y() - total / 2;
    for (const Line& line : lines) {
        const QFontMetricsF metrics(line.font);
        // Eliding happens after fitting, so a line is first shrunk and only cut if it still does
        // not fit at the smallest scale.
        const QString shown = DisplayText::elided(line.text, metrics, box.width());
        painter.setFont(line.font);
        painter.setPen(line.color);
        painter.drawText(QRectF(box.left(), y, box.width(), metrics.height()),
                         static_cast<int>(horizontal | Qt::AlignVCenter), shown);
        y += metrics.height();
    }
}

// Maps each command to its slot in faces_, its position in the row, and its object name. Any value
// outside the switch falls back to slot 0.
int indexOf(MeetingCommand command) {
    switch (command) {
        case MeetingCommand::toggleMic:
            return 0;
        case MeetingCommand::toggleCamera:
            return 1;
        case MeetingCommand::leave:
            return 2;
    }
    return 0;
}

}  // namespace

// One button of the cluster: the symbol, the state line over the action, on a rounded face
// whose fill follows the pointer and the press. The armed leave button is drawn in the danger
// colours.
class MeetingClusterView::Face final : public QAbstractButton {
  public:
    // The size is fixed to the cluster's button width and the face height, so the constructor's
    // placement at multiples of buttonWidth plus spacing lines the faces up.
    Face(MeetingCommand command, MeetingClusterView* cluster)
        : QAbstractButton(cluster), command_(command), cluster_(cluster) {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
        setFixedSize(static_cast<int>(ClusterMetrics::buttonWidth), static_cast<int>(faceHeight));
        // A disabled face does not emit clicked, so commandPressed only comes from enabled faces.
        connect(this, &QAbstractButton::clicked, this,
                [this] { Q_EMIT cluster_->commandPressed(command_); });
    }

    void setFace(const MeetingButtonFace& face) {
        face_ = face;
        setEnabled(face.enabled);
        const QString state = QtText::toQString(face.state);
        const QString action = QtText::toQString(face.action);
        // An enabled face says both its state and its action, for example "Mic on: Mute" as a
        // tooltip and "Mic on, Mute" as its accessible name. A disabled face says only its state.
        setToolTip(face.enabled ? state + QStringLiteral(": ") + action : state);
        setAccessibleName(face.enabled ? state + QStringLiteral(", ") + action : state);
        setAccessibleDescription(toolTip());
        update();
    }
    const MeetingButtonFace& face() const { return face_; }
    bool hovering() const { return hovering_; }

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
    // The whole rounded face takes hits, also where its fill is clear.
    bool hitButton(const QPoint& pos) const override {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), DesignTokens::Radius::button,
                             DesignTokens::Radius::button);
        return shape.contains(QPointF(pos));
    }

    void paintEvent(QPaintEvent*) override {
        const StripPalette& palette = cluster_->palette_;
        // The leave button is armed when its whole face equals the armed, leavable leave face.
        // Armed is only tested on enabled faces.
        const bool armed = face_.enabled && face_ == MeetingButtonFace::leave(true, true);
        const bool disabled = !face_.enabled;
        // Press and hover are ignored on a disabled face, and a press wins over hover.
        const bool pressed = !disabled && isDown();
        const bool hover = !disabled && !pressed && hovering_;

        std::optional<RGB> fill;
        std::optional<RGB> border;
        RGB content;
        RGB stateColor;
        RGB icon;
        if (armed) {
            // The armed face has no border, and its text, state line and icon all use the colour
            // for content on the danger fill.
            fill = pressed ? palette.dangerPressedFill : palette.dangerFill;
            content = stateColor = icon = palette.onDanger;
        } else {
            // A disabled face gets neither fill nor border, only dimmed text.
            if (!disabled) {
                fill = pressed ? palette.pressedFill
                               : (hover ? palette.hoverFill : palette.buttonFill);
                border = palette.buttonBorder;
            }
            content = disabled ? palette.dimmedLabel : palette.label;
            stateColor = palette.secondaryLabel;
            // A red or green tint colours only the icon; a neutral tint uses the content colour.
            switch (face_.tint) {
                case MeetingButtonFace::Tint::red:
                    icon = palette.danger;
                    break;
                case MeetingButtonFace::Tint::green:
                    icon = palette.success;
                    break;
                case MeetingButtonFace::Tint::neutral:
                    icon = content;
                    break;
            }
        }

        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const double radius = DesignTokens::Radius::button;
        const QRectF bounds(rect());
        if (fill) {
            QPainterPath shape;
            shape.addRoundedRect(bounds, radius, radius);
            painter.fillPath(shape, qt(*fill));
        }
        if (border) {
            const double line = DesignTokens::Line::hairline;
            QPainterPath edge;
            const QRectF inside = bounds.adjusted(line / 2, line / 2, -line / 2, -line / 2);
            edge.addRoundedRect(inside, radius - line / 2, radius - line / 2);
            painter.strokePath(edge, QPen(qt(*border), line));
        }

        const double left = ClusterMetrics::paddingH;
        // The 16-tall icon box is centred vertically: (48 - 16) / 2 = 16 from the top.
        const QRectF iconBox(left, (faceHeight - iconHeight) / 2, ClusterMetrics::iconWidth,
                             iconHeight);
        QtSymbols::paint(painter, face_.systemImage, iconBox, qt(icon));

        const double textLeft = left + ClusterMetrics::iconWidth + ClusterMetrics::iconSpacing;
        // The text column starts after the icon and its gap and stops paddingH short of the face's
        // right edge.
        const double textWidth = ClusterMetrics::buttonWidth - ClusterMetrics::paddingH - textLeft;
        const QString state = QtText::toQString(face_.state);
        const QString action = QtText::toQString(face_.action);
        drawLines(painter,
                  {{state, fitted(Typography::meetingState, state, textWidth, faceShrink),
                    qt(stateColor)},
                   {action, fitted(Typography::meetingAction, action, textWidth, faceShrink),
                    qt(content)}},
                  QRectF(textLeft, 0, textWidth, faceHeight), Qt::AlignLeft);
    }

  private:
    MeetingCommand command_;
    MeetingClusterView* cluster_;
    MeetingButtonFace face_;
    bool hovering_ = false;
};

MeetingClusterView::MeetingClusterView(const MeetingCall& call, bool leaveArmed, QWidget* parent)
    : QWidget(parent), call_(call), leaveArmed_(leaveArmed), palette_(StripPalette::dark()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    // The first button starts after the label and one spacing, and each next one is buttonWidth
    // plus spacing further right.
    const double x0 = ClusterMetrics::labelWidth + ClusterMetrics::spacing;
    for (MeetingCommand command : MeetingCommand::allCases()) {
        const int index = indexOf(command);
        auto* face = new Face(command, this);
        face->move(
            static_cast<int>(x0 + index * (ClusterMetrics::buttonWidth + ClusterMetrics::spacing)),
            0);
        // The names are indexed through indexOf, so they follow the slot and not the order of
        // allCases.
        static const char* names[] = {"mic", "camera", "leave"};
        face->setObjectName(QString::fromLatin1(names[index]));
        faces_[index] = face;
    }
    // The block itself paints nothing: its geometry marks where the cluster's paintEvent draws the
    // text, and it carries the accessible text. It starts at the same x as the first button. It
    // ignores the mouse, so events reach the cluster.
    stateOnly_ = new QWidget(this);
    stateOnly_->setObjectName(QStringLiteral("stateOnly"));
    stateOnly_->setAttribute(Qt::WA_TransparentForMouseEvents);
    stateOnly_->setGeometry(static_cast<int>(x0), 0,
                            static_cast<int>(ClusterMetrics::stateOnlyWidth),
                            static_cast<int>(faceHeight));
    stateOnly_->setAccessibleName(QStringLiteral("Call in progress, controls not found"));
    stateOnly_->setAccessibleDescription(stateOnly_->accessibleName());
    refresh();
}

MeetingClusterView::~MeetingClusterView() = default;

void MeetingClusterView::setCall(const MeetingCall& call) {
    if (call == call_) {
        return;
    }
    call_ = call;
    refresh();
}

void MeetingClusterView::setLeaveArmed(bool armed) {
    if (armed == leaveArmed_) {
        return;
    }
    leaveArmed_ = armed;
    refresh();
}

// No refresh is needed. Faces read palette_ when they paint, so repainting the view and each face
// is enough.
void MeetingClusterView::setStripPalette(const StripPalette& palette) {
    palette_ = palette;
    update();
    for (Face* face : faces_) {
        face->update();
    }
}

QAbstractButton* MeetingClusterView::button(MeetingCommand command) const {
    // Returns null without controls, because the faces then exist but are hidden.
    return call_.hasControls ? faces_[indexOf(command)] : nullptr;
}

QString MeetingClusterView::accessibleNameFor(const MeetingCall& call) {
    return QtText::toQString(call.app.displayName()) + QStringLiteral(" call");
}

QSize MeetingClusterView::sizeHint() const {
    return QSize(static_cast<int>(std::ceil(ClusterMetrics::width(call_))),
                 static_cast<int>(faceHeight));
}

double MeetingClusterView::rowWidth() const {
    // With controls, the row is the label, three buttons and three spacings, one before each
    // button. Without controls, it is the label, one spacing and the state-only block. The divider
    // is placed from this width.
    const double controls = call_.hasControls
                                ? 3 * ClusterMetrics::buttonWidth + 3 * ClusterMetrics::spacing
                                : ClusterMetrics::spacing + ClusterMetrics::stateOnlyWidth;
    return ClusterMetrics::labelWidth + controls;
}

void MeetingClusterView::refresh() {
    // Faces are updated even while hidden, so they are current as soon as controls are found.
    faces_[0]->setFace(MeetingButtonFace::mic(call_.mic));
    faces_[1]->setFace(MeetingButtonFace::camera(call_.camera));
    faces_[2]->setFace(MeetingButtonFace::leave(call_.canLeave, leaveArmed_));
    for (Face* face : faces_) {
        face->setVisible(call_.hasControls);
    }
    stateOnly_->setVisible(!call_.hasControls);
    setAccessibleName(accessibleNameFor(call_));
    setAccessibleDescription(call_.hasControls ? QString() : stateOnly_->accessibleName());
    // The fixed size follows the call, since ClusterMetrics::width takes the call. Then
    // updateGeometry tells the layout holding the cluster about the new size.
    setFixedSize(sizeHint());
    updateGeometry();
    update();
}

void MeetingClusterView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    // The app label, aligned to its trailing edge.
    const QRectF labelBox(0, 0, ClusterMetrics::labelWidth, faceHeight);
    const auto service = call_.app.service();
    const auto browser = call_.app.meetingBrowser();
    // A browser call shows two lines, the service over the browser, only when both are known.
    // Otherwise the app's one shown name is drawn.
    if (call_.app.isBrowser() && service && browser) {
        const QString first = QtText::toQString(service->displayName());
        const QString second = QtText::toQString(browser->displayName());
        drawLines(
            painter,
            {{first, fitted(Typography::meetingApp, first, labelBox.width(), labelShrink),
              qt(palette_.label)},
             {second, fitted(Typography::meetingAppSub, second, labelBox.width(), labelShrink),
              qt(palette_.secondaryLabel)}},
            labelBox, Qt::AlignRight);
    } else {
        const QString name = QtText::toQString(call_.app.displayName());
        drawLines(painter,
                  {{name, fitted(Typography::meetingApp, name, labelBox.width(), labelShrink),
                    qt(palette_.label)}},
                  labelBox, Qt::AlignRight);
    }

    // The state-only text is painted by the cluster into the block's geometry, because the block
    // widget draws nothing itself.
    if (!call_.hasControls) {
        const QRectF box(stateOnly_->geometry());
        const QString title = QStringLiteral("In call");
        const QString line = QStringLiteral("Controls not found");
        drawLines(painter,
                  {{title, fitted(stateOnlyTitle, title, box.width(), faceShrink),
                    qt(palette_.secondaryLabel)},
                   {line, fitted(stateOnlyLine, line, box.width(), faceShrink),
                    qt(palette_.secondaryLabel)}},
                  box, Qt::AlignLeft);
    }

    // The strip's divider after the cluster.
    const double line = DesignTokens::Line::hairline;
    // The divider is centred on the x of rowWidth plus 3.5, by starting half a line to the left.
    // It is 36 tall in the 48-tall cluster, so it starts 6 from the top.
    painter.fillRect(QRectF(rowWidth() + clusterDividerOffset - line / 2,
                            (faceHeight - dividerHeight) / 2, line, dividerHeight),
                     qt(palette_.chromeBorder));
}

}  // namespace vz
