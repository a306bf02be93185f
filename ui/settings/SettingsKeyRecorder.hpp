#pragma once

#include <QAbstractButton>
#include <optional>
#include <variant>

#include "core/base/Subscription.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/hotkeys/ButtonTarget.hpp"
#include "core/settings/ShortcutSettings.hpp"

namespace vz {

class StripModel;

// The recorder of one global hot key: a small bordered button that shows the key as this desktop
// writes it ("None" in the secondary colour when there is none) and, while it records, "Type a
// shortcut…" on the accent colour. Pressing it starts recording that slot or command in the
// window's recorder, or ends it when it is already recording; the next key typed goes there.
class SettingsKeyRecorder : public QAbstractButton {
    Q_OBJECT
  public:
    // The narrowest face; a longer combination widens it.
    static constexpr double faceWidth = 96;
    static constexpr double faceHeight = 22;
    static constexpr double faceRadius = 6;
    static constexpr double facePadding = 8;

    using Target = std::variant<ShortcutSettings::Slot, ButtonTarget>;

    // `name` names a command in what assistive technology reads; unused for a slot.
    SettingsKeyRecorder(ShortcutSettings& settings, StripModel& model, Target target,
                        QString name = QString(), QWidget* parent = nullptr);

    bool isRecording() const;
    // The key shown now; none for a command without one.
    std::optional<HotKey> key() const;
    // The text on the face.
    QString face() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void refresh();
    std::optional<LocalKeyMonitor::WindowID> windowID() const;

    ShortcutSettings& settings_;
    StripModel& model_;
    Target target_;
    QString name_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
