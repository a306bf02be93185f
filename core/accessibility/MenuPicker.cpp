/*
 * Supplies the static helpers behind the menu picker: key-equivalent display text, the word and
 * shortcut tables, the quoted-text stripping and the screening tests that need no MenuScreening
 * pass. Every table is a function-local static built on its first call and returned by reference,
 * so all callers share one instance, and the language runs that initialization once even across
 * threads. shortcutText yields glyph strings of the same form as the entries of riskyShortcuts,
 * appMenuShortcuts and commonShortcuts, so those sets can be looked up with its text. quotedSpan
 * underlies hasQuotedText, unquotedPrefix and unquotedPath. isAIAppPersonal joins the AI-app
 * tables with the app's preset, and screened applies it to a whole scan.
 */
#include "core/accessibility/MenuPicker.hpp"

#include <algorithm>

#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"
#include "platform/api/Keys.hpp"

namespace vz {

std::optional<std::string> MenuPicker::shortcutText(std::optional<std::string_view> cmdChar,
                                                    int modifiers) {
    if (!cmdChar) {
        return std::nullopt;
    }
    // Trimming first makes a key of only spaces count as no key, so such an item gets no shortcut
    // text at all.
    std::string key = Text::trimmingWhitespace(*cmdChar);
    if (key.empty()) {
        return std::nullopt;
    }
    // Glyphs come first and the upper-cased key last, giving strings such as "⇧⌘W" that match the
    // shortcut tables as written.
    std::string out = Keys::modifierGlyphs(Keys::modifiersOfMenuItem(modifiers));
    out += Text::uppercased(key);
    return out;
}

const std::unordered_set<std::string>& MenuPicker::destructiveVerbs() {
    static const std::unordered_set<std::string> verbs = {
        "delete", "erase", "remove",  "discard", "revert",    "quit",    "trash",    "uninstall",
        "logout", "clear", "reset",   "eject",   "close",     "restart", "shutdown", "format",
        "wipe",   "purge", "destroy", "kill",    "terminate", "empty",
    };
    return verbs;
}

const std::vector<std::vector<std::string>>& MenuPicker::destructivePhrases() {
    static const std::vector<std::vector<std::string>> phrases = {
        {"log", "out"},     {"sign", "out"},         {"force", "quit"}, {"shut", "down"},
        {"empty", "trash"}, {"move", "to", "trash"}, {"empty", "bin"},
    };
    return phrases;
}

// Each closing mark is searched only after its own opening mark; the low-high pair reuses U+201C,
// the opening mark of the first pair, as its closing mark.
const std::vector<std::pair<std::string, std::string>>& MenuPicker::quotePairs() {
    static const std::vector<std::pair<std::string, std::string>> pairs = {
        {"\u201C", "\u201D"}, {"\"", "\""},         {"\u2018", "\u2019"},
        {"\u00AB", "\u00BB"}, {"\u201E", "\u201C"}, {"\u2039", "\u203A"},
    };
    return pairs;
}

std::optional<std::size_t> MenuPicker::quotedSpan(std::string_view text) {
    std::size_t start = std::string_view::npos;
    for (const auto& [open, close] : quotePairs()) {
        auto at = text.find(open);
        // A pair whose opening mark is missing or not before the best start found so far cannot
        // move the start earlier, so it is skipped.
        if (at == std::string_view::npos || at >= start) {
            continue;
        }
        // An opening mark with no closing partner after it is not a span, so "Open “x" yields
        // none. If the first occurrence of a mark has no partner after it, no later occurrence can
        // have one either.
        if (text.find(close, at + open.size()) != std::string_view::npos) {
            start = at;
        }
    }
    if (start == std::string_view::npos) {
        return std::nullopt;
    }
    return start;
}

bool MenuPicker::hasQuotedText(std::string_view text) {
    return quotedSpan(text).has_value();
}

std::string MenuPicker::unquotedPrefix(std::string_view text) {
    auto start = quotedSpan(text);
    if (!start) {
        // With no quoted span the text comes back untrimmed; only a cut prefix is trimmed.
        return std::string(text);
    }
    // For example, "Search for “cats”" cuts at the opening mark and trims the trailing space,
    // giving "Search for".
    return Text::trimmingWhitespace(text.substr(0, *start));
}

std::vector<std::string> MenuPicker::unquotedPath(const std::vector<std::string>& path) {
    std::vector<std::string> out;
    out.reserve(path.size());
    for (const auto& component : path) {
        out.push_back(unquotedPrefix(component));
    }
    return out;
}

// Seeding with the component count and mixing each component's hash with shifts of the running
// seed makes the hash depend on order, so paths that hold the same titles in a different order
// usually hash apart.
std::size_t MenuPicker::PathHash::operator()(const Path& path) const noexcept {
    std::size_t seed = path.size();
    for (const auto& component : path) {
        seed ^=
            std::hash<std::string>{}(component) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
    }
    return seed;
}

// ---- Tables -----------------------------------------------------------------------------------

const MenuPicker::TextSet& MenuPicker::riskyShortcuts() {
    // These entries are looked up with shortcut text, so they must keep its form: modifier glyphs
    // first, then the upper-cased key.
    static const TextSet set = {"⌘Q", "⌘W", "⇧⌘W", "⌥⌘W", "⌘⌫", "⇧⌘⌫"};
    return set;
}

const MenuPicker::TextSet& MenuPicker::appMenuShortcuts() {
    static const TextSet set = {"⌘H", "⌥⌘H", "⌥⌘Q"};
    return set;
}

const MenuPicker::TextSet& MenuPicker::commonShortcuts() {
    static const TextSet set = {"⌘N", "⌘Z", "⇧⌘Z", "⌘X", "⌘C", "⌘V", "⌘A", "⌘M", "⌘,",
                                "⌘H", "⌘Q", "⌘W",  "⌘T", "⌘F", "⌘P", "⌘S", "⌘O"};
    return set;
}

const MenuPicker::TextSet& MenuPicker::personalListTitles() {
    static const TextSet set = {
        "chats",
        "chat history",
        "conversations",
        "conversation history",
        "threads",
        "projects",
        "sessions",
        "pinned chats",
        "archived chats",
        "shared chats",
        "gems",
        "gpts",
        "services",
        "open with",
        "share",
        "send to",
        "bookmarks bar",
        "bookmarks menu",
        "other bookmarks",
        "mobile bookmarks",
        "favorites bar",
        "favourites bar",
        "reading list",
        "tab groups",
    };
    return set;
}

const MenuPicker::TextSet& MenuPicker::recentWords() {
    static const TextSet set = {
        "recent",   "recents",   "recently", "zuletzt",  "benutzte",
        "récent",   "récents",   "récente",  "récentes", "récemment",
        "reciente", "recientes", "recente",  "recenti",  "recentes",
    };
    return set;
}

const MenuPicker::TextSet& MenuPicker::contentWords() {
    static const TextSet set = {"history",   "bookmark",  "bookmarks", "favorite",
                                "favorites", "favourite", "favourites"};
    return set;
}

const MenuPicker::TextSet& MenuPicker::contentListWords() {
    // Built once by copying contentWords and adding the list-managing words, so it is always a
    // superset of contentWords.
    static const TextSet set = [] {
        TextSet words = contentWords();
        for (const char* word :
             {"show",     "hide", "edit",   "add",      "manage",  "import",  "export",
              "organize", "open", "search", "new",      "view",    "sort",    "sync",
              "all",      "this", "these",  "tab",      "tabs",    "page",    "pages",
              "to",       "for",  "and",    "the",      "full",    "manager", "folder",
              "sidebar",  "menu", "bar",    "settings", "reading", "list"}) {
            words.insert(word);
        }
        return words;
    }();
    return set;
}

const MenuPicker::TextSet& MenuPicker::aiAppBundleIDs() {
    static const TextSet set = {"com.anthropic.claudefordesktop", "com.openai.codex",
                                "com.openai.chat", "com.google.GeminiMacOS"};
    return set;
}

const MenuPicker::TextSet& MenuPicker::aiAppMenus() {
    static const TextSet set = {"edit", "view", "format", "help"};
    return set;
}

const MenuPicker::TextSet& MenuPicker::aiAppPersonalTitles() {
    static const TextSet set = {
        "search",    "search chats",  "next session", "previous session",  "reopen closed session",
        "next chat", "previous chat", "new project",  "next sidebar item", "previous sidebar item",
    };
    return set;
}

// Each path is compared whole and exactly, with no toggle keys or localisation, by
// isCuratedException.
const std::vector<MenuPicker::Path>& MenuPicker::curatedExceptions() {
    static const std::vector<Path> paths = {
        {"Develop", "Empty Caches"},
        {"Finder", "Services", "New Terminal at Folder"},
    };
    return paths;
}

const MenuPicker::TextSet& MenuPicker::stopWords() {
    static const TextSet set = {"at",   "in", "to",   "with", "as",  "by", "for",
                                "from", "on", "into", "of",   "and", "or"};
    return set;
}

// ---- Screening --------------------------------------------------------------------------------

bool MenuPicker::isUserContentIdentifier(const MenuItemInfo& item) {
    return item.identifier && userContentMenuIdentifiers().contains(*item.identifier);
}

bool MenuPicker::isCuratedException(const MenuItemInfo& item) {
    const auto& curated = curatedExceptions();
    if (std::find(curated.begin(), curated.end(), item.path) == curated.end()) {
        return false;
    }
    // The path must match exactly, and its last component must also equal the item's own title.
    if (item.path.back() != item.title) {
        return false;
    }
    // Even a curated path is refused in the first menu, in the system menu, or when the item's
    // language is marked unreadable.
    if (item.menuIndex == 0 || item.menu == systemMenuTitle || item.unreadableLanguage == true) {
        return false;
    }
    // Risky shortcuts are refused in any menu; app-menu shortcuts only in the menu at index 1.
    if (auto shortcut = item.shortcutText()) {
        if (riskyShortcuts().contains(*shortcut) ||
            (item.menuIndex == 1 && appMenuShortcuts().contains(*shortcut))) {
            return false;
        }
    }
    return !(item.identifier && unsafeMenuIdentifiers().contains(*item.identifier));
}

bool MenuPicker::isAIAppPersonal(const MenuItemInfo& item,
                                 std::optional<std::string_view> bundleID) {
    if (!bundleID || !aiAppBundleIDs().contains(*bundleID)) {
        return false;
    }
    // A personal title counts in every menu, including the app's own menu, because this test runs
    // before the menu checks below.
    if (aiAppPersonalTitles().contains(MenuLocalization::englishKeyOf(item.title))) {
        return true;
    }
    // Past the title test, items in the menu at index 1 and in the command menus (edit, view,
    // format, help) are never personal.
    if (item.menuIndex == 1) {
        return false;
    }
    std::string_view first = item.path.empty() ? std::string_view() : item.path.front();
    if (aiAppMenus().contains(MenuLocalization::englishKeyOf(first))) {
        return false;
    }
    // An item the app's preset places in one of its slots is a command, not a chat.
    if (auto preset = MenuPreset::preset(bundleID)) {
        for (const auto& slot : preset->slots) {
            for (const auto& path : slot.paths) {
                if (MenuPreset::matches(item.path, path)) {
                    return false;
                }
            }
        }
    }
    // With no key equivalent the item is personal.
    if (!item.cmdChar) {
        return true;
    }
    std::string key = Text::trimmingWhitespace(*item.cmdChar);
    // A blank character counts as no shortcut only when no virtual key is set either.
    if (key.empty()) {
        return !item.cmdVirtualKey.has_value();
    }
    // Only keys made wholly of digits count as personal: "3" does, "N" does not.
    auto scalars = Text::codePoints(key);
    return std::all_of(scalars.begin(), scalars.end(),
                       [](char32_t c) { return Text::isNumber(c); });
}

std::vector<MenuItemInfo> MenuPicker::screened(std::vector<MenuItemInfo> items,
                                               std::optional<std::string_view> bundleID) {
    // For any other app, or when no bundle ID is given, the scan comes back unchanged.
    if (!bundleID || !aiAppBundleIDs().contains(*bundleID)) {
        return items;
    }
    // std::erase_if keeps the remaining items in their walk order.
    std::erase_if(items, [&](const MenuItemInfo& item) { return isAIAppPersonal(item, bundleID); });
    return items;
}

}  // namespace vz
