#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vz {

class KeyboardLayout;

// The text shown for a key code: named keys by name, other keys by what the keyboard layout
// types, the fixed ANSI positions when the layout gives nothing usable.
struct KeyLabels {
    // The named-keys table, then the ANSI table, then "Key <code>".
    static std::string fallback(std::uint32_t keyCode);
    // A named key by its name; otherwise the layout's text in upper case when it is one Latin
    // character, then the ASCII-capable layout's, then the fallback.
    static std::string label(std::uint32_t keyCode, const std::optional<std::string>& layoutText,
                             const std::optional<std::string>& asciiLayoutText);
    // The same with the texts read from the keyboard's current layouts.
    static std::string label(std::uint32_t keyCode, const KeyboardLayout& layout);

    static std::optional<std::string> namedKey(std::uint32_t keyCode);
    static std::optional<std::string> ansiKey(std::uint32_t keyCode);
};

}  // namespace vz
