/*
 * A strip key: a button that paints a StripButtonLabel face from four animated values (fill, press
 * scale, flash opacity and presence), each a StripFade that repaints the key on every step. setup
 * takes the button's data and subscribes to its press flash. Environment, hover, press and flash
 * changes all go through refresh, which sets new targets on the fades. Each paint records the
 * number, opacity and frame that were drawn, and hitButton uses that record so a press lands only
 * where the key is visibly drawn. An accessibility factory presents the key as a button with its
 * pin as the value and its arranging moves as actions.
 */
#include "ui/strip/StripKey.hpp"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <cmath>

#include "core/design/DesignTokens.hpp"
#include "core/panel/InteractionMotion.hpp"
#include "core/panel/StripAccessibility.hpp"
#include "core/panel/StripMetrics.hpp"
#include "core/strip/StripInteractionHooks.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/HoverTrackingView.hpp"
#include "ui/strip/StripButtonStyle.hpp"
#include "ui/strip/StripDrawing.hpp"
#include "ui/strip/StripFade.hpp"

namespace vz {

namespace {

using M = StripMetrics;

// A key drawn at least this opaque is what the person sees at its place (a key fading in and the
// one fading out cross at half).
constexpr double drawnThreshold = 0.5;

// A key for assistive technology: a button with the pin as its value and the arranging moves as
// its actions.
class StripKeyAccessible final : public QAccessibleWidget {
  public:
    explicit StripKeyAccessible(StripKey* key) : QAccessibleWidget(key, QAccessible::Button) {}

    StripKey* key() const { return static_cast<StripKey*>(widget()); }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return QtText::toQString(key()->accessibilityValue());
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The key never takes focus, so it is also reported as not focusable.
        s.focusable = false;
        return s;
    }
    QStringList actionNames() const override {
        QStringList names;
        // The press action is offered only on a key that is neither static nor disabled. The
        // arranging actions follow in the order the key gives them.
        if (!key()->isStatic() && key()->isEnabled()) {
            names << pressAction();
        }
        for (const auto& action : key()->accessibilityActions()) {
            names << QtText::toQString(action.name);
        }
        return names;
    }
    void doAction(const QString& name) override {
        // A press request on a static or disabled key is swallowed; it is never matched against
        // the arranging actions.
        if (name == pressAction()) {
            if (!key()->isStatic() && key()->isEnabled()) {
                key()->click();
            }
            return;
        }
        for (const auto& action : key()->accessibilityActions()) {
            // The first action whose name matches runs. An action without a run function is
            // skipped.
            if (QtText::toQString(action.name) == name && action.run) {
                action.run();
                return;
            }
        }
    }
};

QAccessibleInterface* keyAccessible(const QString& className, QObject* object) {
    // Answers only for this class name and returns null for anything else, so other objects get
    // their usual interface.
    if (className == QLatin1String("vz::StripKey") && object != nullptr) {
        return new StripKeyAccessible(static_cast<StripKey*>(object));
    }
    return nullptr;
}

void installKeyAccessibility() {
    // The static initialiser installs the factory once, however many keys are built.
    static const bool installed = [] {
        QAccessible::installFactory(keyAccessible);
        return true;
    }();
    (void)installed;
}

// Under Reduce Motion there is no animation, so the change jumps.
std::optional<QtMotion::Animation> easeOut(double seconds, bool reduceMotion) {
    if (reduceMotion) {
        return std::nullopt;
    }
    return QtMotion::animation(DesignTokens::Curve::easeOut(seconds));
}

}  // namespace

StripKey::StripKey(QWidget* parent) : QAbstractButton(parent) {
    installKeyAccessibility();
    // A key created inside a target starts with that target's environment; otherwise the default
    // holds until setEnvironment.
    if (const StripEnvironment* above = StripEnvironmentTarget::above(this)) {
        environment_ = *above;
    }
    setFocusPolicy(Qt::NoFocus);
    // The fill starts as an invalid colour, and paintEvent then keeps the palette's own fills.
    fill_ = new StripFade(
        QColor(), [this] { update(); }, this);
    scale_ = new StripFade(
        1.0, [this] { update(); }, this);
    flashOpacity_ = new StripFade(
        0.0, [this] { update(); }, this);
    // When a disappear completes (no longer running and at 0 or below), the stored callback runs.
    // It is moved out and cleared before it runs, so it runs only once.
    presence_ = new StripFade(
        1.0,
        [this] {
            update();
            if (disappeared_ && !presence_->running() && presence_->value().toDouble() <= 0) {
                auto done = std::move(disappeared_);
                disappeared_ = nullptr;
                done();
            }
        },
        this);
    tracker_ = new HoverTrackingView(this);
    connect(tracker_, &HoverTrackingView::hoverChanged, this, &StripKey::setHovering);
    // A static key emits no buttonPressed.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!isStatic()) {
            Q_EMIT buttonPressed(setup_.button);
        }
    });
    // Press and release animate the new look and report it through the optional global hook.
    connect(this, &QAbstractButton::pressed, this, [this] {
        refresh(true);
        if (StripInteractionHooks::pressedChanged) {
            StripInteractionHooks::pressedChanged(true);
        }
    });
    connect(this, &QAbstractButton::released, this, [this] {
        refresh(true);
        if (StripInteractionHooks::pressedChanged) {
            StripInteractionHooks::pressedChanged(false);
        }
    });
}

