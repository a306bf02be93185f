/*
 * Turns the wordmark's stroke strings into move and curve elements and maps view-box points onto a
 * canvas. `path` splits a stroke with `tokens` and then pulls points one at a time with
 * `nextPoint`, which also carries the current command letter from call to call; a move uses one
 * point and a curve three. `base` and `slanted` take points from view-box units to canvas units,
 * and `fitted` gives the largest size that keeps the view box's shape.
 */
#include "core/settings/VuviduzoWordmark.hpp"

#include <charconv>
#include <cmath>

#include "core/base/Text.hpp"

namespace vz {

namespace {

// The value of a number token; 0 for anything that is not a finite decimal number.
double number(const std::vector<std::string>& tokens, std::size_t index) {
    // Reading past the end gives 0, so a stroke that is cut short still yields a point instead of
    // failing.
    if (index >= tokens.size()) {
        return 0;
    }
    std::string_view text = tokens[index];
    // std::from_chars does not take a leading '+', so it is dropped first; a lone "+" becomes
    // empty and reads as 0.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A token with trailing text such as "12px", or one that overflows, also gives 0 rather than a
    // partial value.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

}  // namespace

const std::vector<std::string>& VuviduzoWordmark::strokes() {
    // The V on the key cap; "uvi"; "duzo"; the i's dot.
    static const std::vector<std::string> list = {
        "M72 96 C82 130, 96 172, 110 194 C124 172, 138 130, 148 96",
        "M196 156 C194 208, 200 228, 219 228 C238 228, 238 196, 238 156 C238 208, 238 224, 251 226 "
        "C259 220, 257.3 174, 263.3 156 C270.3 186, 280.3 198, 286.3 228 C292.3 198, 303.3 186, "
        "305.3 156 C308.3 168, 314.3 170, 322.3 164 C327.3 160, 332.6 154, 336.6 156 C335.6 212, "
        "334.6 224, 349.6 226",
        "M400.9 170 C388.9 154, 361.9 156, 359.9 206 C357.9 224, 394.9 234, 400.9 194 C402.9 156, "
        "403.9 116, 405.9 64 C405.9 156, 402.9 204, 405.9 224 C407.9 228, 413.9 228, 418.9 224 "
        "C426.9 218, 422.2 174, 428.2 156 C426.2 208, 432.2 228, 451.2 228 C470.2 228, 470.2 196, "
        "470.2 156 C470.2 208, 470.2 224, 483.2 226 C489.2 220, 491.5 168, 493.5 160 C508.9 152, "
        "524.3 162, 537.5 156 C524.3 188, 506.7 188, 495.5 226 C508.9 218, 524.3 234, 543.5 224 "
        "C549.5 204, 577.6 158, 595.2 156 C573.2 156, 568.8 192, 570.8 214 C572.8 230, 608.4 232, "
        "612.8 204 C616.8 174, 606.2 156, 595.2 156 C611.2 158, 629.2 164, 651.2 154",
        "M341.6 126 C343.6 124, 345.6 124, 347.6 126",
    };
    return list;
}

std::vector<std::string> VuviduzoWordmark::tokens(std::string_view stroke) {
    std::vector<std::string> out;
    std::string piece;
    for (const char c : stroke) {
        // A run of separators makes no empty tokens: "10, 20" gives "10" and "20".
        if (c == ' ' || c == ',') {
            if (!piece.empty()) {
                out.push_back(std::move(piece));
                piece.clear();
            }
        } else {
            piece.push_back(c);
        }
    }
    // The last token has no separator after it, so it is flushed here.
    if (!piece.empty()) {
        out.push_back(std::move(piece));
    }
    return out;
}

Point VuviduzoWordmark::nextPoint(const std::vector<std::string>& tokens, std::size_t& index,
                                  char32_t& command) {
    if (index < tokens.size()) {
        const std::string& token = tokens[index];
        const char32_t first = Text::firstCodePoint(token);
        if (Text::isLetter(first)) {
            command = first;
            const std::size_t letterLength = Text::fromCodePoint(first).size();
            // The letter's length is in UTF-8 bytes, so the number is cut from just behind the
            // letter whatever its width.
            if (token.size() > letterLength) {
                // The letter and the x number in one token ("M10").
                std::vector<std::string> rest = {token.substr(letterLength)};
                const double x = number(rest, 0);
                const double y = number(tokens, index + 1);
                index += 2;
                return {x, y};
            }
            // A bare letter only sets the command; the point is then read from the two tokens
            // after it, below.
            ++index;
        }
    }
    const double x = number(tokens, index);
    const double y = number(tokens, index + 1);
    index += 2;
    return {x, y};
}

std::vector<VuviduzoWordmark::Element> VuviduzoWordmark::path(std::string_view stroke) {
    const auto list = tokens(stroke);
    std::vector<Element> elements;
    char32_t command = U'M';
    std::size_t index = 0;
    while (index < list.size()) {
        const Point p1 = nextPoint(list, index, command);
        // The command stays "M" until another letter appears, so every later pair of numbers also
        // becomes a move.
        if (command == U'M') {
            elements.push_back(Element{Element::Kind::move, p1, {}, {}});
            continue;
        }
        // Example: the tokens "M72", "96", "C82", "130", "96", "172", "110", "194" give a move to
        // (72, 96) and then a curve to (110, 194) with controls (82, 130) and (96, 172); the
        // curve's first point is read from the token that carries its letter.
        const Point p2 = nextPoint(list, index, command);
        const Point p3 = nextPoint(list, index, command);
        elements.push_back(Element{Element::Kind::curve, p3, p1, p2});
    }
    return elements;
}

Point VuviduzoWordmark::base(Point p, double s) {
    return {(p.x - viewBox.x) * s, (p.y - viewBox.y) * s};
}

Point VuviduzoWordmark::slanted(Point p, double s) {
    // Smaller y means higher, so higher points shift further right. Example: (72, 96) at scale 1
    // becomes x 72 + 22 − 11.79 − 20 = 62.21, y 96 − 30 = 66.
    return base({p.x + slantShift - slant * p.y, p.y}, s);
}

Size VuviduzoWordmark::fitted(Size available) {
    // A side that is zero or negative leaves no room for the shape, so the result is empty.
    if (available.width <= 0 || available.height <= 0) {
        return {0, 0};
    }
    // Example: 540 × 100 is wider than 740:270, so the height binds and the result is about 274.07
    // × 100.
    if (available.width / available.height > aspectRatio) {
        return {available.height * aspectRatio, available.height};
    }
    return {available.width, available.width / aspectRatio};
}

}  // namespace vz
