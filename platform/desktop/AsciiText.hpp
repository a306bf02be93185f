#pragma once

#include <string>
#include <string_view>

namespace vz {

// A text with its ASCII capitals lower-cased and every other byte kept: the desktop's names and
// keys (bus names, desktop entry ids, key names, theme names) compare without case in ASCII only.
inline std::string asciiLowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace vz
