#pragma once

#include <QPoint>
#include <QRect>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"
#include "core/panel/DockSettings.hpp"
#include "core/panel/KeepZone.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"
#include "platform/api/PointerLocation.hpp"
#include "platform/api/Screens.hpp"
#include "platform/api/WindowList.hpp"
#include "platform/api/WorkspaceEvents.hpp"
#include "ui/base/HomeScreenSpace.hpp"

namespace vz {

class StripModel;

// Where the strip stands: the displays (read once and kept until they change), the display the
// strip opens on and the one it stands on, its frame in the home platform's coordinates (origin
// at the primary display's bottom-left corner, y up, points) and the window's in Qt's (origin
// top left, y down), and the questions the other panels ask about the strip's band. It only
// reads the strip model's preferences; the controller hands the frames it places to the window.
// Main thread only.
class StripPanelFrame {
  public:
    struct Services {
        std::shared_ptr<Screens> screens;
        std::shared_ptr<PointerLocation> pointer;
        // The windows on screen, for a full-screen window of the app in front; none: never.
        std::shared_ptr<WindowList> windows{};
        // The app in front (its process owns the covering window).
        std::shared_ptr<WorkspaceEvents> workspace{};
        // Where Qt places the primary display's top-left corner.
        QPoint primaryOrigin{};
    };

    // The answer when no display qualifies for the strip editor's width.
    static constexpr double noScreenMaxWidth = 840;
    // How far beyond a hover-opened strip the pointer still keeps it.
    static constexpr double keepZoneGrace = 12;

    // The model must outlive the frame.
    StripPanelFrame(StripModel& model, Services services);

    // ---- Displays ------------------------------------------------------------------------

    const std::vector<ScreenDescription>& displays() const;
    // The displays (and the Dock's settings) are read again when next asked.
    void forgetDisplays();
    // The Dock's settings are read again when next asked.
    void forgetDock();
    std::vector<PlacementScreen> placementScreens() const;
    // A display as the panels place themselves on it.
    PlacementScreen placementScreen(const ScreenDescription& display) const;
    // Where the pointer is (the origin without a pointer).
    Point pointer() const;
    // The display the strip would open on, and the one it is (or was last) on.
    std::optional<ScreenDescription> openScreen() const;
    std::optional<ScreenDescription> currentScreen() const;
    // The display the strip keeps to after its displays or its display preference changed; none
    // when none qualifies.
    std::optional<ScreenDescription> resolvedScreen() const;
    // Whether a normal window of the app in front covers the display.
    bool frontAppCovers(const ScreenDescription& display) const;
    // The Dock's settings, for a strip at the bottom (read once and kept).
    DockSettings dockSettings() const;

    // ---- The frame -----------------------------------------------------------------------

    // The window's frame, without the motion's offset.
    const Rect& frame() const { return frame_; }
    // Takes the frame and answers the window's frame in Qt's coordinates.
    QRect moveTo(const Rect& frame);
    const std::optional<std::uint32_t>& screenID() const { return screenID_; }
    void setScreenID(std::uint32_t id) { screenID_ = id; }
    // The height the footer takes under the strip (with the gap); 0 without one.
    double footerHeight() const { return footerHeight_; }
    void setFooterHeight(double height) { footerHeight_ = height; }
    // The frame of content of this size (the footer included) on a display.
    Rect place(Size size, const ScreenDescription& display) const;
    // How wide the strip may be on a display.
    double maxWidth(const ScreenDescription& display) const;
    // Where the pointer keeps a hover-opened strip: the strip, the grace and the notch.
    KeepZone keepZone() const;

    QRect qtRect(const Rect& frame) const;
    QPoint qtPoint(Point point) const;
    Point homePoint(const QPoint& point) const;

    // ---- What other panels ask -----------------------------------------------------------

    // The top of a bottom strip's band on a display, when the strip is (`open`) or would be
    // there; a strip that is not kept visible would not open over a covering window.
    std::optional<double> stripBandTop(const PlacementScreen& screen, bool open,
                                       bool keepVisible) const;
    // How wide the strip may be on the display it would open on (the strip editor's question).
    double maxWidthForOpenScreen(StripScreenChoice choice, StripPosition position) const;

  private:
    double primaryHeight() const;
    // Home coordinates in Qt's: the primary display's height, and where Qt puts its corner.
    HomeScreenSpace homeSpace() const;

    StripModel& model_;
    Services services_;
    Rect frame_{0, 0, 300, 44};
    std::optional<std::uint32_t> screenID_;
    double footerHeight_ = 0;
    mutable std::optional<std::vector<ScreenDescription>> displays_;
    mutable std::optional<DockSettings> dock_;
};

}  // namespace vz
