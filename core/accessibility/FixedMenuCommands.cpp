/*
 * Builds an entry's folded lookup sets and its canonical map. It also supplies the single folding
 * routine applied to both stored titles and queried ones, so lookups always compare like with
 * like.
 */
#include "core/accessibility/FixedMenuCommands.hpp"

#include "core/accessibility/MenuTitle.hpp"
#include "core/base/Text.hpp"

namespace vz {

FixedMenuCommands::FixedMenuCommands(TextSet bundleIDs, const std::vector<std::string>& menuTitles,
                                     std::string englishMenu, TextSet otherMenus,
                                     std::string appMenuWord,
                                     const std::vector<std::string>& titles)
    : bundleIDs_(std::move(bundleIDs)),
      englishMenu_(std::move(englishMenu)),
      otherMenus_(std::move(otherMenus)),
      appMenuWord_(std::move(appMenuWord)) {
    for (const auto& title : menuTitles) {
        menuTitles_.insert(folded(title));
    }
    // emplace fails on a repeated folded key, so the first listed title wins and titles_ receives
    // each key exactly once.
    for (const auto& title : titles) {
        std::string key = folded(title);
        if (canonical_.emplace(key, title).second) {
            titles_.insert(std::move(key));
        }
    }
}

std::string FixedMenuCommands::folded(std::string_view title) {
    const std::string text = normalizedTitle(Text::nfc(title));
    constexpr std::string_view curly = "\u2019";
    std::string out;
    out.reserve(text.size());
    std::string_view rest = text;
    // Replaces each U+2019 with an apostrophe in one pass. The three-byte UTF-8 sequence shrinks
    // to one byte, so the reserved size is always enough. Because this runs after normal form C, a
    // curly quote next to a decomposed accent is still caught.
    for (auto at = rest.find(curly); at != std::string_view::npos; at = rest.find(curly)) {
        out.append(rest.substr(0, at));
        out.push_back('\'');
        rest.remove_prefix(at + curly.size());
    }
    out.append(rest);
    return out;
}

}  // namespace vz
