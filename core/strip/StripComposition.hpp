#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/base/UUID.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/PinStore.hpp"
#include "core/configuration/StripPreferences.hpp"

namespace vz {

// How the strip makes up an app's row, the one rule the strip and every page that lists what
// goes on the strip follow: the custom commands shown in the strip that apply to the app come
// first, in their stored order (those the app's own places hold stand there instead); then the
// app's pins, the pins for every app, the app's own places (its set, or its built-in preset),
// what is filled in from its menus and the buttons for what is selected; the strip has six
// places, and whatever comes after the sixth is left off.
struct StripComposition {
    StripComposition() = delete;

    // The strip's places.
    static constexpr int places = StripPreferences::maxButtons;

    // The row for the app (none: no app in front): the custom commands first, then what `rest`
    // gives for the places left (never asked for fewer than none), cut to the strip's places.
    // `own` are the commands the app's own places hold.
    static std::vector<StripButton> row(const std::optional<std::string>& bundleID,
                                        const std::vector<CustomAction>& actions,
                                        const std::set<UUID>& own,
                                        const std::function<std::vector<StripButton>(int)>& rest);

    // The commands the app's stored places hold.
    static std::set<UUID> ownCommands(const std::optional<std::string>& bundleID,
                                      const AppSetStore& sets);

    // One command or pin that the strip puts ahead of the app's own places.
    struct Entry {
        enum class Kind { command, appPin, globalPin };
        Kind kind = Kind::command;
        // The command's id (a command), or the pinned path (a pin).
        std::optional<UUID> command{};
        PinStore::Path path{};
        // The place it takes, counted from 1; none when it takes none.
        std::optional<int> place{};
        // The button the strip shows for it (a placed entry's).
        StripButton button{};
        bool operator==(const Entry&) const = default;
    };

    // What the strip shows ahead of the app's own places, as it stands when the app's menus hold
    // every pinned command: every custom command shown in the strip for the app and every pin,
    // in the strip's order, each with the place it takes.
    struct Ahead {
        std::vector<Entry> entries;

        // How many places the entries take, and of which kind.
        int taken() const;
        int commands() const;
        int pins() const;
        // No place is left for anything after them.
        bool full() const { return taken() >= places; }
        // The buttons of the placed entries, in order.
        std::vector<StripButton> buttons() const;
        // The entry of a command, or of a pin of one kind; none when it is not there. The entry
        // lives in this value, so a value about to go cannot be asked.
        const Entry* command(const UUID& id) const&;
        const Entry* pin(Entry::Kind kind, const PinStore::Path& path) const&;
        const Entry* command(const UUID& id) const&& = delete;
        const Entry* pin(Entry::Kind kind, const PinStore::Path& path) const&& = delete;
        bool operator==(const Ahead&) const = default;
    };

    static Ahead ahead(const std::optional<std::string>& bundleID, const PinStore& pins,
                       const std::vector<CustomAction>& actions, const std::set<UUID>& own);
};

}  // namespace vz
