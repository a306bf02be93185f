#include "core/base/Text.hpp"

#include <unicode/brkiter.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace vz {

namespace {

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string toUTF8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Each thread keeps its own iterator and collator: ICU's are not meant to be shared while used.
icu::BreakIterator* characterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        return U_SUCCESS(status) ? std::move(it) : nullptr;
    }();
    return iterator.get();
}

icu::Collator* caseInsensitiveCollator() {
    thread_local std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        // The C and POSIX locales sort by code point; they carry no language, so use the root
        // collation instead.
        icu::Locale locale = icu::Locale::getDefault();
        if (std::string_view(locale.getVariant()) == "POSIX") {
            locale = icu::Locale::getRoot();
        }
        std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status) || !c) {
            return std::unique_ptr<icu::Collator>();
        }
        c->setStrength(icu::Collator::SECONDARY);
        return c;
    }();
    return collator.get();
}

template <class Keep>
std::string trimScalars(std::string_view text, Keep isTrimmed) {
    auto scalars = Text::codePoints(text);
    std::size_t begin = 0;
    std::size_t end = scalars.size();
    while (begin < end && isTrimmed(scalars[begin])) {
        ++begin;
    }
    while (end > begin && isTrimmed(scalars[end - 1])) {
        --end;
    }
    return Text::fromCodePoints(std::vector<char32_t>(scalars.begin() + static_cast<long>(begin),
                                                      scalars.begin() + static_cast<long>(end)));
}

// Trims ASCII members of the set byte by byte; the scalar decoding runs only when an end is
// outside ASCII and is itself trimmed, or the text is ill-formed (it then reads as U+FFFD), so
// that most texts never leave the fast path.
template <class AsciiTest, class Keep>
std::string_view trim(std::string_view text, std::string& storage, AsciiTest isAsciiTrimmed,
                      Keep isTrimmed) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isAsciiTrimmed(text[begin])) {
        ++begin;
    }
    while (end > begin && isAsciiTrimmed(text[end - 1])) {
        --end;
    }
    const std::string_view rest = text.substr(begin, end - begin);
    const bool ascii = std::all_of(rest.begin(), rest.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) {
        return rest;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(rest.data());
    const auto length = static_cast<int32_t>(rest.size());
    int32_t at = 0;
    UChar32 first;
    U8_NEXT(bytes, at, length, first);
    at = length;
    UChar32 last;
    U8_PREV(bytes, 0, at, last);
    if (first >= 0 && last >= 0 && !isTrimmed(static_cast<char32_t>(first)) &&
        !isTrimmed(static_cast<char32_t>(last)) && Text::isValidUTF8(rest)) {
        return rest;
    }
    storage = trimScalars(rest, isTrimmed);
    return storage;
}

bool isAsciiSpace(char c) {
    return c == ' ' || c == '\t';
}

// The text lower-cased when only its ASCII letters change; none when another scalar would (or
// the text is ill-formed), so that most menu titles never make the round trip through UTF-16.
std::optional<std::string> lowercasedOnlyASCII(std::string_view text) {
    std::string out(text);
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0 || (c >= 0x80 && u_hasBinaryProperty(c, UCHAR_CHANGES_WHEN_LOWERCASED))) {
            return std::nullopt;
        }
        if (c >= 'A' && c <= 'Z') {
            out[static_cast<std::size_t>(start)] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}

}  // namespace

std::string Text::lowercased(std::string_view text) {
    if (auto plain = lowercasedOnlyASCII(text)) {
        return std::move(*plain);
    }
    auto u = toUnicode(text);
    u.toLower(icu::Locale::getRoot());
    return toUTF8(u);
}

std::string Text::uppercased(std::string_view text) {
    // ASCII text upper-cases letter by letter under the full mapping too.
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - 'a' + 'A');
            }
        }
        return out;
    }
    auto u = toUnicode(text);
    u.toUpper(icu::Locale::getRoot());
    return toUTF8(u);
}

std::string Text::trimmingWhitespaceAndNewlines(std::string_view text) {
    std::string storage;
    std::string_view trimmed = trimmingWhitespaceAndNewlines(text, storage);
    return trimmed.data() == storage.data() ? std::move(storage) : std::string(trimmed);
}

std::string Text::trimmingWhitespace(std::string_view text) {
    std::string storage;
    std::string_view trimmed = trimmingWhitespace(text, storage);
    return trimmed.data() == storage.data() ? std::move(storage) : std::string(trimmed);
}

std::string_view Text::trimmingWhitespaceAndNewlines(std::string_view text, std::string& storage) {
    return trim(text, storage, isAsciiSpaceOrNewline, isWhitespaceOrNewline);
}

