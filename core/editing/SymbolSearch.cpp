#include "core/editing/SymbolSearch.hpp"

#include <algorithm>

#include "core/base/Text.hpp"

namespace vz {

const std::vector<std::string>& SymbolSearch::common() {
    static const std::vector<std::string> names = {
        "bolt",
        "star",
        "heart",
        "link",
        "globe",
        "envelope",
        "paperplane",
        "terminal",
        "applescript",
        "keyboard",
        "command",
        "square.stack.3d.up",
        "doc",
        "doc.text",
        "doc.on.doc",
        "folder",
        "folder.badge.plus",
        "tray",
        "archivebox",
        "trash",
        "calendar",
        "clock",
        "timer",
        "alarm",
        "bell",
        "camera",
        "photo",
        "video",
        "mic",
        "music.note",
        "play",
        "pause",
        "forward",
        "backward",
        "speaker.wave.2",
        "moon",
        "sun.max",
        "lightbulb",
        "hammer",
        "wrench.and.screwdriver",
        "gearshape",
        "slider.horizontal.3",
        "magnifyingglass",
        "plus",
        "minus",
        "xmark",
        "checkmark",
        "arrow.clockwise",
        "arrow.uturn.backward",
        "square.and.arrow.up",
        "square.and.arrow.down",
        "printer",
        "scissors",
        "pencil",
        "highlighter",
        "paintbrush",
        "eye",
        "eye.slash",
        "lock",
        "key",
        "person",
        "person.2",
        "bubble.left",
        "phone",
        "map",
        "location",
        "bookmark",
        "tag",
        "flag",
        "pin",
        "sidebar.left",
        "rectangle.split.3x1",
        "list.bullet",
        "square.grid.2x2",
        "textformat",
        "bold",
        "italic",
        "chart.bar",
        "cart",
        "creditcard",
        "house",
        "app",
        "macwindow",
        "display",
        "laptopcomputer",
        "iphone",
        "wifi",
        "network",
    };
    return names;
}

std::vector<std::string> SymbolSearch::results(std::string_view query,
                                               const std::vector<std::string>& names,
                                               std::size_t limit) {
    std::vector<std::string> words;
    std::string word;
    for (char c : Text::lowercased(query)) {
        if (c == ' ' || c == '.') {
            if (!word.empty()) {
                words.push_back(std::move(word));
                word.clear();
            }
        } else {
            word += c;
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }

    std::vector<std::string> out;
    for (const auto& name : names) {
        if (out.size() >= limit) {
            break;
        }
        if (words.empty()) {
            out.push_back(name);
            continue;
        }
        const std::string lowered = Text::lowercased(name);
        const bool matches = std::all_of(words.begin(), words.end(), [&](const std::string& w) {
            return lowered.find(w) != std::string::npos;
        });
        if (matches) {
            out.push_back(name);
        }
    }
    return out;
}

}  // namespace vz
