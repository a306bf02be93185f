#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/Date.hpp"
#include "core/suggestions/UsageItemKey.hpp"

namespace vz::test {

inline const std::string app = "com.example.pages";
inline const Date t0{1'800'000'000.0};
constexpr double hour = 3600;
constexpr double day = 86'400;

// The key of Edit > Find in the app.
inline const UsageItemKey findKey(app, {"Edit", "Find"});

// A scanned menu item "menu > title" (or of a longer path) of an ordinary app menu.
inline MenuItemInfo usageItem(const std::string& title, const std::string& menu = "Edit",
                              std::optional<std::string> key = std::nullopt,
                              std::optional<std::string> identifier = std::nullopt) {
    MenuItemInfo::Fields f;
    f.title = title;
    f.menu = menu;
    f.menuIndex = 3;
    f.cmdChar = std::move(key);
    f.hasShortcut = f.cmdChar.has_value();
    f.identifier = std::move(identifier);
    return MenuItemInfo(f);
}

inline MenuItemInfo itemAt(const std::vector<std::string>& path) {
    MenuItemInfo::Fields f;
    f.title = path.back();
    f.menu = path.front();
    f.path = path;
    f.menuIndex = 3;
    return MenuItemInfo(f);
}

}  // namespace vz::test