std::string_view Text::trimmingWhitespace(std::string_view text, std::string& storage) {
    return trim(text, storage, isAsciiSpace, isHorizontalWhitespace);
}

bool Text::isBlank(std::string_view text) {
    bool ascii = true;
    for (char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
        } else if (!isAsciiSpace(c)) {
            return false;  // trimming stops at this character
        }
    }
    std::string storage;
    return ascii || trimmingWhitespace(text, storage).empty();
}

namespace {

// Normalising sorts each run of combining marks by insertion, which takes time that grows with
// the square of the run's length; a text from outside could hold a run of a hundred thousand.
// So runs are cut as the Unicode stream-safe format does: after 30 non-starters in a row a
// combining grapheme joiner (U+034F, itself a starter) is put in. No real text has such runs.
constexpr int maxNonStarters = 30;
constexpr UChar32 graphemeJoiner = 0x034F;

struct NonStarters {
    int leading = 0;   // before the first starter of the decomposition
    int trailing = 0;  // after its last starter
    bool all = false;  // no starter at all
};

NonStarters nonStarters(UChar32 c, const icu::Normalizer2& nfd) {
    if (c < 0x300 || (u_getIntPropertyValue(c, UCHAR_LEAD_CANONICAL_COMBINING_CLASS) == 0 &&
                      u_getIntPropertyValue(c, UCHAR_TRAIL_CANONICAL_COMBINING_CLASS) == 0)) {
        return {};  // nothing below U+0300 is or begins with a combining mark
    }
    icu::UnicodeString decomposition;
    if (!nfd.getDecomposition(c, decomposition)) {
        return {1, 1, true};  // a mark of its own
    }
    NonStarters out{0, 0, true};
    for (int32_t i = 0; i < decomposition.length(); i = decomposition.moveIndex32(i, 1)) {
        if (u_getCombiningClass(decomposition.char32At(i)) == 0) {
            out.all = false;
            out.trailing = 0;
        } else {
            out.leading += out.all ? 1 : 0;
            ++out.trailing;
        }
    }
    return out;
}

// The text with a joiner after every 30 non-starters in a row; unchanged when it has no such run.
icu::UnicodeString streamSafe(const icu::UnicodeString& text, const icu::Normalizer2& nfd) {
    icu::UnicodeString out;
    bool changed = false;
    int run = 0;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const UChar32 c = text.char32At(i);
        const NonStarters counts = nonStarters(c, nfd);
        if (run + counts.leading > maxNonStarters) {
            if (!changed) {
                out = icu::UnicodeString(text, 0, i);
                changed = true;
            }
            out.append(graphemeJoiner);
            run = 0;
        }
        if (changed) {
            out.append(c);
        }
        run = counts.all ? run + counts.leading : counts.trailing;
    }
    return changed ? out : text;
}

}  // namespace

std::string Text::nfc(std::string_view text) {
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        return std::string(text);  // ASCII is in every normal form
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        return std::string(text);
    }
    const auto u = toUnicode(text);
    // The check for normal form reorders marks as well, so it too sees only short runs.
    const auto safe = streamSafe(u, *nfd);
    if (safe == u && nfc->isNormalized(u, status) && U_SUCCESS(status) && isValidUTF8(text)) {
        return std::string(text);
    }
    status = U_ZERO_ERROR;
    auto normalized = nfc->normalize(safe, status);
    return U_SUCCESS(status) ? toUTF8(normalized) : toUTF8(safe);
}

namespace {

// The full folding: case folding, canonical decomposition, diacritical marks removed, normal
// form C.
std::string foldedThroughICU(std::string_view text) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
    if (U_FAILURE(status)) {
        return Text::lowercased(text);
    }
    auto u = toUnicode(text);
    u.foldCase(U_FOLD_CASE_DEFAULT);
    const auto decomposed = nfd->normalize(streamSafe(u, *nfd), status);
    if (U_FAILURE(status)) {
        return toUTF8(u);
    }
    icu::UnicodeString kept;
    for (int32_t i = 0; i < decomposed.length(); i = decomposed.moveIndex32(i, 1)) {
        const UChar32 c = decomposed.char32At(i);
        if (u_charType(c) == U_NON_SPACING_MARK && u_hasBinaryProperty(c, UCHAR_DIACRITIC)) {
            continue;
        }
        kept.append(c);
    }
    auto composed = nfc->normalize(kept, status);
    return U_SUCCESS(status) ? toUTF8(composed) : toUTF8(kept);
}

