/*
 * Turns menu titles into the forms that comparisons and screening use: the title trimmed and
 * stripped of a trailing ellipsis, a lower-cased normal form built on it, and a list of
 * lower-cased words. The words feed the English destructive-command test, which checks whole words
 * against the picker's destructive verbs and runs of words against its destructive phrases.
 * isReadablePath checks a stored path against the title byte limit.
 */
#include "core/accessibility/MenuTitle.hpp"

#include <algorithm>

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

// ASCII text is lower-cased in place, changing only A to Z ("Save-As" becomes "save-as"); any
// other text goes whole to Text::lowercased.
std::string lowercasedText(std::string text) {
    if (!Text::isAscii(text)) {
        return Text::lowercased(text);
    }
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// Judges a grapheme cluster by its first code point alone, so a letter and its combining marks
// make one word character.
bool startsWordCharacter(std::string_view grapheme) {
    const char32_t first = Text::firstCodePoint(grapheme);
    return Text::isLetter(first) || Text::isNumber(first);
}

}  // namespace

// The "…" test runs before the "..." test, so "Export...…" loses both, and a title that is only
// "…" becomes empty.
std::string withoutTrailingEllipsis(std::string_view title) {
    std::string text = Text::trimmingWhitespaceAndNewlines(title);
    if (text.ends_with(Text::ellipsis)) {
        text = Text::trimmingWhitespace(
            std::string_view(text).substr(0, text.size() - Text::ellipsis.size()));
    }
    if (text.ends_with(Text::threeDots)) {
        text = Text::trimmingWhitespace(
            std::string_view(text).substr(0, text.size() - Text::threeDots.size()));
    }
    return text;
}

std::string normalizedTitle(std::string_view title) {
    return lowercasedText(withoutTrailingEllipsis(title));
}

// "Re-open Tab 2" gives {"re", "open", "tab", "2"}; ASCII text is split byte by byte, other text
// by grapheme clusters.
std::vector<std::string> lowercasedWords(std::string_view text) {
    std::string lower = lowercasedText(std::string(text));
    std::vector<std::string> words;
    std::string word;
    auto finishWord = [&] {
        if (!word.empty()) {
            words.push_back(std::move(word));
            word.clear();
        }
    };
    if (Text::isAscii(lower)) {
        for (char c : lower) {
            if (Text::isAsciiLetterOrDigit(c)) {
                word += c;
            } else {
                finishWord();
            }
        }
    } else {
        // A character is a grapheme cluster; its first scalar says whether it is a letter or a
        // number, so that marks stay with the letter they belong to (Thai vowels, accents).
        std::size_t start = 0;
        for (std::size_t end : Text::graphemeEnds(lower)) {
            const std::string_view character = std::string_view(lower).substr(start, end - start);
            if (startsWordCharacter(character)) {
                word += character;
            } else {
                finishWord();
            }
            start = end;
        }
    }
    // Flushes a word that runs to the end of the text.
    finishWord();
    return words;
}

bool hasRiskyWord(std::string_view text) {
    return hasRiskyWords(lowercasedWords(text));
}

bool hasRiskyWords(const std::vector<std::string>& words) {
    const auto& verbs = MenuPicker::destructiveVerbs();
    // Verbs match whole words only, so a verb inside a longer word does not count.
    for (const auto& word : words) {
        if (verbs.contains(word)) {
            return true;
        }
    }
    // A phrase is a contiguous run of words found with std::search; a phrase longer than the text
    // cannot match and is skipped.
    for (const auto& phrase : MenuPicker::destructivePhrases()) {
        if (phrase.size() > words.size()) {
            continue;
        }
        auto found = std::search(words.begin(), words.end(), phrase.begin(), phrase.end());
        if (found != words.end()) {
            return true;
        }
    }
    return false;
}

// Counts bytes, not characters; an empty path passes.
bool isReadablePath(const std::vector<std::string>& path) {
    return std::all_of(path.begin(), path.end(),
                       [](const std::string& title) { return title.size() <= longestTitleBytes; });
}

}  // namespace vz
