#pragma once

// A drawing that passes every bound of a drawing counted once, and draws for minutes: its own
// font's one glyph of much path data (lines across the whole box, or curves), which every
// character of its text draws again, one over another. Shared by the picture tests and the icon
// folders' benchmark.

#include <cstddef>
#include <string>

namespace vz::testing {

// The glyph of about `pathData` characters of path data, drawn by `characters` characters of
// text stroked three wide, with `dash` as its dash pattern (empty: none).
inline std::string glyphDrawing(std::size_t pathData, int characters, const std::string& dash,
                                bool curves = false) {
    std::string d = "M0 0";
    for (int i = 0; d.size() < pathData; ++i) {
        d += curves ? " Q" + std::to_string(i * 37 % 1000) + ' ' + std::to_string(i * 91 % 1000) +
                          ' ' + std::to_string(i * 53 % 1000) + ' ' + std::to_string(i * 17 % 1000)
                    : " L" + std::to_string(i * 37 % 1000) + ' ' + std::to_string(i * 91 % 1000);
    }
    return "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48' viewBox='0 0 48 48'>"
           "<defs><font id='own' horiz-adv-x='0'><font-face font-family='Own' "
           "units-per-em='1000'/><glyph unicode='W' horiz-adv-x='0' d='" +
           d +
           "Z'/></font></defs><text x='0' y='48' font-family='Own' font-size='48' fill='none' "
           "stroke='black' stroke-width='3'" +
           (dash.empty() ? std::string() : " stroke-dasharray='" + dash + "'") + ">" +
           std::string(static_cast<std::size_t>(characters), 'W') + "</text></svg>";
}

}  // namespace vz::testing