// Below U+0530 (Latin, Greek, Cyrillic, Armenian) every character that is not a combining mark
// folds on its own into letters that compose with nothing around them, so a text of only such
// characters folds character by character, through a table made once with the full folding.
constexpr UChar32 tableEnd = 0x530;

bool foldsAlone(UChar32 c) {
    return c >= 0 && c < tableEnd && !(c >= 0x300 && c < 0x370) && !(c >= 0x483 && c <= 0x489);
}

const std::vector<std::string>& foldTable() {
    static const std::vector<std::string> table = [] {
        std::vector<std::string> out(static_cast<std::size_t>(tableEnd));
        for (UChar32 c = 0; c < tableEnd; ++c) {
            if (foldsAlone(c)) {
                out[static_cast<std::size_t>(c)] =
                    foldedThroughICU(Text::fromCodePoint(static_cast<char32_t>(c)));
            }
        }
        return out;
    }();
    return table;
}

}  // namespace

std::string Text::folded(std::string_view text) {
    if (std::all_of(text.begin(), text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return out;
    }
    const auto& table = foldTable();
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length;) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (!foldsAlone(c)) {
            return foldedThroughICU(text);
        }
        out += table[static_cast<std::size_t>(c)];
    }
    return out;
}

std::vector<std::string> Text::graphemes(std::string_view text) {
    std::vector<std::string> out;
    auto u = toUnicode(text);
    icu::BreakIterator* it = characterIterator();
    if (!it) {
        for (char32_t c : codePoints(text)) {
            out.push_back(fromCodePoint(c));
        }
        return out;
    }
    it->setText(u);
    int32_t start = it->first();
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; start = end, end = it->next()) {
        out.push_back(toUTF8(icu::UnicodeString(u, start, end - start)));
    }
    return out;
}

char32_t Text::firstCodePoint(std::string_view text) {
    if (text.empty()) {
        return 0xFFFD;
    }
    std::size_t i = 0;
    UChar32 c;
    U8_NEXT(text.data(), i, text.size(), c);
    return c < 0 ? 0xFFFD : static_cast<char32_t>(c);
}

std::vector<std::size_t> Text::graphemeEnds(std::string_view text) {
    std::vector<std::size_t> ends;
    UErrorCode status = U_ZERO_ERROR;
    // Over the UTF-8 bytes themselves, so the boundaries are byte offsets.
    UText* utf8 = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    icu::BreakIterator* it = characterIterator();
    if (it && U_SUCCESS(status)) {
        it->setText(utf8, status);
    }
    if (!it || U_FAILURE(status)) {
        utext_close(utf8);
        for (std::size_t i = 0; i < text.size();) {
            UChar32 c;
            U8_NEXT(text.data(), i, text.size(), c);
            ends.push_back(i);
        }
        return ends;
    }
    for (int32_t end = it->next(); end != icu::BreakIterator::DONE; end = it->next()) {
        ends.push_back(static_cast<std::size_t>(end));
    }
    utext_close(utf8);
    return ends;
}

std::size_t Text::graphemeCount(std::string_view text) {
    auto u = toUnicode(text);
    icu::BreakIterator* it = characterIterator();
    if (!it) {
        return static_cast<std::size_t>(u.countChar32());
    }
    it->setText(u);
    std::size_t count = 0;
    it->first();
    while (it->next() != icu::BreakIterator::DONE) {
        ++count;
    }
    return count;
}

std::size_t Text::characterCount(std::string_view text) {
    if (isAscii(text) && text.find("\r\n") == std::string_view::npos) {
        return text.size();
    }
    return graphemeCount(text);
}

std::string Text::graphemePrefix(std::string_view text, std::size_t count) {
    auto u = toUnicode(text);
    icu::BreakIterator* it = characterIterator();
    if (!it) {
        return toUTF8(icu::UnicodeString(u, 0, u.moveIndex32(0, static_cast<int32_t>(count))));
    }
    it->setText(u);
    int32_t end = it->first();
    for (std::size_t i = 0; i < count; ++i) {
        int32_t next = it->next();
        if (next == icu::BreakIterator::DONE) {
            break;
        }
        end = next;
    }
    return toUTF8(icu::UnicodeString(u, 0, end));
}

