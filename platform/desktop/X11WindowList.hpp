#pragma once

#include <QRect>
#include <cstdint>
#include <memory>
#include <optional>

#include "platform/api/WindowList.hpp"
#include "platform/desktop/QtScreenSpace.hpp"

namespace vz {

class X11Display;

// The windows on an X display as the window manager keeps them (its stacking list,
// _NET_CLIENT_LIST_STACKING, read afresh each time): the managed windows that are mapped and not
// minimised, front to back, without the desktop's own windows. Each is owned by the process its
// client names (_NET_WM_PID, local clients only); its layer follows its type and state (a dock or
// panel is the dock layer, a window kept above or below others the floating or below layer, a
// full-screen window and any other the normal layer); its bounds take in the frame the window
// manager draws around it (_NET_FRAME_EXTENTS); whether it is full screen is the window manager's
// state (_NET_WM_STATE_FULLSCREEN), never its size, as a maximised window fills a display without
// a panel just as well. Windows the window manager does not manage
// (menus, tooltips, this program's strip) are not listed. Without a window manager that keeps a
// stacking list the list cannot be read. Main thread (a QGuiApplication must run, for the
// displays' scale).
class X11WindowList final : public WindowList {
  public:
    explicit X11WindowList(std::shared_ptr<X11Display> display);

    std::optional<std::vector<Entry>> onScreenWindows() const override;

    // What one managed window's properties say.
    struct Facts {
        // Mapped, with every window above it in the tree mapped too.
        bool viewable = false;
        // _NET_WM_STATE: minimised, full screen, kept above or below.
        bool hidden = false;
        bool fullScreen = false;
        bool above = false;
        bool below = false;
        // _NET_WM_WINDOW_TYPE: the desktop's own window, or a dock or panel.
        bool desktop = false;
        bool dock = false;
        std::optional<std::int32_t> pid{};
        // The whole window in the X server's pixels; none when it cannot be read.
        std::optional<QRect> bounds{};
    };
    // The entry of a window in the list; none for one that is not on screen or belongs to the
    // desktop.
    static std::optional<Entry> entry(const Facts& facts, const QtScreenSpace& space);

  private:
    std::shared_ptr<X11Display> display_;
};

}  // namespace vz
