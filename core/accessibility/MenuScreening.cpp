#include "core/accessibility/MenuScreening.hpp"

#include <algorithm>
#include <array>
#include <bitset>

#include "core/accessibility/MenuLocalization.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

namespace {

constexpr std::string_view thaiHide = "\u0E0B\u0E48\u0E2D\u0E19";  // "ซ่อน"

bool anyWordIn(const std::vector<std::string>& words, const MenuPicker::TextSet& set) {
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& word) { return set.contains(word); });
}

// Texts by their first byte, so that a word is compared with a few of them only.
using ByFirstByte = std::array<std::vector<std::string_view>, 256>;

const ByFirstByte& verbsByFirstByte() {
    static const ByFirstByte table = [] {
        ByFirstByte out;
        for (const auto& verb : MenuPicker::destructiveVerbs()) {
            out[static_cast<unsigned char>(verb.front())].push_back(verb);
        }
        return out;
    }();
    return table;
}

// The single-word destructive stems by their first byte, and those holding a space.
struct Stems {
    ByFirstByte words;
    std::vector<std::string_view> phrases;
};

const Stems& stems() {
    static const Stems table = [] {
        Stems out;
        for (const auto& stem : MenuLocalization::latinDestructiveStems()) {
            if (stem.find(' ') != std::string::npos) {
                out.phrases.push_back(stem);
            } else if (!stem.empty()) {
                out.words[static_cast<unsigned char>(stem.front())].push_back(stem);
            }
        }
        return out;
    }();
    return table;
}

// A scalar outside ASCII that splits words like ASCII punctuation does, and that no mark can
// attach to as a grapheme would: general punctuation (dashes, quotation marks, bullets, the
// ellipsis), the no-break space and the guillemets.
bool isPlainSeparator(char32_t c) {
    return (c >= 0x2010 && c <= 0x2027) || c == 0x00A0 || c == 0x00AB || c == 0x00BB;
}

// Whether the text is ASCII apart from plain separators, as most menu titles are ("Save As…",
// "Undo Typing “hello”"): its words split as in ASCII, and its only script can be Latin.
bool isPlain(std::string_view text) {
    auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b0 = byte(i);
        if (b0 < 0x80) {
            ++i;
            continue;
        }
        char32_t scalar = 0;
        if (b0 >= 0xC2 && b0 < 0xE0 && i + 1 < text.size() && continuation(text[i + 1])) {
            scalar = static_cast<char32_t>(((b0 & 0x1F) << 6) | (byte(i + 1) & 0x3F));
            i += 2;
        } else if (b0 >= 0xE0 && b0 < 0xF0 && i + 2 < text.size() && continuation(text[i + 1]) &&
                   continuation(text[i + 2])) {
            scalar = static_cast<char32_t>(((b0 & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) |
                                           (byte(i + 2) & 0x3F));
            if (scalar < 0x800) {
                return false;  // an overlong form is ill-formed
            }
            i += 3;
        } else {
            return false;
        }
        if (!isPlainSeparator(scalar)) {
            return false;
        }
    }
    return true;
}

