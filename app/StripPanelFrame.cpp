/*
 * Works out which display the strip's window belongs on and where on it the window goes, from the
 * list of displays, the pointer and the strip preferences. The displays and the dock settings are
 * read on first use and cached until forgetDisplays or forgetDock clears them, so the owner must
 * call these when the displays or the dock change. moveTo records the last frame placed, and
 * keepZone and stripBandTop read that frame back. Frames are computed in the displays' coordinates
 * and turned into Qt pixels through a home space built from the primary display's Qt origin and
 * height.
 */
#include "app/StripPanelFrame.hpp"

#include <algorithm>
#include <cmath>

#include "core/panel/ScreenPlacement.hpp"
#include "core/panel/StripGeometry.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

namespace {

Rect rect(const ScreenRect& r) {
    return {r.x, r.y, r.width, r.height};
}

// An absent rectangle stays absent, as the optional notch-side areas in keepZone need.
std::optional<Rect> rect(const std::optional<ScreenRect>& r) {
    if (!r) {
        return std::nullopt;
    }
    return rect(*r);
}

}  // namespace

StripPanelFrame::StripPanelFrame(StripModel& model, Services services)
    : model_(model), services_(std::move(services)) {}

// ---- Displays ------------------------------------------------------------------------------

const std::vector<ScreenDescription>& StripPanelFrame::displays() const {
    // Read once and kept until the displays change: the pointer poll asks several times a second.
    if (!displays_) {
        // With no Screens service the empty list is cached too, so it stays empty until
        // forgetDisplays.
        displays_ =
            services_.screens ? services_.screens->screens() : std::vector<ScreenDescription>{};
    }
    return *displays_;
}

void StripPanelFrame::forgetDisplays() {
    // The dock settings are dropped along with the displays, so the next dockSettings call loads
    // them again.
    displays_.reset();
    dock_.reset();
}

void StripPanelFrame::forgetDock() {
    dock_.reset();
}

std::vector<PlacementScreen> StripPanelFrame::placementScreens() const {
    return PlacementScreen::snapshot(displays());
}

PlacementScreen StripPanelFrame::placementScreen(const ScreenDescription& display) const {
    const auto& all = displays();
    auto screens = PlacementScreen::snapshot(all);
    // Indexes the snapshot by the display's position in the list, so the snapshot is taken to hold
    // one entry per display in the same order; snapshotting the whole list keeps each entry's
    // relation to the other displays.
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i] == display) {
            return screens[i];
        }
    }
    // A display not in the current list is snapshotted alone and forced not to be main, whatever a
    // one-element snapshot says.
    PlacementScreen alone = PlacementScreen::snapshot({display}).front();
    alone.isMain = false;
    return alone;
}

Point StripPanelFrame::pointer() const {
    if (!services_.pointer) {
        // With no pointer service the pointer reads as the origin.
        return {};
    }
    const ScreenPoint p = services_.pointer->location();
    return {p.x, p.y};
}

std::optional<ScreenDescription> StripPanelFrame::openScreen() const {
    const auto& all = displays();
    const auto index = ScreenPlacement::openIndex(PlacementScreen::snapshot(all), pointer(),
                                                  model_.shownPrefs()->stripScreen);
    // An index past the list (for example a stale snapshot) is treated like no display.
    if (!index || *index >= all.size()) {
        return std::nullopt;
    }
    return all[*index];
}

std::optional<ScreenDescription> StripPanelFrame::currentScreen() const {
    // A remembered display is used only while it is still connected; otherwise this falls back to
    // the display the strip would open on now.
    if (screenID_) {
        for (const auto& display : displays()) {
            if (display.displayId == *screenID_) {
                return display;
            }
        }
    }
    return openScreen();
}

std::optional<ScreenDescription> StripPanelFrame::resolvedScreen() const {
    const auto& all = displays();
    const auto index = ScreenPlacement::resolve(screenID_, PlacementScreen::snapshot(all),
                                                pointer(), model_.shownPrefs()->stripScreen);
    if (!index || *index >= all.size()) {
        return std::nullopt;
    }
    return all[*index];
}

bool StripPanelFrame::frontAppCovers(const ScreenDescription& display) const {
    if (!services_.workspace || !services_.windows) {
        return false;
    }
    const auto front = services_.workspace->frontmostApplication();
    if (!front) {
        return false;
    }
    const auto windows = services_.windows->onScreenWindows();
    if (!windows) {
        return false;
    }
    // The display in the window list's coordinates (origin top left of the primary display).
    const auto& all = displays();
    // Flips y about the primary display's height. Example: primary 1080 high, display at y 1080
    // with height 1440 gives 1080 − 2520 = −1440. With no displays the display's own height stands
    // in.
    const double primary = all.empty() ? display.frame.height : all.front().frame.height;
    const Rect screen{display.frame.x, primary - (display.frame.y + display.frame.height),
                      display.frame.width, display.frame.height};
    for (const auto& window : *windows) {
        // Windows that report no owner, layer or bounds cannot be judged and are skipped.
        if (!window.ownerPID || !window.layer || !window.bounds) {
            continue;
        }
        // Where the window system tells full-screen windows apart, a maximised one (which
        // fills the display too) never counts.
        if (*window.ownerPID == front->processIdentifier &&
            *window.layer == WindowList::normalLayer && window.fullScreen != false &&
            StripGeometry::coversScreen(rect(*window.bounds), screen)) {
            return true;
        }
    }
    return false;
}

