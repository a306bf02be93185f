#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/MenuLocalization.hpp"

namespace vz {

// One family of apps whose top-level menu holds a fixed set of commands, listed in every
// language this program knows, so that they are recognised whatever the language of the menus.
class FixedMenuCommands {
  public:
    using TextSet = MenuLocalization::TextSet;
    using TextMap = MenuLocalization::TextMap;

    // `menuTitles` and `titles` are stored folded; when two command titles fold alike the first
    // one is kept.
    FixedMenuCommands(TextSet bundleIDs, const std::vector<std::string>& menuTitles,
                      std::string englishMenu, TextSet otherMenus, std::string appMenuWord,
                      const std::vector<std::string>& titles);

    // Normal form C, then the menu-title normal form (trimmed, a trailing ellipsis dropped,
    // lower-cased), then every right single quotation mark made an apostrophe: titles match
    // across case, ellipses, decomposed accents and curly apostrophes.
    static std::string folded(std::string_view title);

    // The family's bundle ids.
    const TextSet& bundleIDs() const { return bundleIDs_; }
    // The folded titles of the menu that holds the commands, in every listed language.
    const TextSet& menuTitles() const { return menuTitles_; }
    // The English key of that menu.
    const std::string& englishMenu() const { return englishMenu_; }
    // The English keys of the family's other top-level menus.
    const TextSet& otherMenus() const { return otherMenus_; }
    // A lower-case word of the family's app-name menu.
    const std::string& appMenuWord() const { return appMenuWord_; }
    // Each command's folded title mapped to the title as listed.
    const TextMap& canonical() const { return canonical_; }
    // The folded command titles.
    const TextSet& titles() const { return titles_; }

  private:
    TextSet bundleIDs_;
    TextSet menuTitles_;
    std::string englishMenu_;
    TextSet otherMenus_;
    std::string appMenuWord_;
    TextMap canonical_;
    TextSet titles_;
};

}  // namespace vz
