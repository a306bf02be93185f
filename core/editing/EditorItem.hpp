#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base/UUID.hpp"

namespace vz {

// One place of the strip being edited: what it runs, and the label and symbol the user gave it.
// The initialiser cleans the label (one line of at most 24 characters, none when empty) and the
// symbol (at most 64 characters without white space, none otherwise); the fields may be set
// one by one afterwards, uncleaned.
struct EditorItem {
    using Path = std::vector<std::string>;

    // What a place runs: a menu command of the app (its alternative paths), a custom command (by
    // id), or one pinned menu path.
    struct Content {
        struct Menu {
            std::vector<Path> paths;
            bool operator==(const Menu&) const = default;
        };
        struct Action {
            UUID id;
            bool operator==(const Action&) const = default;
        };
        struct Pin {
            Path path;
            bool operator==(const Pin&) const = default;
        };

        std::variant<Menu, Action, Pin> value;

        static Content menu(std::vector<Path> paths) { return Content{Menu{std::move(paths)}}; }
        static Content action(UUID id) { return Content{Action{id}}; }
        static Content pin(Path path) { return Content{Pin{std::move(path)}}; }

        const Menu* asMenu() const { return std::get_if<Menu>(&value); }
        const Action* asAction() const { return std::get_if<Action>(&value); }
        const Pin* asPin() const { return std::get_if<Pin>(&value); }

        bool operator==(const Content&) const = default;
    };

    UUID id;
    Content content;
    std::optional<std::string> label;
    std::optional<std::string> symbol;

    EditorItem(UUID id, Content content, const std::optional<std::string>& label = std::nullopt,
               const std::optional<std::string>& symbol = std::nullopt);

    // The command id of a custom-command place; none otherwise.
    std::optional<UUID> actionID() const;
    // The paths of a menu place; none otherwise (a pin's path is not reported here).
    std::optional<std::vector<Path>> menuPaths() const;

    bool operator==(const EditorItem&) const = default;
};

}  // namespace vz
