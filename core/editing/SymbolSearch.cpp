/*
 * Supplies the data for choosing a symbol: a fixed list of common symbol names, readable words for
 * a name, and a search that filters any list of names by query words. The common list is the
 * natural input for results, and words gives the text shown beside each name. words uses a table
 * for the common names and a generic rule for any other name.
 */
#include "core/editing/SymbolSearch.hpp"

#include <algorithm>
#include <map>

#include "core/base/Text.hpp"

namespace vz {

// The list is built once on the first call and returned by reference, so every caller shares one
// vector. Its order is the order that results keeps.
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

std::string SymbolSearch::words(std::string_view name) {
    // clang-format off
    static const std::map<std::string_view, std::string_view> table = {
        {"alarm", "Alarm clock"},           {"app", "App"},
        {"applescript", "Script"},          {"archivebox", "Archive"},
        {"arrow.clockwise", "Reload"},      {"arrow.uturn.backward", "Undo"},
        {"backward", "Rewind"},             {"bell", "Bell"},
        {"bold", "Bold"},                   {"bolt", "Lightning bolt"},
        {"bookmark", "Bookmark"},           {"bubble.left", "Speech bubble"},
        {"calendar", "Calendar"},           {"camera", "Camera"},
        {"cart", "Shopping cart"},          {"chart.bar", "Bar chart"},
        {"checkmark", "Check mark"},        {"clock", "Clock"},
        {"command", "Run"},                 {"creditcard", "Wallet"},
        {"display", "Display"},             {"doc", "New document"},
        {"doc.on.doc", "Copy"},             {"doc.text", "Text document"},
        {"envelope", "Envelope"},           {"eye", "Eye"},
        {"eye.slash", "Hidden"},            {"flag", "Flag"},
        {"folder", "Folder"},               {"folder.badge.plus", "New folder"},
        {"forward", "Fast forward"},        {"gearshape", "Gear"},
        {"globe", "Globe"},                 {"hammer", "Hammer"},
        {"heart", "Heart"},                 {"highlighter", "Highlighter"},
        {"house", "Home"},                  {"iphone", "Mobile phone"},
        {"italic", "Italic"},               {"key", "Key"},
        {"keyboard", "Keyboard"},           {"laptopcomputer", "Laptop"},
        {"lightbulb", "Light bulb"},        {"link", "Link"},
        {"list.bullet", "Bulleted list"},   {"location", "Location pin"},
        {"lock", "Lock"},                   {"macwindow", "Window"},
        {"magnifyingglass", "Magnifying glass"}, {"map", "Map"},
        {"mic", "Microphone"},              {"minus", "Minus"},
        {"moon", "Moon"},                   {"music.note", "Music"},
        {"network", "Network"},             {"paintbrush", "Paintbrush"},
        {"paperplane", "Paper plane"},      {"pause", "Pause"},
        {"pencil", "Pencil"},               {"person", "Person"},
        {"person.2", "People"},             {"phone", "Phone"},
        {"photo", "Photo"},                 {"pin", "Pin"},
        {"play", "Play"},                   {"plus", "Plus"},
        {"printer", "Printer"},             {"rectangle.split.3x1", "Columns"},
        {"scissors", "Scissors"},           {"sidebar.left", "Sidebar"},
        {"slider.horizontal.3", "Sliders"}, {"speaker.wave.2", "Speaker"},
        {"square.and.arrow.down", "Save"},  {"square.and.arrow.up", "Share"},
        {"square.grid.2x2", "Grid"},        {"square.stack.3d.up", "Layers"},
        {"star", "Star"},                   {"sun.max", "Sun"},
        {"tag", "Tag"},                     {"terminal", "Terminal"},
        {"textformat", "Text format"},      {"timer", "Stopwatch"},
        {"trash", "Trash"},                 {"tray", "Inbox"},
        {"video", "Video camera"},          {"wifi", "Wireless"},
        {"wrench.and.screwdriver", "Tools"}, {"xmark", "Cross"},
    };
    // clang-format on
    if (const auto found = table.find(name); found != table.end()) {
        // A name in the table gets its fixed words; names outside it fall through to the generic
        // rule below.
        return std::string(found->second);
    }
    std::string out;
    // Dots become spaces, the result is trimmed, and an ASCII lowercase first letter is raised.
    // For example, "cloud.rain" becomes "Cloud rain", and ".doc" becomes "Doc".
    for (const char c : name) {
        out += c == '.' ? ' ' : c;
    }
    out = Text::trimmingWhitespace(out);
    // Only 'a' to 'z' is raised; digits and non-ASCII first bytes stay as they are.
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') {
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    }
    return out;
}

// Splits the lowercased query at spaces and dots, so runs of separators give no empty words. It
// then keeps names, in input order, whose lowercased form contains every word, up to limit. For
// example, "Arrow.UP" gives [arrow, up], which matches "square.and.arrow.up" but not
// "arrow.clockwise".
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
        // The limit is checked before each name, so a limit of 0 returns nothing.
        if (out.size() >= limit) {
            break;
        }
        // A query that is empty or only separators returns the first limit names unfiltered.
        if (words.empty()) {
            out.push_back(name);
            continue;
        }
        const std::string lowered = Text::lowercased(name);
        // Words match as substrings, not whole words, so "key" finds both "key" and "keyboard".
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
