/*
 * Shows and edits one hot key, either a shortcut settings slot or a button's command, through a
 * button whose face shows the key, "None" or a recording prompt. It subscribes to both recording
 * states, the preferences and the button hot keys, and each change runs refresh, which resets the
 * text, tooltip, accessible name and geometry. A click hands the target and this window's id to
 * the settings' toggleRecording. isRecording and key both branch on the kind of target, and
 * painting reads the same state to pick the fill, border and text colours.
 */
#include "ui/settings/SettingsKeyRecorder.hpp"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/design/WindowDesign.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

// The same type is set as the font in the constructor, so sizeHint measures each face in the font
// it is drawn with.
constexpr const DesignTokens::TypeToken& recorderFaceType = DesignTokens::WindowType::body;
const char* const recordingFace = "Type a shortcut…";
const char* const noKeyFace = "None";

}  // namespace

SettingsKeyRecorder::SettingsKeyRecorder(ShortcutSettings& settings, StripModel& model,
                                         Target target, QString name, QWidget* parent)
    : QAbstractButton(parent),
      settings_(settings),
      model_(model),
      target_(std::move(target)),
      name_(std::move(name)) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(QtFonts::font(recorderFaceType));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Every subscription ignores the new value and simply refreshes. The handles are kept in
    // subscriptions_ for the widget's lifetime.
    const auto changed = [this](const auto&) { refresh(); };
    subscriptions_.push_back(settings_.recording.subscribe(changed));
    subscriptions_.push_back(settings_.recordingButton.subscribe(changed));
    subscriptions_.push_back(model_.prefs().subscribe(changed));
    subscriptions_.push_back(model_.buttonHotKeys().subscribe(changed));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // A slot target and a command target reach different overloads of toggleRecording.
        if (const auto* slot = std::get_if<ShortcutSettings::Slot>(&target_)) {
            settings_.toggleRecording(*slot, windowID());
        } else {
            settings_.toggleRecording(std::get<ButtonTarget>(target_), windowID());
        }
    });
    refresh();
}

bool SettingsKeyRecorder::isRecording() const {
    if (const auto* slot = std::get_if<ShortcutSettings::Slot>(&target_)) {
        // Recording state lives in the settings, so this recorder is recording only when the slot
        // being recorded equals its own.
        return settings_.recording.get() == *slot;
    }
    return settings_.recordingButton.get() == std::get<ButtonTarget>(target_);
}

std::optional<HotKey> SettingsKeyRecorder::key() const {
    if (const auto* slot = std::get_if<ShortcutSettings::Slot>(&target_)) {
        return settings_.key(*slot);
    }
    // A command's key comes from the model's button hot keys and may be absent.
    return model_.buttonHotKeys()->hotKey(std::get<ButtonTarget>(target_));
}

QString SettingsKeyRecorder::face() const {
    if (isRecording()) {
        return QString::fromUtf8(recordingFace);
    }
    const auto shown = key();
    return shown ? QtText::toQString(KeyNames::combination(*shown)) : QString::fromUtf8(noKeyFace);
}

std::optional<LocalKeyMonitor::WindowID> SettingsKeyRecorder::windowID() const {
    // effectiveWinId gives 0 when the window has no native handle, and then no window id is
    // passed.
    const WId id = window()->effectiveWinId();
    if (id == 0) {
        return std::nullopt;
    }
    return static_cast<LocalKeyMonitor::WindowID>(id);
}

void SettingsKeyRecorder::refresh() {
    const bool recording = isRecording();
    const auto shown = key();
    const bool isSlot = std::holds_alternative<ShortcutSettings::Slot>(target_);
    setText(face());
    setToolTip(recording ? QStringLiteral("Type the new shortcut, or press Esc to cancel")
               : isSlot  ? QStringLiteral("Click to change")
                         : QStringLiteral("Click to record a shortcut"));
    // The key text is built again for the accessible name, with "none" in lower case so it reads
    // inside a sentence.
    const QString keyText =
        shown ? QtText::toQString(KeyNames::combination(*shown)) : QStringLiteral("none");
    if (isSlot) {
        // A slot's accessible name leaves out name_, while a command's includes it, as in
        // "Shortcut for " + name_ + ": " + the keys.
        setAccessibleName(recording ? QStringLiteral("Recording shortcut")
                                    : QStringLiteral("Shortcut ") + keyText);
    } else {
        setAccessibleName(recording ? QStringLiteral("Recording shortcut for ") + name_
                                    : QStringLiteral("Shortcut for ") + name_ +
                                          QStringLiteral(": ") + keyText);
    }
    // updateGeometry is needed because new face text can change the width that sizeHint reports.
    updateGeometry();
    update();
}

QSize SettingsKeyRecorder::sizeHint() const {
    const QFontMetricsF metrics(font());
    double widest = 0;
    // Both the current face and the recording prompt are measured, so the button keeps its width
    // when recording starts or stops.
    for (const QString& text : {face(), QString::fromUtf8(recordingFace)}) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    // The width is never below faceWidth. A 100-wide widest text gives ceil(100) + 16 = 116, while
    // a 40-wide one stays at 96. The height is always faceHeight.
    const double width = std::max(faceWidth, std::ceil(widest) + 2 * facePadding);
    return QSize(static_cast<int>(width), static_cast<int>(faceHeight));
}

void SettingsKeyRecorder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const SettingsLook look = SettingsLook::of(this);
    const auto& colors = look.colors();
    const bool recording = isRecording();
    // The lowered opacity dims everything painted after it, including the bezel, border and text.
    if (!isEnabled()) {
        painter.setOpacity(SettingsKit::disabledOpacity);
    }
    const QRectF bezel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = recording ? QtColors::color(colors.accent) : QtColors::color(colors.surface);
    // The pressed fill shows only while not recording, because during recording the accent fill
    // takes precedence.
    if (isDown() && !recording) {
        fill = QtColors::color(colors.selection);
    }
    painter.setPen(
        QPen(recording ? QtColors::color(colors.accent) : QtColors::color(colors.line), 1));
    painter.setBrush(fill);
    painter.drawRoundedRect(bezel, faceRadius, faceRadius);
    // The focus ring appears only when focus arrived by keyboard, and not while recording, when
    // the accent already marks the button.
    if (hasFocus() && !recording && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        painter.setPen(QPen(QtColors::color(colors.accent, 0.6), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bezel.adjusted(1, 1, -1, -1), faceRadius - 1, faceRadius - 1);
    }

    const bool hasKey = key().has_value();
    // On the accent, whichever of white and black reads better.
    const RGB onAccent =
        RGB::contrast(colors.accent, RGB(1, 1, 1)) >= RGB::contrast(colors.accent, RGB(0, 0, 0))
            ? RGB(1, 1, 1)
            : RGB(0, 0, 0);
    // While recording, the text uses the contrast colour on the accent. Otherwise it uses ink for
    // a key and the secondary colour for "None".
    const QColor textColor = recording ? QtColors::color(onAccent)
                             : hasKey  ? QtColors::color(colors.ink)
                                       : QtColors::color(colors.secondary);
    painter.setPen(textColor);
    painter.setFont(font());
    const QRectF inside = QRectF(rect()).adjusted(facePadding, 0, -facePadding, 0);
    // The text is elided to the padded width, so a long combination ends in an ellipsis inside the
    // bezel.
    const QString shown = DisplayText::elided(text(), QFontMetricsF(font()), inside.width());
    painter.drawText(inside, Qt::AlignCenter, shown);
}

}  // namespace vz