StripKey::~StripKey() = default;

void StripKey::setup(Setup setup) {
    // The flash subscription is kept when the same flash source comes again and is still
    // connected. Otherwise it is replaced, or dropped when there is no flash.
    const bool sameFlash = setup.flash == setup_.flash && flashSubscription_.isConnected();
    setup_ = std::move(setup);
    if (!sameFlash) {
        flashSubscription_ = {};
        if (setup_.flash) {
            flashSubscription_ =
                setup_.flash->subscribe([this](const PressPhase&) { refresh(true); });
        }
    }
    setEnabled(setup_.button.enabled);
    // A static key lets mouse events pass through to what lies below and shows no tooltip.
    setAttribute(Qt::WA_TransparentForMouseEvents, isStatic());
    const std::optional<int> number = setup_.number;
    setToolTip(isStatic() ? QString() : DisplayText::toolTip(QtText::toQString(help(number))));
    setAccessibleName(QtText::toQString(StripAccessibility::label(setup_.button)));
    setAccessibleDescription(QtText::toQString(StripAccessibility::hint(setup_.button, number)));
    setObjectName(QtText::toQString(setup_.button.id()));
    // Applies the new look without animation.
    refresh(false);
}

std::string StripKey::help(std::optional<int> number) const {
    StripButton shown = setup_.button;
    // The shortcut is rewritten as its display label in a local copy, so setup_ keeps the raw
    // shortcut.
    if (shown.shortcut) {
        shown.shortcut = KeyNames::label(*shown.shortcut);
    }
    return StripAccessibility::help(shown, number);
}

void StripKey::setEnvironment(const StripEnvironment& environment) {
    environment_ = environment;
    refresh(false);
}

void StripKey::setArrange(const std::optional<StripRowArrange>& arrange, int index) {
    // Without an arrangement every flag is false and no actions remain.
    hidden_ = arrange && arrange->hidden;
    dragged_ = arrange && arrange->isDragged(index);
    out_ = arrange && arrange->isOut(index);
    selected_ = arrange && arrange->isSelected(index);
    actions_.clear();
    if (arrange) {
        // Only the actions listed for this key's index apply. With actions for indices 0 and 2,
        // the key at index 1 gets none.
        if (const auto found = arrange->actions.find(index); found != arrange->actions.end()) {
            actions_ = found->second;
        }
    }
    update();
}

PressPhase StripKey::flashPhase() const {
    return setup_.flash ? setup_.flash->phase() : PressFlashState::idle().phase();
}

StripButtonState StripKey::state() const {
    // A fixed state overrides hover, press and flash.
    if (setup_.fixedState) {
        return *setup_.fixedState;
    }
    return StripButtonStyle::state(setup_.button.enabled, isDown(), flashPhase(), hovering_);
}

bool StripKey::pressedLook() const {
    return !isStatic() && StripButtonStyle::pressedLook(isDown(), flashPhase());
}

double StripKey::targetScale() const {
    return InteractionMotion::pressScale(pressedLook(), environment_.reduceMotion());
}

double StripKey::shownScale() const {
    // Presence grows the key from the row transition scale up to full size. With a transition
    // scale of 0.8 and presence 0.5, appear is 0.9, which is then multiplied by the press scale.
    // With no transition scale, appear is 1.
    const double presence = presence_->value().toDouble();
    const auto transition = InteractionMotion::rowTransitionScale(environment_.reduceMotion());
    const double appear = transition ? *transition + (1 - *transition) * presence : 1.0;
    return scale_->value().toDouble() * appear;
}

double StripKey::shownOpacity() const {
    // A hidden key is drawn fully transparent but keeps its size.
    return hidden_ ? 0.0 : presence_->value().toDouble();
}

