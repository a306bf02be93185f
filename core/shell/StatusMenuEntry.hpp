#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// One row of the status menu before it becomes a menu item.
struct StatusMenuEntry {
    // What a command row does.
    enum class Command : std::uint8_t {
        showStrip,
        searchMenus,
        editStrip,
        toggleApp,
        snooze,
        resume,
        accessibility,
        checkAccess,
        settings,
        welcome,
        checkForUpdates,
        quit,
    };

    // What the row is: a command, the menu's header, a line of text that cannot be chosen, or a
    // separator.
    struct Kind {
        enum class Tag : std::uint8_t { item, header, note, separator };
        Tag tag = Tag::separator;
        // For `item` only.
        std::optional<Command> command;

        static Kind item(Command command) { return Kind{Tag::item, command}; }
        static Kind header() { return Kind{Tag::header, std::nullopt}; }
        static Kind note() { return Kind{Tag::note, std::nullopt}; }
        static Kind separator() { return Kind{Tag::separator, std::nullopt}; }

        bool operator==(const Kind&) const = default;
    };

    std::string title;
    // The key equivalent; empty for none.
    std::string key;
    // The key equivalent's modifier mask (`Keys::Modifier` bits).
    std::uint32_t modifiers = 0;
    Kind kind;
    // A system symbol shown beside the title.
    std::optional<std::string> symbol;

    bool operator==(const StatusMenuEntry&) const = default;
};

}  // namespace vz
