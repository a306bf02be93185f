#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/api/Screens.hpp"

namespace vz {

// The windows on screen as the window system lists them, to tell whether an application's window
// covers a display. Read on the main thread.
class WindowList {
  public:
    // Window layers, with the home platform's values: a higher layer stays above a lower one.
    static constexpr std::int32_t normalLayer = 0;    // applications' ordinary windows
    static constexpr std::int32_t belowLayer = -1;    // windows kept below the ordinary ones
    static constexpr std::int32_t floatingLayer = 3;  // windows kept above the ordinary ones
    static constexpr std::int32_t dockLayer = 20;     // docks and panels

    // One window; a value the system does not give is none.
    struct Entry {
        // The process that owns the window.
        std::optional<std::int32_t> ownerPID{};
        std::optional<std::int32_t> layer{};
        // The whole window, its frame included, in the window list's own coordinates, as on the
        // home platform: origin at the top-left corner of the primary display, y growing
        // downwards, points. (A display's frame becomes x = minX, y = H − maxY, where H is the
        // primary display's height.)
        std::optional<ScreenRect> bounds{};
        // Whether the window manager keeps the window full screen; none where the window system
        // does not say (the home platform's list never does: there, a window that is not full
        // screen never reaches over the menu bar, so its bounds alone tell).
        std::optional<bool> fullScreen{};

        bool operator==(const Entry&) const = default;
    };

    virtual ~WindowList() = default;

    // The windows on screen, front to back, without desktop elements (the desktop's own window
    // and its icons); none when the list cannot be read.
    virtual std::optional<std::vector<Entry>> onScreenWindows() const = 0;
};

}  // namespace vz
