/*
 * Derives a button's short label and its symbol name from a menu title. Both first cut an overlong
 * title to the byte length a menu title can reach. label then drops a trailing ellipsis and, when
 * too many characters remain, shortens at word boundaries without ending on a small connecting
 * word. symbol matches the title's lowercased words against an ordered table where the first hit
 * wins, else it gives a fallback symbol.
 */
#include "core/configuration/ButtonFace.hpp"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

constexpr std::string_view showPrefix = "Show ";
constexpr std::size_t shortestWordLabel = 4;

// A title handed in from anywhere is read only as far as a menu title can reach, so that its face
// costs no more than a real title's; neither its label nor its symbol can change past that.
std::string_view readable(std::string_view title) {
    if (title.size() <= longestTitleBytes) {
        return title;
    }
    std::size_t end = longestTitleBytes;
    // Bytes of the form 10xxxxxx continue a UTF-8 character; backing up past them lands the cut on
    // a lead byte, so a character straddling the limit is left out whole instead of split.
    while (end > 0 && (static_cast<unsigned char>(title[end]) & 0xC0) == 0x80) {
        --end;  // not inside a character
    }
    return title.substr(0, end);
}

// Words that never end a shortened label.
const std::unordered_set<std::string>& stopWords() {
    // These are compared against lowercased words, so "The" and "FOR" count as well.
    static const std::unordered_set<std::string> words = {
        "a",  "an", "and", "as", "at",  "by", "for",  "from",
        "in", "of", "on",  "or", "the", "to", "with",
    };
    return words;
}

}  // namespace

// Title words and phrases (those holding a space) with their symbols, searched in order.
const std::vector<std::pair<std::string, std::string>>& ButtonFace::symbolTable() {
    // Order matters because the first hit wins: for "Show Sidebar" the "sidebar" entry comes
    // before "show", giving sidebar.left rather than eye.
    static const std::vector<std::pair<std::string, std::string>> table = {
        {"quick look", "eye"},
        {"plain text", "textformat"},
        {"rich text", "textformat"},
        {"full screen", "arrow.up.left.and.arrow.down.right"},
        {"web inspector", "hammer"},
        {"path bar", "point.topleft.down.to.point.bottomright.curvepath"},
        {"reader", "doc.plaintext"},
        {"sidebar", "sidebar.left"},
        {"share", "square.and.arrow.up"},
        {"info", "info.circle"},
        {"compress", "archivebox"},
        {"folder", "folder"},
        {"find", "magnifyingglass"},
        {"search", "magnifyingglass"},
        {"print", "printer"},
        {"reload", "arrow.clockwise"},
        {"refresh", "arrow.clockwise"},
        {"back", "chevron.left"},
        {"forward", "chevron.right"},
        {"bookmark", "bookmark"},
        {"bookmarks", "book"},
        {"download", "arrow.down.circle"},
        {"downloads", "arrow.down.circle"},
        {"duplicate", "plus.square.on.square"},
        {"pin", "pin"},
        {"translate", "translate"},
        {"zoom", "plus.magnifyingglass"},
        {"toolbar", "menubar.rectangle"},
        {"tab", "square.on.square"},
        {"tabs", "square.grid.2x2"},
        {"window", "macwindow"},
        {"export", "square.and.arrow.up"},
        {"import", "square.and.arrow.down"},
        {"save", "square.and.arrow.down"},
        {"copy", "doc.on.doc"},
        {"paste", "doc.on.clipboard"},
        {"spelling", "textformat.abc"},
        {"speech", "speaker.wave.2"},
        {"speaking", "speaker.wave.2"},
        {"emoji", "face.smiling"},
        {"font", "textformat"},
        {"bold", "bold"},
        {"italic", "italic"},
        {"underline", "underline"},
        {"tag", "tag"},
        {"tags", "tag"},
        {"alias", "arrowshape.turn.up.right"},
        {"eject", "eject"},
        {"connect", "network"},
        {"server", "server.rack"},
        {"airdrop", "dot.radiowaves.left.and.right"},
        {"home", "house"},
        {"desktop", "menubar.dock.rectangle"},
        {"documents", "doc"},
        {"applications", "square.grid.3x3"},
        {"utilities", "wrench.and.screwdriver"},
        {"icloud", "icloud"},
        {"icons", "square.grid.2x2"},
        {"list", "list.bullet"},
        {"columns", "rectangle.split.3x1"},
        {"gallery", "photo.on.rectangle"},
        {"sort", "arrow.up.arrow.down"},
        {"preview", "eye"},
        {"status", "info.square"},
        {"history", "clock"},
        {"open", "arrow.up.forward.square"},
        {"new", "plus"},
        {"show", "eye"},
        {"hide", "eye.slash"},
        {"go", "arrow.right.circle"},
        {"mail", "envelope"},
        {"note", "note.text"},
        {"rename", "pencil"},
        {"edit", "pencil"},
    };
    return table;
}

