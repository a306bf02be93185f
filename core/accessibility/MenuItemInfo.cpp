/*
 * Builds menu item records from their fields and formats an item's shortcut for display. It also
 * hashes every field the constructor sets, so items can serve as keys in unordered containers.
 */
#include "core/accessibility/MenuItemInfo.hpp"

#include "core/base/Hashing.hpp"

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {}  // namespace

// Without an explicit path, the path defaults to {menu, title}. That default reads the members,
// not the moved-from fields, so it depends on menu and title being declared before path.
MenuItemInfo::MenuItemInfo(Fields fields)
    : title(std::move(fields.title)),
      menu(std::move(fields.menu)),
      path(fields.path ? std::move(*fields.path) : std::vector<std::string>{menu, title}),
      enabled(fields.enabled),
      hasShortcut(fields.hasShortcut),
      cmdChar(std::move(fields.cmdChar)),
      modifiers(fields.modifiers),
      cmdGlyph(fields.cmdGlyph),
      cmdVirtualKey(fields.cmdVirtualKey),
      menuIndex(fields.menuIndex),
      section(fields.section),
      inLastSection(fields.inLastSection),
      hasMark(fields.hasMark),
      holdsState(fields.holdsState),
      isWindowTitle(fields.isWindowTitle),
      identifier(std::move(fields.identifier)),
      unreadableLanguage(fields.unreadableLanguage),
      thaiOnSibling(fields.thaiOnSibling) {}

// A delete glyph or delete virtual key takes precedence over the character. Otherwise, a missing
// or empty character gives no text, and the two control characters also show the erase symbol. Any
// other character is upper-cased, so "s" becomes "S", before MenuPicker::shortcutText combines it
// with the modifiers.
std::optional<std::string> MenuItemInfo::shortcutText() const {
    std::string key;
    if (cmdGlyph == deleteGlyph || cmdVirtualKey == deleteVirtualKey) {
        key = "⌫";
    } else if (!cmdChar || cmdChar->empty()) {
        return std::nullopt;
    } else if (*cmdChar == "\x08" || *cmdChar == "\x7F") {
        key = "⌫";
    } else {
        key = Text::uppercased(*cmdChar);
    }
    return MenuPicker::shortcutText(key, modifiers);
}

}  // namespace vz

std::size_t std::hash<vz::MenuItemInfo>::operator()(const vz::MenuItemInfo& item) const noexcept {
    std::hash<std::string> text;
    std::size_t seed = text(item.title);
    vz::hashCombine(seed, text(item.menu));
    // The path's length is mixed in before its components, so the same texts split into a
    // different number of components feed a different sequence.
    vz::hashCombine(seed, item.path.size());
    for (const auto& component : item.path) {
        vz::hashCombine(seed, text(component));
    }
    vz::hashCombine(seed, item.enabled);
    vz::hashCombine(seed, item.hasShortcut);
    vz::hashCombineOptional(seed, item.cmdChar);
    vz::hashCombine(seed, static_cast<std::size_t>(item.modifiers));
    vz::hashCombineOptional(seed, item.cmdGlyph);
    vz::hashCombineOptional(seed, item.cmdVirtualKey);
    vz::hashCombine(seed, static_cast<std::size_t>(item.menuIndex));
    vz::hashCombineOptional(seed, item.section);
    vz::hashCombine(seed, item.inLastSection);
    vz::hashCombine(seed, item.hasMark);
    vz::hashCombine(seed, item.holdsState);
    vz::hashCombine(seed, item.isWindowTitle);
    vz::hashCombineOptional(seed, item.identifier);
    vz::hashCombineOptional(seed, item.unreadableLanguage);
    vz::hashCombine(seed, item.thaiOnSibling);
    return seed;
}
