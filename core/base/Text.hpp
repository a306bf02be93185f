#pragma once

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vz {

// Unicode text operations over ICU. Texts are UTF-8; ill-formed bytes read as U+FFFD. Case
// mapping is the full, locale-independent mapping ("ß" upper-cases to "SS").
struct Text {
    // The ellipsis character (U+2026), and the three full stops that titles write for it.
    static constexpr std::string_view ellipsis = "\u2026";
    static constexpr std::string_view threeDots = "...";

    static std::string lowercased(std::string_view text);
    static std::string uppercased(std::string_view text);

    // Trims white space and line breaks (Unicode Z*, U+0009 to U+000D, U+0085) from both ends.
    static std::string trimmingWhitespaceAndNewlines(std::string_view text);
    // Trims horizontal white space only (Unicode Zs and U+0009) from both ends.
    static std::string trimmingWhitespace(std::string_view text);
    // The same trims without a copy: a view into `text` when its ends need no Unicode tables
    // (most texts), otherwise a view of `storage`, which then holds the result. `storage` must
    // not be `text`'s own buffer.
    static std::string_view trimmingWhitespaceAndNewlines(std::string_view text,
                                                          std::string& storage);
    static std::string_view trimmingWhitespace(std::string_view text, std::string& storage);
    // Whether trimmingWhitespace leaves nothing; any ASCII character but space and tab answers
    // at once.
    static bool isBlank(std::string_view text);

    // Text from outside (another program, a file) as one line for a model that a view draws:
    // line breaks and tabs become one space, other control characters (Cc) and the bidi controls
    // that embed, override or isolate are removed, and white space is trimmed from both ends. A
    // longer line is cut to `maxCharacters` characters that end in "…" (its start, without the
    // white space before the mark), so that a person always sees that a name was cut. Only the
    // start of a long text is read, so the work is bounded by `maxCharacters`, not by the text.
    static std::string displayLine(std::string_view text, std::size_t maxCharacters);
    // The same cleaning and cut without the trim, for a name a stored record keeps: a name that
    // is already one clean line of at most `maxCharacters` characters comes back as it was,
    // spaces at its ends included, so that reading and writing a record leaves such a name
    // unchanged.
    static std::string keptLine(std::string_view text, std::size_t maxCharacters);

    // Unicode normal form C.
    static std::string nfc(std::string_view text);
    // The text folded for comparisons that ignore case and accents, in no locale's way: full
    // case folding, then the diacritical marks a canonical decomposition sets apart (the accents
    // of "é", the voicing marks of kana) removed, in normal form C. Marks that are letters of
    // their script (Thai vowels, Indic signs) stay. ASCII only lower-cases.
    static std::string folded(std::string_view text);

    // The number of user-perceived characters (extended grapheme clusters).
    static std::size_t graphemeCount(std::string_view text);
    // The same count, at once for ASCII text without a CR LF pair (one character per byte).
    static std::size_t characterCount(std::string_view text);
    // The first `count` grapheme clusters.
    static std::string graphemePrefix(std::string_view text, std::size_t count);
    // The text split into grapheme clusters.
    static std::vector<std::string> graphemes(std::string_view text);
    // The byte offset at which each grapheme cluster ends, in order: the clusters without a
    // copy of each. Ill-formed bytes count as U+FFFD.
    static std::vector<std::size_t> graphemeEnds(std::string_view text);

    static std::vector<char32_t> codePoints(std::string_view text);
    // The first scalar of the text: U+FFFD when it is empty or starts ill-formed.
    static char32_t firstCodePoint(std::string_view text);
    static std::string fromCodePoints(const std::vector<char32_t>& scalars);
    static std::string fromCodePoint(char32_t scalar);
    static bool isValidUTF8(std::string_view text);

    // Per scalar: letters (L*), numbers (N*), punctuation (P*), the Alphabetic property, white
    // space (Z* and U+0009), line breaks (U+000A to U+000D, U+0085, U+2028, U+2029), control (Cc)
    // and format (Cf) characters.
    static bool isLetter(char32_t c);
    static bool isNumber(char32_t c);
    static bool isPunctuation(char32_t c);
    // Decimal digits of any script (Nd), as a regular expression's \d matches them.
    static bool isDecimalDigit(char32_t c);
    static bool isAlphabetic(char32_t c);
    static bool isHorizontalWhitespace(char32_t c);
    static bool isNewline(char32_t c);
    static bool isWhitespaceOrNewline(char32_t c);
    static bool isControl(char32_t c);
    static bool isFormat(char32_t c);

    // Byte tests for the ASCII fast paths: every byte below 0x80; an ASCII letter or digit; a
    // space, tab or line break (U+0009 to U+000D).
    static bool isAscii(std::string_view text) {
        for (char c : text) {
            if (static_cast<unsigned char>(c) >= 0x80) {
                return false;
            }
        }
        return true;
    }
    static bool isAsciiLetterOrDigit(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    static bool isAsciiSpaceOrNewline(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    // Compares as the user's language sorts, ignoring case (but not accents).
    static std::weak_ordering localizedCaseInsensitiveCompare(std::string_view a,
                                                              std::string_view b);
};

}  // namespace vz
