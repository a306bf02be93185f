#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;

namespace vz {

// The local key monitor of a panel (the menu search, the cheat sheet): installed on the
// application, it sees every key press before the windows do and hands those pressed in the
// panel to a handler as the home platform's key code and event flags; the handler answers
// whether it took the key (which then goes no further). Keys the panels never act on pass.
// Main thread only.
class PanelKeyMonitor final : public QObject {
  public:
    using Handler = std::function<bool(std::uint16_t keyCode, std::uint64_t flags)>;

    PanelKeyMonitor(const QWidget* panel, Handler handler);

    // The home key code of the Qt keys the panels act on: Return, keypad Enter, Tab, Escape and
    // the arrows.
    static std::optional<std::uint16_t> homeKeyCode(int key);
    // The event flags of Qt's modifiers: Ctrl stands for Command, Alt for Option, Meta for
    // Control.
    static std::uint64_t homeFlags(Qt::KeyboardModifiers modifiers);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    const QWidget* panel_;
    Handler handler_;
};

}  // namespace vz