DockSettings StripPanelFrame::dockSettings() const {
    // Only a bottom strip has to clear the dock; other positions get a fixed bottom-edge setting
    // without loading anything.
    if (model_.prefs()->stripPosition != StripPosition::bottom) {
        return DockSettings{DockSettings::Edge::bottom, false, std::nullopt};
    }
    if (!dock_) {
        // Loaded once and kept until forgetDock or forgetDisplays.
        dock_ =
            DockSettings::load(services_.screens ? services_.screens->dockDomain() : std::nullopt);
    }
    return *dock_;
}

// ---- The frame -----------------------------------------------------------------------------

QRect StripPanelFrame::moveTo(const Rect& frame) {
    // Remembered so keepZone and stripBandTop work from where the window actually is.
    frame_ = frame;
    return qtRect(frame);
}

Rect StripPanelFrame::place(Size size, const ScreenDescription& display) const {
    return ScreenPlacement::frame(size, placementScreen(display), model_.prefs()->stripPosition,
                                  dockSettings(), footerHeight_);
}

double StripPanelFrame::maxWidth(const ScreenDescription& display) const {
    return ScreenPlacement::stripMaxWidth(placementScreen(display), model_.prefs()->stripPosition);
}

KeepZone StripPanelFrame::keepZone() const {
    std::optional<Rect> notch;
    // The notch is only added to the keep zone for a top strip, and only when a display is found.
    if (model_.prefs()->stripPosition == StripPosition::top) {
        if (const auto display = currentScreen()) {
            notch =
                StripGeometry::notchRect(rect(display->frame), rect(display->auxiliaryTopLeftArea),
                                         rect(display->auxiliaryTopRightArea));
        }
    }
    return KeepZone(frame_, notch, keepZoneGrace);
}

double StripPanelFrame::primaryHeight() const {
    const auto& all = displays();
    // No displays gives height 0.
    return all.empty() ? 0 : all.front().frame.height;
}

HomeScreenSpace StripPanelFrame::homeSpace() const {
    return {QPointF(services_.primaryOrigin), primaryHeight()};
}

QRect StripPanelFrame::qtRect(const Rect& frame) const {
    return homeSpace().toQtPixels(frame);
}

QPoint StripPanelFrame::qtPoint(Point point) const {
    return homeSpace().toQtPixel(point);
}

Point StripPanelFrame::homePoint(const QPoint& point) const {
    return homeSpace().fromQt(QPointF(point));
}

// ---- What other panels ask -----------------------------------------------------------------

std::optional<double> StripPanelFrame::stripBandTop(const PlacementScreen& screen, bool open,
                                                    bool keepVisible) const {
    // Only a bottom strip occupies a band other panels must avoid.
    if (model_.prefs()->stripPosition != StripPosition::bottom) {
        return std::nullopt;
    }
    std::optional<ScreenDescription> display;
    // A closed strip reports the band only for a display it would open on, and not when the front
    // app covers that display unless the strip is kept visible; an open strip reports it only for
    // the display it is on.
    if (!open) {
        const auto& all = displays();
        const auto found = std::find_if(all.begin(), all.end(), [&](const ScreenDescription& d) {
            return d.displayId == screen.id;
        });
        if (found == all.end()) {
            return std::nullopt;
        }
        const auto index = static_cast<std::size_t>(found - all.begin());
        const auto targets = ScreenPlacement::targets(PlacementScreen::snapshot(all), pointer(),
                                                      model_.shownPrefs()->stripScreen);
        if (std::find(targets.begin(), targets.end(), index) == targets.end()) {
            return std::nullopt;
        }
        display = *found;
        if (!keepVisible && frontAppCovers(*display)) {
            return std::nullopt;
        }
    } else {
        display = currentScreen();
        if (!display || display->displayId != screen.id) {
            return std::nullopt;
        }
    }
    // The strip's own height without the footer, never under 44 points, so a small or unset frame
    // still reserves a band.
    const double stripHeight = std::max(frame_.height - footerHeight_, 44.0);
    return ScreenPlacement::stripBandTop(placementScreen(*display), model_.prefs()->stripPosition,
                                         dockSettings(), stripHeight);
}

double StripPanelFrame::maxWidthForOpenScreen(StripScreenChoice choice,
                                              StripPosition position) const {
    const auto screens = placementScreens();
    const auto index = ScreenPlacement::openIndex(screens, pointer(), choice);
    if (!index || *index >= screens.size()) {
        // With no display to open on, the fixed fallback width is returned.
        return noScreenMaxWidth;
    }
    return ScreenPlacement::stripMaxWidth(screens[*index], position);
}

}  // namespace vz
