/*
 * Supplies the strip's motion tokens, each with its Reduce Motion form, and the list of colour
 * pairs a palette must keep legible. Opening and closing delegate to StripMotion; the rest pick a
 * curve, scale or rise directly.
 */
#include "core/design/DesignTokens.hpp"

#include "core/design/StripButtonState.hpp"
#include "core/design/StripPalette.hpp"

namespace vz::DesignTokens {

StripMotion::Plan Motion::open(bool reduceMotion) {
    return StripMotion::show(reduceMotion);
}

StripMotion::Plan Motion::close(bool reduceMotion) {
    return StripMotion::hide(reduceMotion);
}

Curve Motion::stateChange(bool reduceMotion) {
    return reduceMotion ? Curve::instant() : Curve::easeOut(0.1);
}

CurveScale Motion::lift(bool reduceMotion) {
    return reduceMotion ? CurveScale{Curve::instant(), 1.0}
                        : CurveScale{Curve::spring(0.25, 0.8), 1.05};
}

Curve Motion::reflow(bool reduceMotion) {
    return reduceMotion ? Curve::instant() : Curve::spring(0.3, 0.8);
}

Curve Motion::dropSettle(bool reduceMotion) {
    // Unlike reflow, Reduce Motion still gets a short ease-out here rather than an instant change.
    return reduceMotion ? Curve::easeOut(0.1) : Curve::spring(0.3, 0.8);
}

CurveRise Motion::toastIn(bool reduceMotion) {
    // Reduce Motion keeps the fade's timing and only drops the rise to 0 points; toastOut does the
    // same.
    return {Curve::easeOut(0.18), reduceMotion ? 0.0 : 4.0};
}

CurveRise Motion::toastOut(bool reduceMotion) {
    return {Curve::easeIn(0.12), reduceMotion ? 0.0 : 4.0};
}

double Motion::cheatSheetFade(bool reduceMotion) {
    // Under Reduce Motion the fade is shortened, not removed.
    return reduceMotion ? 0.1 : 0.15;
}

Curve Motion::leaveArmed(bool reduceMotion, double window) {
    return reduceMotion ? Curve::instant() : Curve::linear(window);
}

std::vector<ContrastPair> contrastPairs(const StripPalette& p, bool highContrast) {
    std::vector<ContrastPair> pairs;
    // One pair per non-disabled button state plus the twelve fixed pairs below.
    pairs.reserve(15);
    for (StripButtonState state : StripButtonState::allCases()) {
        if (state == StripButtonState::disabled) {
            continue;
        }
        // The pressed state's label needs 4.5; every other listed state needs 7.0. A state "x"
        // gives the pair name "label/x".
        const double minimum = state == StripButtonState::pressed ? 4.5 : 7.0;
        pairs.push_back({"label/" + state.rawValue(), p.label, p.surface(state), minimum});
    }
    pairs.push_back({"dimmed/chrome", p.dimmedLabel, p.chrome, 3.0});
    pairs.push_back({"secondary/chrome", p.secondaryLabel, p.chrome, 4.5});
    pairs.push_back({"secondary/buttonFill", p.secondaryLabel, p.buttonFill, 4.5});
    pairs.push_back({"danger/chrome", p.danger, p.chrome, 4.5});
    pairs.push_back({"danger/buttonFill", p.danger, p.buttonFill, 4.5});
    pairs.push_back({"warning/chrome", p.warning, p.chrome, 4.5});
    pairs.push_back({"success/chrome", p.success, p.chrome, 4.5});
    pairs.push_back({"success/buttonFill", p.success, p.buttonFill, 3.0});
    pairs.push_back({"danger/buttonFill-icon", p.danger, p.hoverFill, 3.0});
    pairs.push_back({"onDanger/dangerFill", p.onDanger, p.dangerFill, 4.5});
    pairs.push_back({"onDanger/dangerPressed", p.onDanger, p.dangerPressedFill, 4.5});
    // Only this minimum depends on highContrast: 3.0 in a high-contrast palette, 1.4 otherwise.
    pairs.push_back({"chromeBorder/chrome", p.chromeBorder, p.chrome, highContrast ? 3.0 : 1.4});
    return pairs;
}

}  // namespace vz::DesignTokens
