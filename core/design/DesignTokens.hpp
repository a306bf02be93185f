#pragma once

#include <vector>

#include "core/design/ContrastPair.hpp"
#include "core/design/Curve.hpp"
#include "core/design/Haptic.hpp"
#include "core/design/StripMotion.hpp"
#include "core/design/TypeToken.hpp"

namespace vz {

class StripPalette;

// The sizes, radii, lines, type styles, motions and contrast rules of the strip and the small
// panels around it. Every token is a constant; lengths are points, durations seconds. The window
// design language (ZezizIdu), the window kit (WindowDesign) and the glass rules (Glass) live in
// this namespace too.
namespace DesignTokens {

struct Spacing {
    static constexpr double xxs = 2;
    static constexpr double xs = 4;
    static constexpr double s = 6;
    static constexpr double m = 8;
    static constexpr double l = 12;
    static constexpr double xl = 16;
    static constexpr double xxl = 24;
};

struct Radius {
    static constexpr double button = 12;
    static constexpr double chip = 12;
    static constexpr double chrome = 20;
    static constexpr double toast = 20;
    static constexpr double panel = 20;
    static constexpr double keyCap = 3;
    // From a button face out to its selection ring.
    static constexpr double ringInset = 2;
    // The selection ring around a button: always the button's radius plus the inset.
    static constexpr double ring = button + ringInset;
};

struct Line {
    static constexpr double hairline = 1;
    static constexpr double ring = 2;
    static constexpr double ringInner = 1;
    static constexpr double keyCapBorderOpacity = 0.45;
    static constexpr double disabledBorderOpacity = 0.5;
};

// The strip's type scale.
struct Typography {
    using W = TypeToken::Weight;
    using D = TypeToken::Design;
    static constexpr TypeToken stripLabel{13, W::medium, false, D::standard};
    static constexpr TypeToken stripKeyCap{11, W::semibold, true, D::standard};
    static constexpr TypeToken stripCaption{10.5, W::regular, false, D::standard};
    static constexpr TypeToken stripMessage{12, W::regular, false, D::standard};
    static constexpr TypeToken meetingState{9, W::semibold, false, D::standard};
    static constexpr TypeToken meetingApp{10, W::semibold, false, D::standard};
    static constexpr TypeToken meetingAction{11, W::medium, false, D::standard};
    static constexpr TypeToken meetingAppSub{8.5, W::medium, false, D::standard};
    static constexpr TypeToken chipIcon{14, W::medium, false, D::standard};
    static constexpr TypeToken pinMark{8, W::regular, false, D::standard};
    static constexpr TypeToken sliderValue{10.5, W::regular, true, D::standard};
    static constexpr TypeToken panelTitle{13, W::semibold, false, D::standard};
    static constexpr TypeToken panelRow{13, W::regular, false, D::standard};
    static constexpr TypeToken panelRowSub{11, W::regular, false, D::standard};
    static constexpr TypeToken panelField{15, W::regular, false, D::standard};
    static constexpr TypeToken panelShortcut{12, W::regular, false, D::monospaced};
};

// A curve with the scale of the element it moves.
struct CurveScale {
    Curve curve;
    double scale;
    constexpr bool operator==(const CurveScale&) const = default;
};

// A curve with the distance the element rises, in points.
struct CurveRise {
    Curve curve;
    double rise;
    constexpr bool operator==(const CurveRise&) const = default;
};

// The strip's motions, each with its Reduce Motion form (only the press flash has none): under
// Reduce Motion nothing slides or scales.
struct Motion {
    static StripMotion::Plan open(bool reduceMotion);
    static StripMotion::Plan close(bool reduceMotion);
    static Curve stateChange(bool reduceMotion);
    static CurveScale lift(bool reduceMotion);
    static Curve reflow(bool reduceMotion);
    static Curve dropSettle(bool reduceMotion);
    static CurveRise toastIn(bool reduceMotion);
    static CurveRise toastOut(bool reduceMotion);
    static double cheatSheetFade(bool reduceMotion);
    // A linear run over the caller's window of seconds.
    static Curve leaveArmed(bool reduceMotion, double window);
    static constexpr Curve flash = Curve::easeOut(0.16);
};

// The legibility contract of a strip palette: 15 pairs, the last one's minimum depending on
// whether the palette is a high-contrast one.
std::vector<ContrastPair> contrastPairs(const StripPalette& palette, bool highContrast);

}  // namespace DesignTokens
}  // namespace vz