bool isAsciiWordByte(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first word of a toggle key, and the second unless it is a stop word.
std::string coreWordsOf(std::string key) {
    std::erase(key, '/');
    std::vector<std::string> split;
    if (isPlain(key)) {
        std::string word;
        for (std::size_t i = 0; i <= key.size() && split.size() < 2; ++i) {
            if (i < key.size() && isAsciiWordByte(key[i])) {
                word += asciiLower(key[i]);
            } else if (!word.empty()) {
                split.push_back(std::move(word));
                word.clear();
            }
        }
    } else {
        split = lowercasedWords(key);
    }
    if (split.empty()) {
        return {};
    }
    std::string out = std::move(split[0]);
    if (split.size() > 1 && !MenuPicker::stopWords().contains(split[1])) {
        out += ' ';
        out += split[1];
    }
    return out;
}

// A quick test that a normal form is not a key of the localization table, so that most titles
// are not hashed for the lookup: a bit for each (length, first byte, last byte) of the keys.
class KeyFilter {
  public:
    KeyFilter() {
        for (const auto& [localized, english] : MenuLocalization::englishKeys()) {
            bits_.set(slot(localized));
        }
    }
    bool mayHold(std::string_view text) const { return bits_.test(slot(text)); }

  private:
    static std::size_t slot(std::string_view text) {
        if (text.empty()) {
            return 0;
        }
        std::size_t mixed = text.size() * 0x9E37u +
                            static_cast<unsigned char>(text.front()) * 0x85EBu +
                            static_cast<unsigned char>(text.back()) * 0xC2B3u;
        return (mixed ^ (mixed >> 16)) & 0xFFFF;
    }
    std::bitset<0x10000> bits_;
};

const KeyFilter& keyFilter() {
    static const KeyFilter filter;
    return filter;
}

// Whether a run of words holds one of the destructive phrases.
bool hasPhrase(const std::vector<std::string>& words) {
    static const ByFirstByte firstWords = [] {
        ByFirstByte out;
        for (const auto& phrase : MenuPicker::destructivePhrases()) {
            auto& bucket = out[static_cast<unsigned char>(phrase.front().front())];
            if (std::find(bucket.begin(), bucket.end(), phrase.front()) == bucket.end()) {
                bucket.push_back(phrase.front());
            }
        }
        return out;
    }();
    bool mayStart = std::any_of(words.begin(), words.end(), [&](const std::string& word) {
        const auto& bucket = firstWords[static_cast<unsigned char>(word.front())];
        return std::find(bucket.begin(), bucket.end(), word) != bucket.end();
    });
    if (!mayStart) {
        return false;
    }
    for (const auto& phrase : MenuPicker::destructivePhrases()) {
        if (phrase.size() <= words.size() &&
            std::search(words.begin(), words.end(), phrase.begin(), phrase.end()) != words.end()) {
            return true;
        }
    }
    return false;
}

// Whether the text holds the phrase, ASCII letters compared without case.
// hasRiskyWord and the destructive-title test of a plain title, in one pass over its words: a
// plain title is Latin when it has an ASCII letter, and only the Latin stems can apply to it.
bool isRiskyPlain(std::string_view title, const std::vector<std::string>& words) {
    const auto& verbs = verbsByFirstByte();
    for (const auto& word : words) {
        for (std::string_view verb : verbs[static_cast<unsigned char>(word.front())]) {
            if (word == verb) {
                return true;
            }
        }
    }
    if (words.size() >= 2 && hasPhrase(words)) {
        return true;
    }
    bool hasLetter = std::any_of(title.begin(), title.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
    if (!hasLetter) {
        return false;
    }
    const auto& table = stems();
    // Every phrase holds a space, so a title without one cannot contain a phrase.
    if (title.find(' ') != std::string_view::npos) {
        std::string lowered(title);
        for (char& c : lowered) {
            c = asciiLower(c);
        }
        for (std::string_view phrase : table.phrases) {
            if (lowered.find(phrase) != std::string::npos) {
                return true;
            }
        }
    }
    for (const auto& word : words) {
        for (std::string_view stem : table.words[static_cast<unsigned char>(word.front())]) {
            if (word.starts_with(stem)) {
                return true;
            }
        }
    }
    return false;
}

// Whether a word of a toggle pair begins the key as MenuPreset::toggleKeyOfEnglishKey tests it
// (the whole key, or the word followed by a space).
bool beginsWithToggleWord(std::string_view key) {
    static const ByFirstByte words = [] {
        ByFirstByte out;
        for (const auto& [on, off] : MenuPreset::togglePairs()) {
            out[static_cast<unsigned char>(on.front())].push_back(on);
            out[static_cast<unsigned char>(off.front())].push_back(off);
        }
        return out;
    }();
    if (key.empty()) {
        return false;
    }
    for (std::string_view word : words[static_cast<unsigned char>(key.front())]) {
        if (key.starts_with(word) && (key.size() == word.size() || key[word.size()] == ' ')) {
            return true;
        }
    }
    return false;
}

// Whether the word is one of the stop words that end a same-command key.
bool isStopWord(std::string_view word) {
    static const ByFirstByte table = [] {
        ByFirstByte out;
        for (const auto& stop : MenuPicker::stopWords()) {
            out[static_cast<unsigned char>(stop.front())].push_back(stop);
        }
        return out;
    }();
    if (word.empty()) {
        return false;
    }
    const auto& bucket = table[static_cast<unsigned char>(word.front())];
    return std::find(bucket.begin(), bucket.end(), word) != bucket.end();
}

// The words of a plain text, written into `out` reusing its storage; false for a text that is
// not plain (its words need the grapheme segmentation).
bool wordsOfPlain(std::string_view text, std::vector<std::string>& out) {
    if (!isPlain(text)) {
        return false;
    }
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!isAsciiWordByte(text[i])) {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && isAsciiWordByte(text[i])) {
            ++i;
        }
        if (count == out.size()) {
            out.emplace_back();
        }
        std::string& word = out[count++];
        word.assign(text.substr(start, i - start));
        for (char& c : word) {
            c = asciiLower(c);
        }
    }
    out.resize(count);
    return true;
}

