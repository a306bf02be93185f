#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"

namespace vz {

// The screening tests of menu items and their titles: whether pressing an item can do no harm,
// whether it is the user's own content, whether it may be offered, whether it is too routine to
// choose automatically. A pass keeps what it learns of a text (its English and toggle keys, its
// words, whether it names a destructive command or a list of the user's content), so that a menu
// title that many items share is examined once; what it learns of an item's own title is kept
// while the tests ask about that item. Use one pass for a scan, or a fresh one for a single
// question. A pass keeps its own copy of every text it learns of, but remembers the last item by
// its address: it must not outlive the items it is asked about. It belongs to one thread.
class MenuScreening {
  public:
    MenuScreening() = default;
    // A pass that expects about `texts` distinct menu titles.
    explicit MenuScreening(std::size_t texts) { facts_.reserve(texts); }
    MenuScreening(const MenuScreening&) = delete;
    MenuScreening& operator=(const MenuScreening&) = delete;

    // Whether pressing the item can do no harm.
    bool isSafe(const MenuItemInfo& item);
    // Whether the item is one entry of the user's own content: a window, a tab, a visited page,
    // a bookmark, a recent document, a help search result.
    bool isUserContent(const MenuItemInfo& item);
    // Safe, not user content, and no quoted text in any path component.
    bool isAllowed(const MenuItemInfo& item);
    // Too ordinary to choose automatically: the application menu, the Window and Help menus,
    // and the key equivalents every user knows.
    bool isRoutine(const MenuItemInfo& item);
    // Enabled, not routine, and allowed: may be chosen automatically.
    bool isEligible(const MenuItemInfo& item);
    // Whether any component of the item's path holds quoted text.
    bool hasQuotedPath(const MenuItemInfo& item);
    // The item's key-equivalent text (MenuItemInfo::shortcutText), kept while the tests ask
    // about that item.
    const std::optional<std::string>& shortcutText(const MenuItemInfo& item);
    // The English key and the core words of the item's own title.
    const std::string& titleEnglishKey(const MenuItemInfo& item);
    const std::string& titleCoreWords(const MenuItemInfo& item);

    // Whether a menu title names a list of personal content (chats, bookmarks, recent items,
    // sharing services, other apps).
    bool isPersonalListTitle(std::string_view text);
    // Whether a title only manages a history, bookmark or favourites list ("Show All History").
    bool isContentListTitle(std::string_view text);
    bool hasQuotedText(std::string_view text);
    // hasRiskyWord or the destructive-title test of any script.
    bool isRisky(std::string_view text);
    const std::string& englishKey(std::string_view text);
    const std::string& toggleKey(std::string_view text);
    const std::string& coreWords(std::string_view text);
    const std::vector<std::string>& words(std::string_view text);

  private:
    // Facts of one text, each found when first asked for. Clearing keeps the storage, so that
    // the titles of the items tested one after another reuse it.
    struct Facts {
        std::string englishKey;
        std::string toggleKey;
        std::string coreWords;
        std::vector<std::string> words;
        bool hasEnglishKey = false;
        // Whether the English key is the text's own normal form (the table does not map it).
        bool ownKey = false;
        bool hasToggleKey = false;
        bool hasCoreWords = false;
        bool hasWords = false;
        // Found with the words: ASCII apart from plain separators.
        bool plain = false;
        std::int8_t personal = -1;
        std::int8_t risky = -1;
        std::int8_t contentWord = -1;
        std::int8_t contentList = -1;
        std::int8_t quoted = -1;

        void clear();
    };

    struct TextHash {
        std::size_t operator()(std::string_view text) const noexcept;
    };

    Facts& facts(std::string_view text);
    // The facts of the item's title, kept for the last item.
    Facts& titleFacts(const MenuItemInfo& item);

    const std::string& englishKey(Facts& facts, std::string_view text);
    const std::string& toggleKey(Facts& facts, std::string_view text);
    const std::string& coreWords(Facts& facts, std::string_view text);
    const std::vector<std::string>& words(Facts& facts, std::string_view text);
    bool isRisky(Facts& facts, std::string_view text);
    bool isPersonalListTitle(Facts& facts, std::string_view text);
    bool hasContentWord(Facts& facts, std::string_view text);
    bool isContentListTitle(Facts& facts, std::string_view text);

    // The facts of a pass live as long as the pass: their nodes come from one arena.
    std::pmr::monotonic_buffer_resource arena_;
    std::pmr::unordered_map<std::string_view, Facts, TextHash> facts_{&arena_};
    struct Recent {
        std::string_view text;
        Facts* facts = nullptr;
    };
    Recent recent_[2];
    const MenuItemInfo* item_ = nullptr;
    Facts itemFacts_;
    bool itemShortcutRead_ = false;
    std::optional<std::string> itemShortcut_;
};

}  // namespace vz
