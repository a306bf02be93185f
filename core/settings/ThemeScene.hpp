#pragma once

#include <string>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/base/Rect.hpp"
#include "core/base/Size.hpp"
#include "core/design/StripTheme.hpp"
#include "core/panel/StripPosition.hpp"

namespace vz {

// A small fixed picture of a screen's edge with the strip on it, as the Theme page's preview and
// style cards and the General page's placement preview show it: the brand backdrop and wordmark
// for the desktop, a bottom panel when the strip sits at the bottom, and the strip itself
// (the app chip, a few sample keys and the search button) in a theme, drawn smaller by `scale`.
// A picture only: nothing in it takes the pointer or the keyboard.
//
// The geometry here is measured from the scene's top-left corner, y down.
struct ThemeScene {
    StripTheme theme = StripTheme::defaultTheme();
    Size size;
    double scale = 1;
    int keys = 0;
    // Whether the corner tag is drawn; it also picks the wordmark's size and place and the
    // corner radius.
    bool showsTag = false;
    StripPosition position = StripPosition::top;
    std::string tag;

    // The app chip's name in the scene, and its icon: the icon theme's web browser, as a real
    // chip shows the app's own icon.
    static constexpr const char* appName = "Browser";
    static constexpr const char* appIcon = "internet-web-browser";
    static constexpr double stripSpacing = 6;
    static constexpr double wordmarkOpacity = 0.85;
    // The Dock: a rounded bar, white at 35 %, 14 high, 4 above the bottom edge.
    static constexpr double dockHeight = 14;
    static constexpr double dockRadius = 5;
    static constexpr double dockInset = 4;
    static constexpr double dockOpacity = 0.35;
    // The tag: 11-point semibold white text on a black capsule at 42 %, in the corner away from
    // the strip.
    static constexpr double tagFontSize = 11;
    static constexpr double tagPaddingH = 8;
    static constexpr double tagPaddingV = 2;
    static constexpr double tagMargin = 9;
    static constexpr double tagOpacity = 0.42;

    // The sample keys of every scene, made once from the first five slots of the built-in
    // browser strip.
    static const std::vector<StripButton>& samples();
    // The first `keys` samples (all of them when `keys` is larger).
    std::vector<StripButton> shownSamples() const;
    // With three keys or more the row is drawn as while arranging (nothing moved or selected).
    bool arranges() const { return keys >= 3; }

    // The notch: 0.17 of the width, 30 points scaled but at least 6 high, its lower corners
    // rounded by 0.45 of its height, at the top centre.
    Rect notch() const;
    double notchCornerRadius() const { return notch().height * 0.45; }
    // The scene's own corners.
    double cornerRadius() const { return showsTag ? 12 : 10; }
    // The wordmark's frame, centred across the scene.
    Rect wordmark() const;
    // The Dock's frame; only drawn with the strip at the bottom.
    Rect dock() const;
    bool showsDock() const { return position == StripPosition::bottom; }
    // Where the strip of this ideal size lands once scaled: hanging under the notch at the top,
    // or 24 above the bottom edge.
    Rect strip(Size ideal) const;
    // The tag's corner: the top-trailing one with the strip at the bottom, else the
    // bottom-trailing one.
    bool tagAtTop() const { return position == StripPosition::bottom; }
};

}  // namespace vz
