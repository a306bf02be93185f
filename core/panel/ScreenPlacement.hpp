#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Point.hpp"
#include "core/base/Rect.hpp"
#include "core/base/Size.hpp"
#include "core/panel/DockSettings.hpp"
#include "core/panel/PlacementScreen.hpp"
#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"

namespace vz {

// Where the strip and its companion panels go on the user's displays. Pure functions over a
// snapshot of the displays (in the system's order) and of the Dock's settings; every index is an
// index into that list. Coordinates are global screen coordinates, y up.
struct ScreenPlacement {
    ScreenPlacement() = delete;

    using Screens = std::vector<PlacementScreen>;
    using Index = std::size_t;

    // Gap between the visible frame's bottom and a strip at the bottom.
    static constexpr double bottomClearance = 48;
    // How close the visible frame's bottom may be to the screen's for the Dock to count as hidden.
    static constexpr double hiddenDockTolerance = 5;
    // Gap between the strip band and the search panel or the cheat sheet.
    static constexpr double panelGap = 12;

    // The displays on which the strip may show for the choice.
    static std::vector<Index> targets(const Screens& screens, Point mouse,
                                      StripScreenChoice choice);
    // The first screen marked main, else 0; none for an empty list.
    static std::optional<Index> mainIndex(const Screens& screens);
    // The first screen holding the point (its top edge included, its right edge not).
    static std::optional<Index> mouseIndex(const Screens& screens, Point mouse);
    // The display to open on: the pointer's when it is a target, else the first target.
    static std::optional<Index> openIndex(const Screens& screens, Point mouse,
                                          StripScreenChoice choice);
    // Keeps the display the strip is on while it is still a target; else `openIndex`.
    static std::optional<Index> resolve(std::optional<std::uint32_t> current,
                                        const Screens& screens, Point mouse,
                                        StripScreenChoice choice);
    // The target display whose notch zone (the notch grown by 1 point up and down) holds the
    // pointer; none at the bottom.
    static std::optional<Index> hoverIndex(const Screens& screens, Point mouse,
                                           StripScreenChoice choice, StripPosition position);
    static bool notchClickOpens(const Screens& screens, Point click, StripScreenChoice choice,
                                StripPosition position, bool hoverToOpen);
    // Whether clicks outside the app's windows are watched for a notch click.
    static bool wantsNotchClick(bool visible, StripPosition position, bool hoverToOpen);
    // Whether any display the choice may show on offers a notch zone.
    static bool hasHoverZone(const Screens& screens, StripScreenChoice choice);
    // Whether any display has a notch: the texts that speak of opening from the notch say what
    // the strip does without one when none has.
    static bool anyNotch(const Screens& screens);

    // How wide the strip may grow on the display.
    static double stripMaxWidth(const PlacementScreen& screen, StripPosition position);
    // The strip panel's frame, its origin rounded to device pixels.
    static Rect frame(Size size, const PlacementScreen& screen, StripPosition position,
                      const DockSettings& dock, double footer);
    // The frame at the bottom, not rounded.
    static Rect bottomFrame(Size size, const PlacementScreen& screen, const DockSettings& dock,
                            double footer);
    static double menuBarHeight(const PlacementScreen& screen);
    // How far a strip at the bottom rises to clear an auto-hiding Dock that reserves no space.
    static double hiddenDockLift(const PlacementScreen& screen, const DockSettings& dock);
    // The top edge of the strip row at the bottom; none at the top.
    static std::optional<double> stripBandTop(const PlacementScreen& screen, StripPosition position,
                                              const DockSettings& dock, double stripHeight);
    static Rect searchPanelFrame(Size size, const Rect& visible, std::optional<double> bandTop);
    static double cheatSheetTop(double height, const Rect& visible, std::optional<double> bandTop);
    // Keeps an open cheat sheet where it is unless the strip band now reaches it.
    static double cheatSheetKeptTop(double current, double height, const Rect& visible,
                                    std::optional<double> bandTop);

    // Rounds to device pixels at the scale (a scale below 1 counts as 1), halves away from zero.
    static double roundToPixels(double value, double backingScale);
};

}  // namespace vz
