#include "ui/editor/EditorLiftLayer.hpp"

#include <QPainter>

#include "core/editor/StripEditorTab.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/SurfacePainter.hpp"
#include "ui/editing/RemoveBadge.hpp"
#include "ui/strip/StripButtonLabel.hpp"

namespace vz {

EditorLiftLayer::EditorLiftLayer(StripEditorTab& tab, QWidget* parent)
    : QWidget(parent), tab_(tab) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    EditorReorder& reorder = tab_.controller().reorder;
    const auto redraw = [this](const auto&) { update(); };
    sinks_.push_back(reorder.id.subscribe(redraw));
    sinks_.push_back(reorder.gesture.subscribe(redraw));
    sinks_.push_back(reorder.translation.subscribe(redraw));
    sinks_.push_back(reorder.layout.subscribe(redraw));
    sinks_.push_back(tab_.controller().editor.subscribe(redraw));
}

EditorLiftLayer::~EditorLiftLayer() {
    sinks_.clear();
}

void EditorLiftLayer::setEnvironment(const StripEnvironment& environment) {
    environment_ = environment;
    update();
}

RemoveBandLook EditorLiftLayer::look() const {
    const auto& appearance = environment_.appearance;
    return RemoveBandLook::look(appearance.dark, appearance.increasedContrast, tab_.reduceMotion());
}

std::optional<EditorLiftLayer::Copy> EditorLiftLayer::copy() const {
    const StripEditorController& controller = tab_.controller();
    const EditorReorder& reorder = controller.reorder;
    const auto& id = reorder.id.get();
    if (!id || !controller.editor->index(*id)) {
        return std::nullopt;
    }
    using Phase = ReorderGesture::Phase;
    const Phase phase = reorder.gesture->phase;
    const bool reduce = tab_.reduceMotion();
    const RemoveBandLook band = look();
    Copy out;
    out.band = reorder.showsRemoveBand();
    out.shadow = phase == Phase::dragging;
    if (!reduce) {
        out.scale = phase == Phase::removing   ? removingScale
                    : phase == Phase::dragging ? draggedScale
                                               : 1.0;
    }
    switch (phase) {
        case Phase::removing:
            out.opacity = 0;
            break;
        case Phase::settling:
            out.opacity = reduce ? 0 : band.faceOpacity;
            break;
        case Phase::dragging:
            out.opacity = 1;
            break;
        default:
            out.opacity = band.faceOpacity;
            break;
    }
    const Rect& start = reorder.start;
    const Size& moved = reorder.translation.get();
    out.frame = QRectF(start.x + moved.width, start.y + moved.height, start.width, start.height);
    return out;
}

void EditorLiftLayer::paintEvent(QPaintEvent*) {
    const auto shown = copy();
    if (!shown || shown->opacity <= 0) {
        return;
    }
    const StripEditorController& controller = tab_.controller();
    const auto& id = controller.reorder.id.get();
    const auto at = controller.editor->index(*id);
    const EditorItem& item = controller.editor->items()[static_cast<std::size_t>(*at)];
    const StripButton button = controller.editor->button(
        item, [&](std::string_view symbol) { return controller.model().symbolExists(symbol); });
    const StripButtonLabel label =
        StripButtonLabel::make(button, controller.reorder.number, StripButtonState::normal, true,
                               controller.capacity().keyCap);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(shown->opacity);
    const QPointF centre = shown->frame.center();
    p.translate(centre);
    p.scale(shown->scale, shown->scale);
    p.translate(-centre);
    const QRectF face = shown->frame.adjusted(padding, padding, -padding, -padding);
    if (shown->shadow) {
        // A soft shadow 2 points down: a few widening layers of a faint black.
        for (int ring = 6; ring >= 1; --ring) {
            const double grow = ring;
            const QRectF blur = face.translated(0, 2).adjusted(-grow, -grow, grow, grow);
            SurfacePainter::fill(p, blur, StripMetrics::buttonCornerRadius + grow,
                                 QColor(0, 0, 0, static_cast<int>(0.28 * 255 / 8)));
        }
    }
    label.paint(p, face, environment_.palette(), environment_.monospaced(), environment_.measure);
    if (shown->band) {
        const RemoveBandLook band = look();
        SurfacePainter::fill(p, face, outlineRadius, QtColors::color(band.outline, 0.18));
        SurfacePainter::strokeInside(p, face, outlineRadius, QtColors::color(band.outline), 2);
        const QSizeF badge = RemoveBadge::badgeSize();
        const QRectF badgeRect(shown->frame.right() - badge.width() + badgeOffset,
                               shown->frame.top() - badgeOffset, badge.width(), badge.height());
        RemoveBadge::paint(p, badgeRect, band);
    }
}

}  // namespace vz