namespace {

// The cleaning of an outside text into one line, reading no more of it than `maxCharacters` can
// use: line breaks and tabs become one space, other control characters and the bidi controls
// that embed, override or isolate are removed. Ends are trimmed of white space when `trim` is
// set. The result is not cut yet.
std::string cleanedLine(std::string_view text, std::size_t maxCharacters, bool trim) {
    // A character may be a long cluster of marks; past this many scalars nothing more can fit.
    const std::size_t scalarBound = maxCharacters * 16 + 16;
    std::string out;
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(
        std::min<std::size_t>(text.size(), std::numeric_limits<int32_t>::max()));
    int32_t i = 0;
    std::size_t scalars = 0;
    bool spaced = false;
    while (i < length && scalars < scalarBound) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        const char32_t scalar = c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
        if (Text::isNewline(scalar) || scalar == U'\t') {
            if (!spaced) {
                out.push_back(' ');
                ++scalars;
            }
            spaced = true;
            continue;
        }
        const bool bidiControl =
            (scalar >= 0x202A && scalar <= 0x202E) || (scalar >= 0x2066 && scalar <= 0x2069);
        if (Text::isControl(scalar) || bidiControl) {
            continue;
        }
        spaced = false;
        out += Text::fromCodePoint(scalar);
        ++scalars;
    }
    return trim ? Text::trimmingWhitespaceAndNewlines(out) : out;
}

// A line longer than `maxCharacters` as its start and "…": at most `maxCharacters` characters,
// no white space before the mark, so that whoever reads the line sees that there is more.
std::string cutWithEllipsis(std::string_view line, std::size_t maxCharacters) {
    if (maxCharacters == 0) {
        return {};
    }
    std::string out = Text::graphemePrefix(line, maxCharacters - 1);
    while (!out.empty()) {
        std::size_t start = out.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(out[start]) & 0xC0) == 0x80) {
            --start;
        }
        if (!Text::isWhitespaceOrNewline(
                Text::firstCodePoint(std::string_view(out).substr(start)))) {
            break;
        }
        out.resize(start);
    }
    return out + std::string(Text::ellipsis);
}

}  // namespace

std::string Text::displayLine(std::string_view text, std::size_t maxCharacters) {
    std::string out = cleanedLine(text, maxCharacters, true);
    if (characterCount(out) > maxCharacters) {
        out = cutWithEllipsis(out, maxCharacters);
    }
    return out;
}

std::string Text::keptLine(std::string_view text, std::size_t maxCharacters) {
    std::string out = cleanedLine(text, maxCharacters, false);
    if (characterCount(out) > maxCharacters) {
        out = cutWithEllipsis(out, maxCharacters);
    }
    return out;
}

std::vector<char32_t> Text::codePoints(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
    }
    return out;
}

std::string Text::fromCodePoint(char32_t scalar) {
    std::string out;
    uint8_t buffer[4];
    int32_t length = 0;
    UBool error = false;
    U8_APPEND(buffer, length, 4, static_cast<UChar32>(scalar), error);
    if (error) {
        return "\xEF\xBF\xBD";
    }
    out.append(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length));
    return out;
}

std::string Text::fromCodePoints(const std::vector<char32_t>& scalars) {
    std::string out;
    out.reserve(scalars.size());
    for (char32_t c : scalars) {
        out += fromCodePoint(c);
    }
    return out;
}

bool Text::isValidUTF8(std::string_view text) {
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        if (c < 0) {
            return false;
        }
    }
    return true;
}

bool Text::isLetter(char32_t c) {
    return u_isalpha(static_cast<UChar32>(c));
}

bool Text::isNumber(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_N_MASK) != 0;
}

bool Text::isPunctuation(char32_t c) {
    return (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_P_MASK) != 0;
}

bool Text::isDecimalDigit(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_DECIMAL_DIGIT_NUMBER;
}

bool Text::isAlphabetic(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool Text::isHorizontalWhitespace(char32_t c) {
    return c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool Text::isNewline(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

bool Text::isWhitespaceOrNewline(char32_t c) {
    return c == U'\t' || isNewline(c) ||
           (U_GET_GC_MASK(static_cast<UChar32>(c)) & U_GC_Z_MASK) != 0;
}

bool Text::isControl(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_CONTROL_CHAR;
}

bool Text::isFormat(char32_t c) {
    return u_charType(static_cast<UChar32>(c)) == U_FORMAT_CHAR;
}

std::weak_ordering Text::localizedCaseInsensitiveCompare(std::string_view a, std::string_view b) {
    icu::Collator* collator = caseInsensitiveCollator();
    if (!collator) {
        auto la = lowercased(a);
        auto lb = lowercased(b);
        return la < lb ? std::weak_ordering::less
                       : (la == lb ? std::weak_ordering::equivalent : std::weak_ordering::greater);
    }
    UErrorCode status = U_ZERO_ERROR;
    auto result =
        collator->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                              icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
    if (result == UCOL_LESS) {
        return std::weak_ordering::less;
    }
    return result == UCOL_EQUAL ? std::weak_ordering::equivalent : std::weak_ordering::greater;
}

}  // namespace vz