// normalizedTitle of a text that is plain with ASCII ends, written into `out` reusing its
// storage; false for any other text (its ends may be white space outside ASCII).
bool normalizePlain(std::string_view text, std::string& out) {
    constexpr std::string_view ellipsis = "\u2026";
    constexpr std::string_view threeDots = "...";
    auto trim = [](std::string_view rest, bool newlines) {
        auto blank = [&](char c) {
            return c == ' ' || c == '\t' || (newlines && c >= '\n' && c <= '\r');
        };
        while (!rest.empty() && blank(rest.front())) {
            rest.remove_prefix(1);
        }
        while (!rest.empty() && blank(rest.back())) {
            rest.remove_suffix(1);
        }
        return rest;
    };
    auto asciiEnds = [](std::string_view rest) {
        return rest.empty() || (static_cast<unsigned char>(rest.front()) < 0x80 &&
                                static_cast<unsigned char>(rest.back()) < 0x80);
    };
    std::string_view rest = trim(text, true);
    if (rest.ends_with(ellipsis)) {
        rest = trim(rest.substr(0, rest.size() - ellipsis.size()), false);
    } else if (!asciiEnds(rest)) {
        return false;
    }
    if (!asciiEnds(rest)) {
        return false;
    }
    if (rest.ends_with(threeDots)) {
        rest = trim(rest.substr(0, rest.size() - threeDots.size()), false);
    }
    if (!asciiEnds(rest) || !isPlain(rest)) {
        return false;
    }
    out.assign(rest);
    for (char& c : out) {
        c = asciiLower(c);
    }
    return true;
}

// Quoted text needs an opening mark: a straight quote, or one of “ ‘ „ ‹ (E2 80 9C, 98, 9E, B9)
// or « (C2 AB). Most titles have none.
bool mayHoldQuotes(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size; ++i) {
        unsigned char byte = bytes[i];
        if (byte < 0x80) {
            if (byte == '"') {
                return true;
            }
        } else if (byte == 0xC2) {
            if (i + 1 < size && bytes[i + 1] == 0xAB) {
                return true;
            }
        } else if (byte == 0xE2 && i + 2 < size && bytes[i + 1] == 0x80) {
            unsigned char last = bytes[i + 2];
            if (last == 0x9C || last == 0x98 || last == 0x9E || last == 0xB9) {
                return true;
            }
        }
    }
    return false;
}

// The key-equivalent text of an item whose key is one printable ASCII character, written as
// MenuItemInfo::shortcutText writes it; none for any other item.
std::optional<std::string> plainShortcutText(const MenuItemInfo& item) {
    if (item.cmdGlyph == MenuItemInfo::deleteGlyph ||
        item.cmdVirtualKey == MenuItemInfo::deleteVirtualKey || !item.cmdChar ||
        item.cmdChar->size() != 1) {
        return std::nullopt;
    }
    char key = item.cmdChar->front();
    if (key < 0x21 || key > 0x7E) {
        return std::nullopt;
    }
    std::string out = Keys::modifierGlyphs(Keys::modifiersOfMenuItem(item.modifiers));
    out += key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
    return out;
}

}  // namespace

