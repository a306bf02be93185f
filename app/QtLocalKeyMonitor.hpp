#pragma once

#include <QObject>
#include <functional>
#include <map>
#include <optional>

#include "platform/api/LocalKeyMonitor.hpp"
#include "platform/desktop/X11KeyMap.hpp"

class QKeyEvent;
class QWindow;

namespace vz {

// The key-downs of the program's own windows, seen before the windows and their shortcuts get
// them, as the home platform's key codes and event flags: the X key pressed becomes the home key
// code through the X keyboard mapping (the key that types a symbol on its first level), Qt's
// modifiers become the event flags (Ctrl is Command, Alt is Option, Super is Control). Modifier
// keys alone and keys no home key stands for pass untouched. A handler that takes a key keeps it
// from the window and from every shortcut. A window losing the keyboard (to another window of the
// program, another program, or by closing) tells its observers. Main thread only.
class QtLocalKeyMonitor final : public QObject, public LocalKeyMonitor {
  public:
    // The X keyboard mapping as it is now; none without an X display.
    using MappingSource = std::function<std::optional<X11KeyMap::Mapping>()>;

    explicit QtLocalKeyMonitor(MappingSource mapping, QObject* parent = nullptr);
    ~QtLocalKeyMonitor() override;

    Token addKeyDownMonitor(Handler handler) override;
    void removeMonitor(Token token) override;
    Token observeResignKey(WindowID window, std::function<void()> handler) override;
    void removeObserver(Token token) override;

    bool isFiltering() const { return filtering_; }

    // The key-down of a key event: through the mapping for an event of the X server, through
    // Qt's key for one without the X key (a synthesized event); none for a modifier key and for
    // keys no home key stands for.
    static std::optional<KeyDown> keyDown(const QKeyEvent& event,
                                          const std::optional<X11KeyMap::Mapping>& mapping,
                                          WindowID window);
    // The X key symbol of a Qt key (the first level's: letters lower-case); 0 for none.
    static std::uint32_t keysymOf(int key, Qt::KeyboardModifiers modifiers);
    // Reads the mapping over a connection of its own to the X display, opened on first use; none
    // when Qt does not run on X or the display does not answer.
    static MappingSource x11Mapping();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool offer(const QKeyEvent& event, QObject* target);
    void focusChanged(QWindow* focus);
    void updateFilter();

    MappingSource source_;
    std::optional<X11KeyMap::Mapping> mapping_;
    Token next_ = 0;
    std::map<Token, Handler> monitors_;
    std::map<Token, std::pair<WindowID, std::function<void()>>> observers_;
    bool filtering_ = false;
    // The key offered at its shortcut check, and whether a handler took it: its press that
    // follows is kept from the window (or let through) without asking again. The filter stays
    // while it is pending, even when the handler that took it removed its monitor.
    struct Offered {
        int key = 0;
        quint32 scanCode = 0;
        bool taken = false;
    };
    std::optional<Offered> offered_;
    // The window that has the keyboard now; 0 for none.
    WindowID focusID_ = 0;
};

}  // namespace vz
