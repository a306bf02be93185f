#include "core/accessibility/MenuTitle.hpp"

#include <algorithm>

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

constexpr std::string_view ellipsis = "…";
constexpr std::string_view threeDots = "...";

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t';
}
bool isAsciiSpaceOrNewline(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool isAsciiLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The scalar that starts the text, and the one that ends it.
char32_t firstScalar(std::string_view text) {
    std::size_t length = 1;
    while (length < text.size() && length < 4 && isContinuationByte(text[length])) {
        ++length;
    }
    return Text::codePoints(text.substr(0, length)).front();
}

char32_t lastScalar(std::string_view text) {
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && isContinuationByte(text[start])) {
        --start;
    }
    return Text::codePoints(text.substr(start)).back();
}

// Trims ASCII white space byte by byte and hands the rest to the Unicode trimming only when an
// end is a white-space scalar outside ASCII, so that most titles never leave this function.
template <class AsciiTest, class UnicodeTest, class UnicodeTrim>
std::string trimmed(std::string_view text, AsciiTest isAsciiTrimmed, UnicodeTest isTrimmed,
                    UnicodeTrim unicodeTrim) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isAsciiTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && isAsciiTrimmed(text[end - 1])) {
        --end;
    }
    std::string_view rest = text.substr(begin, end - begin);
    if (!rest.empty() &&
        ((static_cast<unsigned char>(rest.front()) >= 0x80 && isTrimmed(firstScalar(rest))) ||
         (static_cast<unsigned char>(rest.back()) >= 0x80 && isTrimmed(lastScalar(rest))))) {
        return unicodeTrim(rest);
    }
    return std::string(rest);
}

std::string trimmedWhitespaceAndNewlines(std::string_view text) {
    return trimmed(text, isAsciiSpaceOrNewline, Text::isWhitespaceOrNewline,
                   Text::trimmingWhitespaceAndNewlines);
}

std::string trimmedWhitespace(std::string_view text) {
    return trimmed(text, isAsciiSpace, Text::isHorizontalWhitespace, Text::trimmingWhitespace);
}

std::string lowercasedText(std::string text) {
    if (!isAscii(text)) {
        return Text::lowercased(text);
    }
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

bool startsWordCharacter(std::string_view grapheme) {
    auto scalars = Text::codePoints(grapheme.substr(0, std::min<std::size_t>(grapheme.size(), 4)));
    return !scalars.empty() && (Text::isLetter(scalars.front()) || Text::isNumber(scalars.front()));
}

}  // namespace

std::string normalizedTitle(std::string_view title) {
    std::string text = trimmedWhitespaceAndNewlines(title);
    if (text.ends_with(ellipsis)) {
        text = trimmedWhitespace(std::string_view(text).substr(0, text.size() - ellipsis.size()));
    }
    if (text.ends_with(threeDots)) {
        text = trimmedWhitespace(std::string_view(text).substr(0, text.size() - threeDots.size()));
    }
    return lowercasedText(std::move(text));
}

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
    if (isAscii(lower)) {
        for (char c : lower) {
            if (isAsciiLetterOrDigit(c)) {
                word += c;
            } else {
                finishWord();
            }
        }
    } else {
        // A character is a grapheme cluster; its first scalar says whether it is a letter or a
        // number, so that marks stay with the letter they belong to (Thai vowels, accents).
        for (const auto& character : Text::graphemes(lower)) {
            if (startsWordCharacter(character)) {
                word += character;
            } else {
                finishWord();
            }
        }
    }
    finishWord();
    return words;
}

bool hasRiskyWord(std::string_view text) {
    auto words = lowercasedWords(text);
    const auto& verbs = MenuPicker::destructiveVerbs();
    for (const auto& word : words) {
        if (verbs.contains(word)) {
            return true;
        }
    }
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

}  // namespace vz
