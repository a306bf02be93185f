#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/base/UUID.hpp"
#include "core/editing/ArrangeGroup.hpp"

namespace vz {

// One button of the live strip seen for arranging: the list it belongs to (none: it cannot be
// arranged) and its entry in that list.
struct ArrangeSlot {
    // A custom command by id, or a menu path (titles compared exactly).
    struct Ref {
        struct Action {
            UUID id;
            bool operator==(const Action&) const = default;
        };
        struct Path {
            std::vector<std::string> titles;
            bool operator==(const Path&) const = default;
        };

        std::variant<Action, Path> value;

        static Ref action(UUID id) { return Ref{Action{id}}; }
        static Ref path(std::vector<std::string> titles) { return Ref{Path{std::move(titles)}}; }
        const Action* asAction() const { return std::get_if<Action>(&value); }
        const Path* asPath() const { return std::get_if<Path>(&value); }

        bool operator==(const Ref&) const = default;
    };

    std::optional<ArrangeGroup> group;
    std::optional<Ref> ref;
    // A menu command chosen automatically for a free place, held by no list yet.
    bool automatic = false;
    // The button's path joined with U+001F: its identity on the strip.
    std::string buttonID;
    // The button's label, or its title when the label is empty.
    std::string name;

    bool isMovable() const { return group.has_value(); }

    bool operator==(const ArrangeSlot&) const = default;
};

}  // namespace vz