std::size_t MenuScreening::TextHash::operator()(std::string_view text) const noexcept {
    // FNV-1a: menu titles are short.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return static_cast<std::size_t>(hash);
}

MenuScreening::Facts& MenuScreening::facts(std::string_view text) {
    // The items of a menu ask about the same menus in turn: the last two texts are at hand.
    for (auto& recent : recent_) {
        if (recent.facts && recent.text == text) {
            return *recent.facts;
        }
    }
    auto found = facts_.find(text);
    if (found == facts_.end()) {
        // The pass keys on its own copy of the text, so that it may outlive the texts it was
        // asked about (a row's pins change while the scan's pass is kept).
        char* copy = static_cast<char*>(arena_.allocate(text.empty() ? 1 : text.size(), 1));
        std::copy(text.begin(), text.end(), copy);
        found = facts_.emplace(std::string_view(copy, text.size()), Facts{}).first;
    }
    recent_[1] = recent_[0];
    recent_[0] = {found->first, &found->second};
    return found->second;
}

MenuScreening::Facts& MenuScreening::titleFacts(const MenuItemInfo& item) {
    if (item_ != &item) {
        item_ = &item;
        itemFacts_.clear();
        itemShortcutRead_ = false;
    }
    return itemFacts_;
}

const std::optional<std::string>& MenuScreening::shortcutText(const MenuItemInfo& item) {
    titleFacts(item);
    if (!itemShortcutRead_) {
        itemShortcut_ = plainShortcutText(item);
        if (!itemShortcut_) {
            itemShortcut_ = item.shortcutText();
        }
        itemShortcutRead_ = true;
    }
    return itemShortcut_;
}

// ---- Facts of a text ----------------------------------------------------------------------------

void MenuScreening::Facts::clear() {
    hasEnglishKey = ownKey = hasToggleKey = hasCoreWords = hasWords = plain = false;
    personal = risky = contentWord = contentList = quoted = -1;
}

const std::string& MenuScreening::englishKey(Facts& f, std::string_view text) {
    if (!f.hasEnglishKey) {
        if (!normalizePlain(text, f.englishKey)) {
            f.englishKey = normalizedTitle(text);
        }
        if (keyFilter().mayHold(f.englishKey)) {
            if (auto mapped = MenuLocalization::englishKey(f.englishKey)) {
                f.ownKey = *mapped == f.englishKey;
                f.englishKey = std::move(*mapped);
            } else {
                f.ownKey = true;
            }
        } else {
            f.ownKey = true;
        }
        f.hasEnglishKey = true;
    }
    return f.englishKey;
}

const std::string& MenuScreening::toggleKey(Facts& f, std::string_view text) {
    if (!f.hasToggleKey) {
        f.toggleKey = MenuPreset::toggleKeyOfEnglishKey(englishKey(f, text));
        f.hasToggleKey = true;
    }
    return f.toggleKey;
}

const std::string& MenuScreening::coreWords(Facts& f, std::string_view text) {
    if (!f.hasCoreWords) {
        const std::string& english = englishKey(f, text);
        // A key that is the text's own normal form, that no toggle word begins and that has no
        // "/" (which would join two words) has the text's words.
        if (f.ownKey && !beginsWithToggleWord(english) && english.find('/') == std::string::npos) {
            const auto& split = words(f, text);
            f.coreWords.clear();
            if (!split.empty()) {
                f.coreWords = split[0];
                if (split.size() > 1 && !isStopWord(split[1])) {
                    f.coreWords += ' ';
                    f.coreWords += split[1];
                }
            }
        } else {
            f.coreWords = coreWordsOf(toggleKey(f, text));
        }
        f.hasCoreWords = true;
    }
    return f.coreWords;
}

const std::vector<std::string>& MenuScreening::words(Facts& f, std::string_view text) {
    if (!f.hasWords) {
        f.plain = wordsOfPlain(text, f.words);
        if (!f.plain) {
            f.words = lowercasedWords(text);
        }
        f.hasWords = true;
    }
    return f.words;
}

