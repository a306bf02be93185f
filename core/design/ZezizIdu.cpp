/*
 * Supplies the design language's four colour sets, their contrast checks, a cubic Bézier evaluator
 * and the choice of animation curve. Each colour set is a function-local static returned by
 * reference, and colors() picks one from the dark and increased-contrast flags. contrastPairs()
 * calls onAccent(), so it checks whichever foreground that method chose. Welcome::stepChange is
 * Motion::curve for a reveal.
 */
#include "core/design/ZezizIdu.hpp"

#include <cmath>

namespace vz::DesignTokens {

const ZezizIdu::Colors& ZezizIdu::Colors::light() {
    // Positional in field order: canvas, surface, ink, secondary, accent, selection, line.
    static const Colors colors{RGB(0xEAF3FCu), RGB(0xF8FBFFu), RGB(0x172A43u), RGB(0x50647Bu),
                               RGB(0x1768CEu), RGB(0xD4E8FFu), RGB(0xBDCBDDu)};
    return colors;
}

const ZezizIdu::Colors& ZezizIdu::Colors::dark() {
    static const Colors colors{RGB(0x101C2Du), RGB(0x1D3048u), RGB(0xF4F8FFu), RGB(0xB2C4DBu),
                               RGB(0x83BCFFu), RGB(0x2F4F78u), RGB(0x3A4D66u)};
    return colors;
}

const ZezizIdu::Colors& ZezizIdu::Colors::lightHighContrast() {
    static const Colors colors{RGB(0xFFFFFFu), RGB(0xFFFFFFu), RGB(0x0A1A2Fu), RGB(0x33465Cu),
                               RGB(0x0F519Fu), RGB(0xBCD6F5u), RGB(0x50647Bu)};
    return colors;
}

const ZezizIdu::Colors& ZezizIdu::Colors::darkHighContrast() {
    static const Colors colors{RGB(0x060D18u), RGB(0x1D3048u), RGB(0xFFFFFFu), RGB(0xD7E2F0u),
                               RGB(0xA9D0FFu), RGB(0x3A5F8Fu), RGB(0x8FA3BDu)};
    return colors;
}

const ZezizIdu::Colors& ZezizIdu::Colors::colors(bool dark, bool increasedContrast) {
    if (dark) {
        return increasedContrast ? darkHighContrast() : ZezizIdu::Colors::dark();
    }
    return increasedContrast ? lightHighContrast() : ZezizIdu::Colors::light();
}

RGB ZezizIdu::Colors::onAccent() const {
    const RGB white(0xFFFFFFu);
    // White unless it falls under 4.5 against the accent, and canvas in that case.
    return RGB::contrast(white, accent) >= 4.5 ? white : canvas;
}

std::vector<ContrastPair> ZezizIdu::Colors::contrastPairs() const {
    // Ink needs 7.0 on surface and canvas but only 4.5 on selection; the accent drawn as an icon
    // on selection needs only 3.0.
    return {
        {"ink/surface", ink, surface, 7.0},
        {"ink/canvas", ink, canvas, 7.0},
        {"ink/selection", ink, selection, 4.5},
        {"secondary/surface", secondary, surface, 4.5},
        {"secondary/canvas", secondary, canvas, 4.5},
        {"accent/surface", accent, surface, 4.5},
        {"secondary/selection", secondary, selection, 4.5},
        {"accentIcon/selection", accent, selection, 3.0},
        {"accent/canvas", accent, canvas, 4.5},
        {"onAccent/accent", onAccent(), accent, 4.5},
    };
}

std::vector<ContrastPair> ZezizIdu::Colors::borderPairs(bool increasedContrast) const {
    // Lines need 1.4 normally, raised to 3.0 under increased contrast.
    const double minimum = increasedContrast ? 3.0 : 1.4;
    return {{"line/surface", line, surface, minimum}, {"line/canvas", line, canvas, minimum}};
}

double ZezizIdu::Bezier::value(double t) const {
    // Out-of-range times are clamped, so any t at or below 0 returns 0.
    const double x = t > 1 ? 1.0 : (t > 0 ? t : 0.0);
    const auto at = [](double s, double c1, double c2) {
        const double r = 1 - s;
        return s * s * s + c1 * 3 * s * r * r + c2 * 3 * s * s * r;
    };
    // Bisects the parameter s, starting from s equal to x, until the curve's x is within 1e-6 of
    // the input or 40 steps pass; this needs x to rise with s, as it does when x1 and x2 lie in
    // 0…1.
    double lo = 0;
    double hi = 1;
    double s = x;
    for (int step = 0; step < 40; ++step) {
        const double current = at(s, x1, x2);
        if (std::abs(current - x) < 1e-6) {
            break;
        }
        if (current < x) {
            lo = s;
        } else {
            hi = s;
        }
        s = (lo + hi) / 2;
    }
    // With the default points, y equals x at every s, so the output is t itself.
    return at(s, y1, y2);
}

CurveMoves ZezizIdu::Welcome::stepChange(bool reduceMotion) {
    return Motion::curve(Motion::Kind::reveal, reduceMotion);
}

CurveMoves ZezizIdu::Motion::curve(Kind kind, bool reduceMotion) {
    // Reduce Motion overrides the kind: every change becomes a short ease-out fade that moves
    // nothing.
    if (reduceMotion) {
        return {Curve::easeOut(reducedFade), false};
    }
    switch (kind) {
        case Kind::reveal:
            return {Curve::easeOut(reveal), true};
        case Kind::hover:
            return {Curve::easeOut(hover), false};
        case Kind::reorder:
            // Only reorder eases in and out; hover alone never moves elements.
            return {Curve::easeInOut(reorder), true};
    }
    return {Curve::easeOut(reducedFade), false};
}

}  // namespace vz::DesignTokens
