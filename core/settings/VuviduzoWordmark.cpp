#include "core/settings/VuviduzoWordmark.hpp"

#include <charconv>
#include <cmath>

#include "core/base/Text.hpp"

namespace vz {

namespace {

// The value of a number token; 0 for anything that is not a finite decimal number.
double number(const std::vector<std::string>& tokens, std::size_t index) {
    if (index >= tokens.size()) {
        return 0;
    }
    std::string_view text = tokens[index];
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

}  // namespace

const std::array<VuviduzoWordmark::Line, 4>& VuviduzoWordmark::glyphLines() {
    static const std::array<Line, 4> lines = {
        Line{{-6.8, -13.4}, {-6.8, 13.4}},
        Line{{6.8, -13.4}, {6.8, 13.4}},
        Line{{-13.4, -6.8}, {13.4, -6.8}},
        Line{{-13.4, 6.8}, {13.4, 6.8}},
    };
    return lines;
}

const std::array<Rect, 4>& VuviduzoWordmark::glyphCircles() {
    static const std::array<Rect, 4> circles = {
        Rect{-20, -20, 13.2, 13.2},
        Rect{-20, 6.8, 13.2, 13.2},
        Rect{6.8, -20, 13.2, 13.2},
        Rect{6.8, 6.8, 13.2, 13.2},
    };
    return circles;
}

const std::vector<std::string>& VuviduzoWordmark::strokes() {
    // The v on the key cap; "uvi"; "duzo"; the i's dot.
    static const std::vector<std::string> list = {
        "M70 100 C80 132, 96 172, 110 192 C124 172, 138 132, 150 100",
        "M202 140 C200 190, 206 228, 228 228 C248 228, 254 196, 254 140 C254 190, 254 224, 270 226 "
        "C280 222, 282 150, 288 140 C294 165, 306 205, 314 228 C322 205, 334 165, 340 140 C344 "
        "150, 352 152, 362 146 C372 142, 384 138, 392 140 C391 190, 390 222, 406 226",
        "M464 150 C454 136, 422 138, 420 186 C418 226, 458 232, 466 196 C468 150, 470 90, 472 60 "
        "C472 120, 468 200, 472 222 C474 228, 482 228, 490 224 C496 220, 498 156, 502 140 C500 "
        "190, 506 228, 528 228 C548 228, 554 196, 554 140 C554 190, 554 224, 570 226 C576 222, 580 "
        "150, 584 144 C600 138, 618 146, 632 140 C620 170, 598 200, 588 226 C604 220, 620 232, 636 "
        "224 C640 214, 662 140, 678 140 C656 140, 648 170, 650 196 C652 228, 690 232, 700 200 C708 "
        "172, 698 140, 678 140 C688 142, 698 146, 710 142",
        "M394 108 C396 106, 398 106, 400 108",
    };
    return list;
}

std::vector<std::string> VuviduzoWordmark::tokens(std::string_view stroke) {
    std::vector<std::string> out;
    std::string piece;
    for (const char c : stroke) {
        if (c == ' ' || c == ',') {
            if (!piece.empty()) {
                out.push_back(std::move(piece));
                piece.clear();
            }
        } else {
            piece.push_back(c);
        }
    }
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
            if (token.size() > letterLength) {
                // The letter and the x number in one token ("M10").
                std::vector<std::string> rest = {token.substr(letterLength)};
                const double x = number(rest, 0);
                const double y = number(tokens, index + 1);
                index += 2;
                return {x, y};
            }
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
        if (command == U'M') {
            elements.push_back(Element{Element::Kind::move, p1, {}, {}});
            continue;
        }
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
    return base({p.x + slantShift - slant * p.y, p.y}, s);
}

Size VuviduzoWordmark::fitted(Size available) {
    if (available.width <= 0 || available.height <= 0) {
        return {0, 0};
    }
    if (available.width / available.height > aspectRatio) {
        return {available.height * aspectRatio, available.height};
    }
    return {available.width, available.width / aspectRatio};
}

}  // namespace vz