StripButtonLabel StripKey::face() const {
    return StripButtonLabel::make(setup_.button, setup_.number, state(), setup_.reservesNumber,
                                  setup_.maxWidth);
}

double StripKey::faceWidth() const {
    return face().width(environment_.monospaced(), environment_.measure);
}

std::string StripKey::accessibilityValue() const {
    return StripAccessibility::value(setup_.button).value_or("");
}

QSize StripKey::sizeHint() const {
    // The width is the face width rounded up to whole pixels, so 57.2 gives 58.
    return QSize(static_cast<int>(std::ceil(faceWidth())), static_cast<int>(M::buttonHeight));
}

void StripKey::setHovering(bool hovering) {
    hovering_ = hovering;
    refresh(true);
    // Hover changes made while the tracker is syncing are not reported to the hook.
    if (!HoverTrackingView::isSyncing() && StripInteractionHooks::hoverChanged) {
        StripInteractionHooks::hoverChanged(hovering);
    }
}

void StripKey::refresh(bool animated) {
    const bool reduce = environment_.reduceMotion();
    const StripPalette palette = environment_.palette();
    const StripButtonState s = state();
    // A state with no palette fill animates towards fully transparent.
    const QColor fill =
        palette.fill(s) ? StripDrawing::color(*palette.fill(s)) : QColor(0, 0, 0, 0);
    // Press changes move with the press motion (a fade under Reduce Motion); hover changes ease
    // out, or jump under Reduce Motion.
    std::optional<QtMotion::Animation> fillMotion;
    if (animated) {
        const auto press = InteractionMotion::pressAnimation(reduce);
        // Compares with the pressed look recorded on the last refresh to tell a press change from
        // a hover change.
        const bool pressChange = pressedLook() != lastPressedLook_;
        if (pressChange) {
            fillMotion = press.kind == InteractionMotion::PressAnimation::Kind::fade
                             ? QtMotion::animation(DesignTokens::Curve::easeOut(press.duration))
                             : QtMotion::animation(DesignTokens::Curve::spring(
                                   press.springValue.response, press.springValue.dampingFraction));
        } else {
            fillMotion = easeOut(InteractionMotion::hoverDuration, reduce);
        }
    }
    // Recorded even when the refresh is not animated, so the next animated refresh compares with
    // the current look.
    lastPressedLook_ = pressedLook();
    fill_->setTarget(fill, fillMotion);
    const auto press = InteractionMotion::pressAnimation(reduce);
    // The scale animates only with a spring press; with a fade press it jumps.
    scale_->setTarget(targetScale(),
                      animated && press.kind == InteractionMotion::PressAnimation::Kind::spring
                          ? QtMotion::animation(DesignTokens::Curve::spring(
                                press.springValue.response, press.springValue.dampingFraction))
                          : std::nullopt);
    const PressPhase phase = flashPhase();
    // The last shown flash phase is kept, so the flash keeps painting that phase while its opacity
    // fades out.
    if (PressFlash::shows(phase)) {
        lastFlash_ = phase;
    }
    flashOpacity_->setTarget(
        PressFlash::shows(phase) ? 1.0 : 0.0,
        animated ? easeOut(InteractionMotion::hoverDuration, reduce) : std::nullopt);
    // A change in face width, from a new label, number or text measure, resizes the key and tells
    // the layout.
    const QSize size = sizeHint();
    if (size != this->size()) {
        resize(size);
        updateGeometry();
    }
    update();
}

void StripKey::appear(bool animated) {
    disappeared_ = nullptr;
    if (animated) {
        // Setting 0 without motion first makes an animated appear always grow from nothing, even
        // if the key was already fully present.
        presence_->setTarget(0.0, std::nullopt);
        presence_->setTarget(1.0, easeOut(InteractionMotion::rowChangeDuration, false));
    } else {
        presence_->setTarget(1.0, std::nullopt);
    }
}

void StripKey::disappear(std::function<void()> done) {
    // A disappearing key stops taking mouse events at once. The callback runs from the presence
    // handler when the value reaches 0.
    setAttribute(Qt::WA_TransparentForMouseEvents, true);
    disappeared_ = std::move(done);
    presence_->setTarget(0.0, easeOut(InteractionMotion::rowChangeDuration, false));
}

void StripKey::finishAnimations() {
    // Snaps every running fade to its target.
    for (StripFade* fade : {fill_, scale_, flashOpacity_, presence_}) {
        fade->finish();
    }
}