bool MenuScreening::isRisky(Facts& f, std::string_view text) {
    if (f.risky < 0) {
        const auto& split = words(f, text);  // finds whether the text is plain
        bool risky = f.plain ? isRiskyPlain(text, split)
                             : hasRiskyWords(split) || MenuLocalization::isUnsafeTitle(text, split);
        f.risky = risky ? 1 : 0;
    }
    return f.risky == 1;
}

bool MenuScreening::hasContentWord(Facts& f, std::string_view text) {
    if (f.contentWord < 0) {
        f.contentWord = anyWordIn(words(f, text), MenuPicker::contentWords()) ? 1 : 0;
    }
    return f.contentWord == 1;
}

bool MenuScreening::isPersonalListTitle(Facts& f, std::string_view text) {
    if (f.personal < 0) {
        const std::string& key = englishKey(f, text);
        const auto& recent = MenuPicker::recentWords();
        // The words of an English key the table did not map are the text's own.
        bool personal = MenuPicker::personalListTitles().contains(key) ||
                        anyWordIn(words(f, text), recent) ||
                        (!f.ownKey && anyWordIn(lowercasedWords(key), recent));
        f.personal = personal ? 1 : 0;
    }
    return f.personal == 1;
}

bool MenuScreening::isContentListTitle(Facts& f, std::string_view text) {
    if (f.contentList < 0) {
        const auto& split = words(f, text);
        const auto& listWords = MenuPicker::contentListWords();
        bool list =
            !split.empty() &&
            std::all_of(split.begin(), split.end(),
                        [&](const std::string& word) { return listWords.contains(word); }) &&
            hasContentWord(f, text);
        f.contentList = list ? 1 : 0;
    }
    return f.contentList == 1;
}

const std::string& MenuScreening::englishKey(std::string_view text) {
    return englishKey(facts(text), text);
}

const std::string& MenuScreening::toggleKey(std::string_view text) {
    return toggleKey(facts(text), text);
}

const std::string& MenuScreening::coreWords(std::string_view text) {
    return coreWords(facts(text), text);
}

const std::vector<std::string>& MenuScreening::words(std::string_view text) {
    return words(facts(text), text);
}

bool MenuScreening::isRisky(std::string_view text) {
    return isRisky(facts(text), text);
}

bool MenuScreening::isPersonalListTitle(std::string_view text) {
    return isPersonalListTitle(facts(text), text);
}

bool MenuScreening::isContentListTitle(std::string_view text) {
    return isContentListTitle(facts(text), text);
}

bool MenuScreening::hasQuotedText(std::string_view text) {
    if (!mayHoldQuotes(text)) {
        return false;
    }
    Facts& f = facts(text);
    if (f.quoted < 0) {
        f.quoted = MenuPicker::hasQuotedText(text) ? 1 : 0;
    }
    return f.quoted == 1;
}

const std::string& MenuScreening::titleEnglishKey(const MenuItemInfo& item) {
    return englishKey(titleFacts(item), item.title);
}

const std::string& MenuScreening::titleCoreWords(const MenuItemInfo& item) {
    return coreWords(titleFacts(item), item.title);
}

// ---- Tests of items -----------------------------------------------------------------------------

