#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace vz {

// Matching of menu titles across English, Thai, German, French, Spanish, Japanese and simplified
// Chinese, and the tests on titles in scripts that the English word lists cannot read. Every
// table is built once, on first use, and never changes; everything here may run on any thread.
struct MenuLocalization {
    MenuLocalization() = delete;

    // One row of the table: an English title in display case and the titles that the menus of
    // each language show for the same item (a list may be empty or hold several forms).
    struct Entry {
        std::string english;
        std::map<std::string, std::vector<std::string>> titles;
    };

    enum class Script : std::uint8_t {
        latin,
        thai,
        cjk,
        other,
    };

    // A set of scripts.
    class Scripts {
      public:
        Scripts() = default;
        Scripts(std::initializer_list<Script> scripts);
        void insert(Script script) { bits_ |= bit(script); }
        bool contains(Script script) const { return (bits_ & bit(script)) != 0; }
        bool empty() const { return bits_ == 0; }
        bool operator==(const Scripts&) const = default;

      private:
        static std::uint8_t bit(Script script) {
            return static_cast<std::uint8_t>(1u << static_cast<unsigned>(script));
        }
        std::uint8_t bits_ = 0;
    };

    // Hashing that lets the maps below be searched with a string_view.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept {
            return std::hash<std::string_view>{}(text);
        }
    };
    using TextMap = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;
    using TextSet = std::unordered_set<std::string, TextHash, std::equal_to<>>;

    // "th", "de", "fr", "es", "ja", "zh-Hans".
    static const std::vector<std::string>& languages();
    static const std::vector<Entry>& table();
    // The normal form of each localized title mapped to the normal form of its English title.
    static const TextMap& englishKeys();
    // "file", "edit", "view", "format", "window", "help", "go", "tools".
    static const TextSet& standardMenuNames();

    static const std::vector<std::string>& latinDestructiveStems();
    static const std::vector<std::string>& thaiDestructiveWords();
    static const std::vector<std::string>& cjkDestructiveWords();
    static const std::vector<std::string>& thaiToggleWords();
    static const std::vector<std::string>& thaiSettingWords();
    static const std::vector<std::string>& thaiObjectWords();
    // "ปิด": close, or turn off (written after the vowel E it is "เปิด", open).
    static constexpr std::string_view thaiOff = "\u0E1B\u0E34\u0E14";

    // The English display title of a localized title; the title unchanged when the table does
    // not know it.
    static std::string english(std::string_view title);
    // The normal form of the English title of an already normalized title; none when unknown.
    static std::optional<std::string> englishKey(std::string_view normalized);
    // The English key of a title: the English key of its normal form when the table knows it,
    // else the normal form itself. Every match of a title against English words compares this.
    static std::string englishKeyOf(std::string_view title);
    // Whether two titles name the same item across languages.
    static bool names(std::string_view a, std::string_view b);
    // Whether a menu bar (its top-level titles in order) is English or in a language the table
    // knows: one title after the system and application menus is a standard menu name.
    static bool isReadableMenuBar(const std::vector<std::string>& titles);

    static Scripts scripts(std::string_view text);
    // The destructive-title test for titles in any script; a script the lists do not cover is
    // never trusted.
    static bool isUnsafeTitle(std::string_view title);
    // The same, given the title's words (lowercasedWords) when they are known already.
    static bool isUnsafeTitle(std::string_view title, const std::vector<std::string>& words);
    // The Thai branch of that test, given the lower-cased title.
    static bool isUnsafeThai(std::string_view lower);
    // The setting a Thai title turns off ("ปิด" followed by a setting word); none for anything
    // else, such as closing a window.
    static std::optional<std::string> thaiToggleSubject(std::string_view title);
    // Whether a Thai title that turns a setting off has its partner that turns it on among the
    // titles of the same menu.
    static bool hasThaiOnPartner(std::string_view title, const std::vector<std::string>& siblings);
    // Whether a text holds a scalar that is neither white space, a line break nor a control or
    // format character.
    static bool hasVisibleText(std::string_view text);

  private:
    static bool isUnsafeTitle(std::string_view title, const std::vector<std::string>* knownWords);
};

// Identifiers of menu items that quit, close, delete, hide or clear recent documents.
const MenuLocalization::TextSet& unsafeMenuIdentifiers();
// Identifiers of menu items that stand for the user's own content.
const MenuLocalization::TextSet& userContentMenuIdentifiers();

}  // namespace vz
