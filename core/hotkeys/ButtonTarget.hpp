#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base/UUID.hpp"

namespace vz {

// What a per-button hot key presses: a menu command of an app (or of every app), or a custom
// command.
struct ButtonTarget {
    struct Menu {
        std::optional<std::string> bundleID;  // none: pinned for every app
        std::vector<std::string> path;
        bool operator==(const Menu&) const = default;
    };
    struct Action {
        UUID id;
        bool operator==(const Action&) const = default;
    };

    std::variant<Menu, Action> value;

    static ButtonTarget menu(std::optional<std::string> bundleID, std::vector<std::string> path) {
        return ButtonTarget{Menu{std::move(bundleID), std::move(path)}};
    }
    static ButtonTarget action(UUID id) { return ButtonTarget{Action{id}}; }

    const Menu* asMenu() const { return std::get_if<Menu>(&value); }
    const Action* asAction() const { return std::get_if<Action>(&value); }

    // The same button: menu targets of one app with paths of the same slot, or one command.
    bool sameButton(const ButtonTarget& other) const;

    // The app scope: none when unknown (a deleted custom command); a present none for every app.
    using Scope = std::optional<std::optional<std::string>>;
    using ActionScope = std::function<Scope(const UUID&)>;
    Scope scope(const ActionScope& actionScope) const;

    nlohmann::json toJson() const;
    static std::optional<ButtonTarget> fromJson(const nlohmann::json& json);

    bool operator==(const ButtonTarget&) const = default;
    bool operator<(const ButtonTarget& other) const;
};

}  // namespace vz

template <>
struct std::hash<vz::ButtonTarget> {
    std::size_t operator()(const vz::ButtonTarget& target) const noexcept;
};
