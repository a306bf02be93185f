#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/Keys.hpp"

namespace vz {

// One item read from the front app's menu bar.
struct MenuItemInfo {
    // The fields as a caller gives them; an absent path becomes the menu followed by the title.
    struct Fields {
        std::string title{};
        std::string menu{};
        std::optional<std::vector<std::string>> path{};
        bool enabled = true;
        bool hasShortcut = false;
        std::optional<std::string> cmdChar{};
        int modifiers = 0;
        std::optional<int> cmdGlyph{};
        std::optional<int> cmdVirtualKey{};
        int menuIndex = 0;
        std::optional<int> section{};
        bool inLastSection = false;
        bool hasMark = false;
        bool holdsState = false;
        bool isWindowTitle = false;
        std::optional<std::string> identifier{};
        std::optional<bool> unreadableLanguage{};
        bool thaiOnSibling = false;
    };

    // The key-equivalent glyph of the delete-left key and the virtual key code of Delete.
    static constexpr int deleteGlyph = 23;
    static constexpr int deleteVirtualKey = Keys::Code::deleteKey;

    MenuItemInfo() = default;
    explicit MenuItemInfo(Fields fields);

    std::string title{};
    std::string menu{};
    // The titles from the top-level menu down to the item.
    std::vector<std::string> path{};
    bool enabled = true;
    bool hasShortcut = false;
    // The key-equivalent character as the app reports it.
    std::optional<std::string> cmdChar{};
    // Accessibility modifier bits: 1 Shift, 2 Option, 4 Control, 8 no Command key.
    int modifiers = 0;
    std::optional<int> cmdGlyph{};
    std::optional<int> cmdVirtualKey{};
    // 0 the system menu, 1 the application's own menu, then the other menus in bar order.
    int menuIndex = 0;
    // The separator-delimited group within the menu that directly holds the item.
    std::optional<int> section{};
    bool inLastSection = false;
    bool hasMark = false;
    // The item holds a state, marked or not: a check item or one value of a radio group.
    bool holdsState = false;
    bool isWindowTitle = false;
    std::optional<std::string> identifier{};
    std::optional<bool> unreadableLanguage{};
    bool thaiOnSibling = false;

    // The display text of the key equivalent, with the Delete key shown as "⌫".
    std::optional<std::string> shortcutText() const;

    bool operator==(const MenuItemInfo&) const = default;
};

}  // namespace vz

template <>
struct std::hash<vz::MenuItemInfo> {
    std::size_t operator()(const vz::MenuItemInfo& item) const noexcept;
};
