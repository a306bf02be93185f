#include "core/accessibility/MenuItemInfo.hpp"

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

void combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

template <class T>
void combineOptional(std::size_t& seed, const std::optional<T>& value) {
    combine(seed, value ? std::hash<T>{}(*value) + 1 : 0);
}

}  // namespace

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
      isWindowTitle(fields.isWindowTitle),
      identifier(std::move(fields.identifier)),
      unreadableLanguage(fields.unreadableLanguage),
      thaiOnSibling(fields.thaiOnSibling) {}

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
    vz::combine(seed, text(item.menu));
    vz::combine(seed, item.path.size());
    for (const auto& component : item.path) {
        vz::combine(seed, text(component));
    }
    vz::combine(seed, item.enabled);
    vz::combine(seed, item.hasShortcut);
    vz::combineOptional(seed, item.cmdChar);
    vz::combine(seed, static_cast<std::size_t>(item.modifiers));
    vz::combineOptional(seed, item.cmdGlyph);
    vz::combineOptional(seed, item.cmdVirtualKey);
    vz::combine(seed, static_cast<std::size_t>(item.menuIndex));
    vz::combineOptional(seed, item.section);
    vz::combine(seed, item.inLastSection);
    vz::combine(seed, item.hasMark);
    vz::combine(seed, item.isWindowTitle);
    vz::combineOptional(seed, item.identifier);
    vz::combineOptional(seed, item.unreadableLanguage);
    vz::combine(seed, item.thaiOnSibling);
    return seed;
}