bool MenuScreening::isSafe(const MenuItemInfo& item) {
    std::string storage;
    const std::string_view title = Text::trimmingWhitespaceAndNewlines(item.title, storage);
    if (title.empty() || Text::isBlank(item.menu) || item.path.empty()) {
        return false;
    }
    if (item.path.back() != item.title) {
        return false;
    }
    if (std::any_of(item.path.begin(), item.path.end(),
                    [](const std::string& component) { return Text::isBlank(component); })) {
        return false;
    }
    if (item.menuIndex == 0 || item.menu == MenuPicker::systemMenuTitle ||
        item.unreadableLanguage == true) {
        return false;
    }
    const auto& shortcut = shortcutText(item);
    if (shortcut && MenuPicker::riskyShortcuts().contains(*shortcut)) {
        return false;
    }
    if (item.identifier && unsafeMenuIdentifiers().contains(*item.identifier)) {
        return false;
    }
    if (item.identifier && title.find(MenuLocalization::thaiOff) != std::string_view::npos) {
        std::string identifier = Text::lowercased(*item.identifier);
        for (std::string_view fragment : {"close", "terminate", "quit"}) {
            if (identifier.find(fragment) != std::string::npos) {
                return false;
            }
        }
    }
    if (item.menuIndex == 1) {
        const auto& first = words(titleFacts(item), item.title);
        if (!first.empty() && (first.front() == "quit" || first.front() == "hide")) {
            return false;
        }
        if (title.starts_with(thaiHide)) {
            return false;
        }
        if (shortcut && MenuPicker::appMenuShortcuts().contains(*shortcut)) {
            return false;
        }
    }
    for (std::size_t i = 0; i + 1 < item.path.size(); ++i) {
        if (isPersonalListTitle(item.path[i])) {
            return false;
        }
    }
    // The submenus and the item's own title are word-tested, never the top-level menu.
    std::size_t end = item.path.size();
    bool ownTitle = true;
    if (item.thaiOnSibling && item.menuIndex != 1 && item.menuIndex != 2) {
        const std::string& menuKey = englishKey(item.menu);
        if (menuKey != "file" && menuKey != "window" &&
            MenuLocalization::thaiToggleSubject(title)) {
            ownTitle = false;  // a Thai setting switched off beside its partner, not a close
        }
    }
    for (std::size_t i = 1; i + 1 < end; ++i) {
        if (isRisky(item.path[i])) {
            return false;
        }
    }
    // The last component is the title itself (tested above).
    return !(ownTitle && end > 1 && isRisky(titleFacts(item), item.title));
}

bool MenuScreening::isUserContent(const MenuItemInfo& item) {
    if (item.isWindowTitle || MenuPicker::isUserContentIdentifier(item)) {
        return true;
    }
    if (item.path.size() < 2) {
        return false;
    }
    const std::size_t above = item.path.size() - 1;
    const bool direct = above == 1;
    for (std::size_t i = 0; i < above; ++i) {
        const std::string& component = item.path[i];
        Facts& f = facts(component);
        if (isPersonalListTitle(f, component)) {
            return true;
        }
        const std::string& key = englishKey(f, component);
        if (i == 0 && (key == "window" || key == "tab" || key == "tabs")) {
            if (direct && (item.hasMark || (item.inLastSection && item.section.value_or(0) >= 1))) {
                return true;
            }
            continue;
        }
        if (i == 0 && key == "help") {
            if (!(direct && item.section == 0)) {
                const auto& titleWords = words(titleFacts(item), item.title);
                if (std::find(titleWords.begin(), titleWords.end(), "help") == titleWords.end()) {
                    return true;
                }
            }
            continue;
        }
        if (hasContentWord(f, component)) {
            if (i == 0 && direct && item.section == 0) {
                continue;
            }
            if (isContentListTitle(titleFacts(item), item.title)) {
                continue;
            }
            return true;
        }
    }
    return false;
}

bool MenuScreening::hasQuotedPath(const MenuItemInfo& item) {
    return std::any_of(item.path.begin(), item.path.end(),
                       [&](const std::string& component) { return hasQuotedText(component); });
}

bool MenuScreening::isAllowed(const MenuItemInfo& item) {
    return isSafe(item) && !isUserContent(item) && !hasQuotedPath(item);
}

bool MenuScreening::isRoutine(const MenuItemInfo& item) {
    if (item.menuIndex == 1) {
        return true;
    }
    auto routineMenu = [&](std::string_view title) {
        const std::string& key = englishKey(title);
        return key == "window" || key == "help";
    };
    std::string_view first =
        item.path.empty() ? std::string_view(item.menu) : std::string_view(item.path.front());
    if (routineMenu(first) || (item.menu != first && routineMenu(item.menu))) {
        return true;
    }
    const auto& shortcut = shortcutText(item);
    return shortcut && MenuPicker::commonShortcuts().contains(*shortcut);
}

bool MenuScreening::isEligible(const MenuItemInfo& item) {
    return item.enabled && !isRoutine(item) && isAllowed(item);
}

}  // namespace vz
