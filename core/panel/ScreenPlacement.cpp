/*
 * Chooses which display the strip uses and where the strip, the search panel and the cheat sheet
 * sit on it. Choosing a display goes through targets, which maps a StripScreenChoice to screen
 * indexes; openIndex, resolve, hoverIndex, notchClickOpens and hasHoverZone all pick from or test
 * that list. The frame functions work on one PlacementScreen. frame hands the top position to
 * StripGeometry::stripFrame and the bottom position to bottomFrame, then rounds the origin.
 * stripBandTop repeats bottomFrame's vertical clamping without the footer, so searchPanelFrame and
 * the cheat-sheet functions can keep clear of the strip row.
 */
#include "core/panel/ScreenPlacement.hpp"

#include <algorithm>
#include <cmath>

#include "core/panel/StripGeometry.hpp"
#include "core/panel/StripLayout.hpp"

namespace vz {

namespace {

// The notch grown by one point upwards and downwards, so that a pointer pressed against the top
// edge of the display is inside.
bool inNotchZone(const PlacementScreen& screen, Point point) {
    // A negative vertical inset grows the rectangle; its width stays the notch's width.
    const auto notch = screen.notch();
    return notch && notch->insetBy(0, -1).contains(point);
}

bool isTarget(const std::vector<ScreenPlacement::Index>& targets, ScreenPlacement::Index index) {
    return std::find(targets.begin(), targets.end(), index) != targets.end();
}

}  // namespace

// Gives none only for an empty list; otherwise it falls back to 0 when no screen is marked main,
// so a non-empty list always yields an index.
std::optional<ScreenPlacement::Index> ScreenPlacement::mainIndex(const Screens& screens) {
    if (screens.empty()) {
        return std::nullopt;
    }
    for (Index i = 0; i < screens.size(); ++i) {
        if (screens[i].isMain) {
            return i;
        }
    }
    return 0;
}

std::optional<ScreenPlacement::Index> ScreenPlacement::mouseIndex(const Screens& screens,
                                                                  Point mouse) {
    for (Index i = 0; i < screens.size(); ++i) {
        const Rect& f = screens[i].frame;
        // x is half-open so two side-by-side screens never both claim their shared edge; y
        // includes maxY so a pointer pinned to the top edge counts. For vertically stacked screens
        // the first in the list wins a shared edge.
        if (mouse.x >= f.minX() && mouse.x < f.maxX() && mouse.y >= f.minY() &&
            mouse.y <= f.maxY()) {
            return i;
        }
    }
    return std::nullopt;
}

std::vector<ScreenPlacement::Index> ScreenPlacement::targets(const Screens& screens, Point mouse,
                                                             StripScreenChoice choice) {
    if (screens.empty()) {
        return {};
    }
    // The list is non-empty here, and mainIndex gives a value for any non-empty list.
    const Index main = *mainIndex(screens);
    switch (choice) {
        // Prefers a screen with a notch, then one flagged built in, then the main screen.
        case StripScreenChoice::builtIn: {
            for (Index i = 0; i < screens.size(); ++i) {
                if (screens[i].notch()) {
                    return {i};
                }
            }
            for (Index i = 0; i < screens.size(); ++i) {
                if (screens[i].isBuiltIn) {
                    return {i};
                }
            }
            return {main};
        }
        case StripScreenChoice::main:
            return {main};
        case StripScreenChoice::mouse:
            // A pointer that lies on no screen, such as in a gap between displays, falls back to
            // main.
            return {mouseIndex(screens, mouse).value_or(main)};
        case StripScreenChoice::all: {
            std::vector<Index> all(screens.size());
            for (Index i = 0; i < screens.size(); ++i) {
                all[i] = i;
            }
            return all;
        }
    }
    // Reached only when choice holds a value outside its enumerators.
    return {main};
}

std::optional<ScreenPlacement::Index> ScreenPlacement::openIndex(const Screens& screens,
                                                                 Point mouse,
                                                                 StripScreenChoice choice) {
    const auto list = targets(screens, mouse, choice);
    if (list.empty()) {
        return std::nullopt;
    }
    // Example: with the all choice and the pointer on screen 2, the result is 2; with the main
    // choice, main 0 and the pointer on 2, it is 0.
    if (auto pointer = mouseIndex(screens, mouse); pointer && isTarget(list, *pointer)) {
        return pointer;
    }
    return list.front();
}

std::optional<ScreenPlacement::Index> ScreenPlacement::resolve(std::optional<std::uint32_t> current,
                                                               const Screens& screens, Point mouse,
                                                               StripScreenChoice choice) {
    // current is a screen id, not an index. Under the mouse choice the only target is the
    // pointer's screen, so the strip follows the pointer to another display.
    if (current) {
        const auto found = std::find_if(screens.begin(), screens.end(),
                                        [&](const PlacementScreen& s) { return s.id == *current; });
        if (found != screens.end()) {
            const auto index = static_cast<Index>(found - screens.begin());
            if (isTarget(targets(screens, mouse, choice), index)) {
                return index;
            }
        }
    }
    return openIndex(screens, mouse, choice);
}

std::optional<ScreenPlacement::Index> ScreenPlacement::hoverIndex(const Screens& screens,
                                                                  Point mouse,
                                                                  StripScreenChoice choice,
                                                                  StripPosition position) {
    if (position != StripPosition::top) {
        return std::nullopt;
    }
    // Returns the first target in list order whose zone holds the pointer.
    for (Index i : targets(screens, mouse, choice)) {
        if (inNotchZone(screens[i], mouse)) {
            return i;
        }
    }
    return std::nullopt;
}

bool ScreenPlacement::notchClickOpens(const Screens& screens, Point click, StripScreenChoice choice,
                                      StripPosition position, bool hoverToOpen) {
    if (!hoverToOpen || position != StripPosition::top) {
        return false;
    }
    // Passing the click as the pointer makes the clicked screen the target under the mouse choice.
    const auto list = targets(screens, click, choice);
    return std::any_of(list.begin(), list.end(),
                       [&](Index i) { return inNotchZone(screens[i], click); });
}

bool ScreenPlacement::wantsNotchClick(bool visible, StripPosition position, bool hoverToOpen) {
    return position == StripPosition::top && hoverToOpen && !visible;
}

bool ScreenPlacement::hasHoverZone(const Screens& screens, StripScreenChoice choice) {
    // Under the mouse choice any screen can become the target, so every screen is checked. The
    // other choices ignore the pointer, which is why a default Point is enough for them.
    if (choice == StripScreenChoice::mouse) {
        return std::any_of(screens.begin(), screens.end(),
                           [](const PlacementScreen& s) { return s.notch().has_value(); });
    }
    const auto list = targets(screens, Point{}, choice);
    return std::any_of(list.begin(), list.end(),
                       [&](Index i) { return screens[i].notch().has_value(); });
}

bool ScreenPlacement::anyNotch(const Screens& screens) {
    return std::any_of(screens.begin(), screens.end(),
                       [](const PlacementScreen& s) { return s.notch().has_value(); });
}

double ScreenPlacement::stripMaxWidth(const PlacementScreen& screen, StripPosition position) {
    const Rect& visible = screen.visibleFrame;
    double available = visible.width;
    // At the top the strip is centred on the notch or on the screen's middle, so it may be only
    // twice the shorter distance from that centre to a visible edge. Example: visible x from 0 to
    // 1000 with the notch at 400 gives half 400 and available 800. A centre outside the visible
    // frame gives 0.
    if (position == StripPosition::top) {
        const auto notch = screen.notch();
        const double centre = notch ? notch->midX() : screen.frame.midX();
        const double half =
            std::max(0.0, std::min(visible.maxX() - centre, centre - visible.minX()));
        available = std::min(2 * half, visible.width);
    }
    return StripLayout::maxWidth(available);
}

double ScreenPlacement::roundToPixels(double value, double backingScale) {
    // Any scale of 1 or less, including 0 or a negative value, rounds to whole points. Example:
    // 10.3 at scale 2 becomes round(20.6) / 2 = 10.5.
    const double scale = backingScale > 1 ? backingScale : 1;
    return std::round(value * scale) / scale;
}

Rect ScreenPlacement::frame(Size size, const PlacementScreen& screen, StripPosition position,
                            const DockSettings& dock, double footer) {
    Rect out =
        position == StripPosition::top
            ? StripGeometry::stripFrame(size, screen.frame, screen.visibleFrame, screen.notch())
            : bottomFrame(size, screen, dock, footer);
    // Only the origin is rounded; the size passes through as computed.
    out.x = roundToPixels(out.x, screen.backingScale);
    out.y = roundToPixels(out.y, screen.backingScale);
    return out;
}

Rect ScreenPlacement::bottomFrame(Size size, const PlacementScreen& screen,
                                  const DockSettings& dock, double footer) {
    const Rect& visible = screen.visibleFrame;
    const double requestedWidth = std::max(size.width, StripGeometry::minimumSize.width);
    const double height = std::max(size.height, StripGeometry::minimumSize.height);
    // The width is capped at the visible width less 16, but never below 200, so on a narrow screen
    // it can exceed the visible width. Because the right clamp runs last, it wins over the left
    // margin in that case.
    const double width = std::min(std::max(visible.width - 16, 200.0), requestedWidth);
    double x = visible.midX() - width / 2;
    x = std::max(x, visible.minX() + 8);
    x = std::min(x, visible.maxX() - 8 - width);
    // The footer hangs below the row: lowering the panel by it keeps the row at the clearance.
    const double overlap = footer > 0 ? std::min(footer, height) : 0;
    double y = visible.minY() + bottomClearance + hiddenDockLift(screen, dock) - overlap;
    // Keeps a 4-point margin under the visible top. The bottom clamp runs after it, so a panel
    // taller than the visible area stays at minY and overflows upwards.
    y = std::min(y, visible.maxY() - 4 - height);
    y = std::max(y, visible.minY());
    return {x, y, width, height};
}

double ScreenPlacement::menuBarHeight(const PlacementScreen& screen) {
    return std::max(0.0, screen.frame.maxY() - screen.visibleFrame.maxY());
}

// The Dock counts as hidden when the visible bottom lies at most 5 points above the screen's
// bottom. Example: frame minY 0 and visible minY 4 qualify.
double ScreenPlacement::hiddenDockLift(const PlacementScreen& screen, const DockSettings& dock) {
    const bool reservesNothing =
        screen.visibleFrame.minY() - screen.frame.minY() <= hiddenDockTolerance;
    if (dock.edge == DockSettings::Edge::bottom && dock.autoHide && reservesNothing) {
        return dock.estimatedHeight();
    }
    return 0;
}

std::optional<double> ScreenPlacement::stripBandTop(const PlacementScreen& screen,
                                                    StripPosition position,
                                                    const DockSettings& dock, double stripHeight) {
    if (position == StripPosition::top) {
        return std::nullopt;
    }
    const Rect& visible = screen.visibleFrame;
    const double height = std::max(stripHeight, StripGeometry::minimumSize.height);
    // Same clamping as bottomFrame with no footer, rounded as frame rounds y; adding the height
    // gives the row's top edge.
    double y = visible.minY() + bottomClearance + hiddenDockLift(screen, dock);
    y = std::min(y, visible.maxY() - 4 - height);
    y = std::max(y, visible.minY());
    return roundToPixels(y, screen.backingScale) + height;
}

Rect ScreenPlacement::searchPanelFrame(Size size, const Rect& visible,
                                       std::optional<double> bandTop) {
    const double x = std::round(visible.midX() - size.width / 2);
    double y;
    // With the strip at the top the panel sits 80 points under the visible top. Otherwise it sits
    // panelGap above the band, and the top clamp, applied last, wins over the bottom one.
    if (!bandTop) {
        y = visible.maxY() - 80 - size.height;
    } else {
        y = *bandTop + panelGap;
        y = std::max(y, visible.minY());
        y = std::min(y, visible.maxY() - 8 - size.height);
    }
    return {x, std::round(y), size.width, size.height};
}

double ScreenPlacement::cheatSheetTop(double height, const Rect& visible,
                                      std::optional<double> bandTop) {
    // centred is the top edge of a vertically centred sheet, at most 40 points under the visible
    // top. clear is the lowest top edge whose bottom clears the band by panelGap. Example: visible
    // 0 to 900, height 300 and band top 100 give centred 600 and clear 412, so the top stays at
    // 600.
    const double centred = std::min(std::round(visible.midY() + height / 2), visible.maxY() - 40);
    if (!bandTop) {
        return centred;
    }
    const double clear = std::round(*bandTop + panelGap + height);
    double bottom = std::max(centred, clear) - height;
    bottom = std::max(bottom, visible.minY());
    bottom = std::min(bottom, visible.maxY() - 8 - height);
    return std::round(bottom) + height;
}

double ScreenPlacement::cheatSheetKeptTop(double current, double height, const Rect& visible,
                                          std::optional<double> bandTop) {
    if (!bandTop) {
        return current;
    }
    const double clear = std::round(height + *bandTop + panelGap);
    // An open sheet moves only when its top is below clear, and then by the least amount that
    // clears the band; the top clamp still wins last.
    if (current >= clear) {
        return current;
    }
    double bottom = clear - height;
    bottom = std::max(bottom, visible.minY());
    bottom = std::min(bottom, visible.maxY() - 8 - height);
    return std::round(bottom) + height;
}

}  // namespace vz
