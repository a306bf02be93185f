#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vz {

// A rectangle in global screen coordinates: origin at the bottom-left corner of the primary
// display, y growing upwards, in points.
struct ScreenRect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool operator==(const ScreenRect&) const = default;
};

// A point in the same global screen coordinates.
struct ScreenPoint {
    double x = 0;
    double y = 0;

    bool operator==(const ScreenPoint&) const = default;
};

// One display as the window system describes it.
struct ScreenDescription {
    // The display number ("NSScreenNumber"); 0 when the system gives none.
    std::uint32_t displayId = 0;
    // The whole display.
    ScreenRect frame;
    // What is left after the menu bar and a Dock that reserves space.
    ScreenRect visibleFrame;
    // The menu-bar areas left and right of a camera housing (the notch), when the display
    // reports them.
    std::optional<ScreenRect> auxiliaryTopLeftArea;
    std::optional<ScreenRect> auxiliaryTopRightArea;
    // The top safe-area inset (greater than 0 under a notch).
    double safeAreaTop = 0;
    // Pixels per point.
    double backingScale = 1;
    // The computer's own panel.
    bool isBuiltIn = false;
    // The display takes touch input.
    bool takesTouch = false;
    int maximumFramesPerSecond = 60;

    bool operator==(const ScreenDescription&) const = default;
};

// The Dock's own settings domain as stored: each key with its value of whatever type it holds (a
// Boolean is never a number).
struct DockDomain {
    using Value = std::variant<bool, std::int64_t, double, std::string>;
    std::map<std::string, Value> values;

    bool operator==(const DockDomain&) const = default;
};

// The displays, in the system's order (the first is the primary display, the one with the menu
// bar), and the Dock's settings. Read on the main thread.
class Screens {
  public:
    using Observer = std::function<void()>;
    using ObserverId = std::uint64_t;

    virtual ~Screens() = default;

    virtual std::vector<ScreenDescription> screens() const = 0;
    // The Dock's settings domain ("orientation", "autohide", "tilesize"); none when it does not
    // exist.
    virtual std::optional<DockDomain> dockDomain() const = 0;

    // Calls the observer on the main thread after the displays or their arrangement changed,
    // until it is removed. The Dock's settings send no notice: they are read when needed.
    virtual ObserverId addObserver(Observer observer) = 0;
    virtual void removeObserver(ObserverId id) = 0;
};

}  // namespace vz