namespace {

std::string joined(const std::vector<std::string_view>& words) {
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            out += ' ';
        }
        out += words[i];
    }
    return out;
}

std::string shortened(const std::string& text, std::size_t max) {
    std::size_t length = Text::characterCount(text);
    // showPrefix is ASCII, so its byte size equals its character count; with max 10, "Show
    // Sidebar" (12 characters) becomes "Sidebar".
    if (text.starts_with(showPrefix) && length - showPrefix.size() <= max) {
        return text.substr(showPrefix.size());
    }
    std::vector<std::string_view> words;
    std::string_view rest = text;
    // Splits on single spaces only; runs of spaces produce empty words, which are skipped.
    while (!rest.empty()) {
        auto space = rest.find(' ');
        auto word = rest.substr(0, space);
        if (!word.empty()) {
            words.push_back(word);
        }
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    std::vector<std::string_view> kept;
    std::size_t keptLength = 0;
    for (auto word : words) {
        // Words are kept while they fit with one space between them; with max 12 on "Export as
        // PDF", Export reaches 6 and as reaches 9, but PDF would make 13, so the loop stops.
        std::size_t next = keptLength + (kept.empty() ? 0 : 1) + Text::characterCount(word);
        if (next > max) {
            break;
        }
        kept.push_back(word);
        keptLength = next;
    }
    const auto& stops = stopWords();
    // Trailing stop words are dropped, so "Export as" becomes "Export".
    while (!kept.empty() && stops.contains(Text::lowercased(kept.back()))) {
        kept.pop_back();
    }
    std::string label = joined(kept);
    // When fewer than four characters remain, the label is max - 1 characters of the text plus
    // Text::ellipsis: "Go to the Enclosing Folder" with max 10 keeps "Go to the", is cut back to
    // "Go", and so yields "Go to the" with the ellipsis.
    if (Text::characterCount(label) < shortestWordLabel) {
        return Text::trimmingWhitespace(Text::graphemePrefix(text, max - 1)) +
               std::string(Text::ellipsis);
    }
    return label;
}

}  // namespace

std::string ButtonFace::label(std::string_view title, std::size_t max) {
    // A max of 0 or 1 turns off both the byte cut and the shortening, so the title comes back
    // whole apart from its trailing ellipsis.
    std::string text = withoutTrailingEllipsis(max > 1 ? readable(title) : title);
    // A text of at most max characters is returned as it stands.
    if (max > 1 && Text::characterCount(text) > max) {
        return shortened(text, max);
    }
    return text;
}

std::string ButtonFace::symbol(std::string_view title) {
    auto words = lowercasedWords(readable(title));
    // Spaces on both sides let a phrase match only whole words: " full screen " is found in "
    // enter full screen " but not in " fullscreen ".
    std::string padded = " ";
    for (const auto& word : words) {
        padded += word;
        padded += ' ';
    }
    for (const auto& [key, symbol] : symbolTable()) {
        // Single-word keys compare whole words, so "tab" does not hit "table" and "bookmarks" does
        // not hit the "bookmark" entry.
        bool hit = key.find(' ') != std::string::npos
                       ? padded.find(" " + key + " ") != std::string::npos
                       : std::find(words.begin(), words.end(), key) != words.end();
        if (hit) {
            return symbol;
        }
    }
    // No entry matched any word or phrase of the title.
    return std::string(fallbackSymbol);
}

}  // namespace vz
