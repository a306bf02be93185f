#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace vz {

// Static tests and word tables over menu items and their titles. Never instantiated.
struct MenuPicker {
    MenuPicker() = delete;

    // The display text of a key equivalent: "⌃", "⌥", "⇧" for the Accessibility modifier bits 4, 2
    // and 1, "⌘" unless bit 8 (no Command key) is set, then the character upper-cased. None
    // without a character or when it is blank.
    static std::optional<std::string> shortcutText(std::optional<std::string_view> cmdChar,
                                                   int modifiers);

    // English verbs that name a destructive command.
    static const std::unordered_set<std::string>& destructiveVerbs();
    // Runs of English words that name a destructive command.
    static const std::vector<std::vector<std::string>>& destructivePhrases();

    // The opening and closing quotation marks around text the user typed, in the order tried.
    static const std::vector<std::pair<std::string, std::string>>& quotePairs();
    // Where the first quoted span starts: the earliest opening mark, over all pairs, that its
    // closing partner follows somewhere later. None without such a span.
    static std::optional<std::size_t> quotedSpan(std::string_view text);
    static bool hasQuotedText(std::string_view text);
    // The text before its first quoted span, trimmed of spaces and tabs; the text unchanged when
    // it holds no quoted span.
    static std::string unquotedPrefix(std::string_view text);
    // Every component through unquotedPrefix, order and count kept.
    static std::vector<std::string> unquotedPath(const std::vector<std::string>& path);
};

}  // namespace vz