void StripKey::fillMenu(QMenu& menu) {
    if (!isStatic()) {
        // Whoever handles menuRequested fills the menu; a static key leaves it empty.
        Q_EMIT menuRequested(&menu, setup_.button);
    }
}

void StripKey::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    fillMenu(menu);
    // An empty menu is not shown, but the event is still accepted.
    if (!menu.isEmpty()) {
        menu.exec(event->globalPos());
    }
    event->accept();
}

// The drawn frame is in the parent's coordinates, hence mapToParent. The rounded-shape test uses
// local coordinates, so a press in a corner outside the radius misses.
bool StripKey::hitButton(const QPoint& pos) const {
    // A press reaches the key only where the person saw it: a key that moved, or came, in the
    // row's last change and is not drawn there yet (or is still fading in) takes no click meant
    // for what was drawn there before.
    return drawnOpacity_ >= drawnThreshold && drawnFrame_.contains(mapToParent(pos)) &&
           StripDrawing::rounded(QRectF(rect()), M::buttonCornerRadius).contains(QPointF(pos));
}

std::optional<int> StripKey::drawnNumber() const {
    // A key drawn below half opacity reports no number, so of two keys crossing at the same place
    // only the more visible one counts.
    return drawnOpacity_ >= drawnThreshold ? drawnNumber_ : std::nullopt;
}

void StripKey::setDrawn(std::optional<int> number, double opacity, QRect frame) {
    drawnFrame_ = frame;
    // drawnChanged fires only when the number or the opacity changes; a new frame alone is stored
    // without a signal.
    const bool changed = number != drawnNumber_ || opacity != drawnOpacity_;
    drawnNumber_ = number;
    drawnOpacity_ = opacity;
    if (changed) {
        Q_EMIT drawnChanged();
    }
}

void StripKey::hideEvent(QHideEvent* event) {
    QAbstractButton::hideEvent(event);
    // A hidden key has drawn nothing, so it reports no number, zero opacity and an empty frame.
    setDrawn(std::nullopt, 0, QRect());
}

void StripKey::paintEvent(QPaintEvent*) {
    // Records what this paint shows before drawing it; static keys show no number.
    setDrawn(isStatic() ? std::nullopt : setup_.number, shownOpacity(), geometry());
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setOpacity(shownOpacity());
    const QRectF frame(rect());
    const double scale = shownScale();
    // Scales about the centre of the frame, so the key shrinks or grows in place.
    if (scale != 1.0) {
        p.translate(frame.center());
        p.scale(scale, scale);
        p.translate(-frame.center());
    }
    const StripPalette palette = environment_.palette();
    const double radius = M::buttonCornerRadius;
    if (dragged_) {
        // The lifted key's shadow, kept inside its own frame.
        StripDrawing::fill(p, frame.adjusted(1, 2, -1, 0), radius, QColor(0, 0, 0, 72));
    }
    // The face, its fill moving with the state.
    StripButtonLabel label = face();
    StripPalette shown = palette;
    const QColor fill = fill_->value().value<QColor>();
    // A disabled face, or an invalid fill that has not been set yet, keeps the palette's own
    // fills.
    if (label.state != StripButtonState::disabled && fill.isValid()) {
        // The face takes the fill the motion shows now.
        shown.buttonFill = shown.hoverFill = shown.pressedFill =
            RGB(fill.redF(), fill.greenF(), fill.blueF());
    }
    label.paint(p, frame, shown, environment_.monospaced(), environment_.measure);
    const double flash = flashOpacity_->value().toDouble();
    // The flash paints with the phase kept by refresh, at its current fading opacity.
    if (flash > 0) {
        PressFlash::paint(p, frame, lastFlash_, palette, flash);
    }
    // An out key shows the danger minus symbol, and no selection ring is drawn on it.
    if (out_) {
        const double side = M::iconSize.width;
        QtSymbols::paint(
            p, "minus.circle.fill",
            QRectF(frame.center().x() - side / 2, frame.center().y() - side / 2, side, side),
            StripDrawing::color(palette.danger));
    } else if (selected_) {
        // The selection ring: the accent outside, the label colour inside.
        StripDrawing::strokeInside(p, frame, DesignTokens::Radius::ring,
                                   StripDrawing::color(palette.accent), DesignTokens::Line::ring);
        StripDrawing::strokeInside(
            p, frame.adjusted(2, 2, -2, -2), DesignTokens::Radius::button - 2,
            StripDrawing::color(palette.label), DesignTokens::Line::ringInner);
    }
}

}  // namespace vz
