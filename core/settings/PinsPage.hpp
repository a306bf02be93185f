#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/PinStore.hpp"
#include "core/strip/StripComposition.hpp"

namespace vz {

// The Pins page: what it lists of the pin store, in which sections and order, and what each row
// offers. The page keeps nothing: every change is an operation of the strip model, which
// publishes the new store, and the page is laid out again from it.
struct PinsPage {
    using Path = PinStore::Path;
    // The name shown for an app; none when it has none.
    using AppName = std::function<std::optional<std::string>(const std::string&)>;

    static constexpr const char* emptyHeader = "Pins";
    static constexpr const char* emptyTitle = "No pins yet";
    static constexpr const char* emptySymbol = "pin.slash";
    static constexpr const char* emptyDetailBefore = "Search an app's menus (";
    static constexpr const char* emptyDetailAfter =
        ") and pin a command, or right-click a command on the strip and choose Pin.";
    static constexpr const char* globalHeader = "Pins for every app";
    static constexpr const char* appHeaderPrefix = "Pins for ";
    static constexpr const char* footer =
        "Drag or use the arrows to reorder. The first pin takes place 1 on the strip.";
    static constexpr const char* reorderHint = "Drag or use the arrows to reorder.";
    static constexpr const char* removedHeader = "Removed default commands";
    static constexpr const char* restore = "Restore";
    static constexpr const char* moveUp = "Move Up";
    static constexpr const char* moveDown = "Move Down";
    static constexpr const char* removePin = "Remove pin";
    static constexpr const char* moveUpSymbol = "chevron.up";
    static constexpr const char* moveDownSymbol = "chevron.down";
    static constexpr const char* removeSymbol = "minus.circle";
    // Between the titles of a path.
    static constexpr const char* separator = " › ";

    // One pin row's id: its path. Its text form is what a drag carries.
    struct PinID {
        Path path;
        std::string text() const;
        bool operator==(const PinID&) const = default;
        auto operator<=>(const PinID&) const = default;
    };

    // One list of pins: every app's (no bundle id) or one app's.
    struct Section {
        std::optional<std::string> bundleID;
        std::string header;
        std::vector<Path> paths;
        // Where the list stands on the strip, after the hint on reordering.
        std::string footer = PinsPage::footer;
        // For each path, why it does not show on the strip; none when it does.
        std::vector<std::optional<std::string>> notes = {};
        std::optional<std::string> note(std::size_t index) const {
            return index < notes.size() ? notes[index] : std::nullopt;
        }
        bool operator==(const Section&) const = default;
    };

    // A preset command removed from an app's strip.
    struct Removed {
        std::string bundleID;
        Path path;
        // The command's readable path, and the app's name (its bundle id without one).
        std::string title;
        std::string app;
        bool operator==(const Removed&) const = default;
    };

    struct Layout {
        // No pins at all (removed commands may still follow).
        bool empty = false;
        // Every app's pins first, then each app's in ascending order of bundle id.
        std::vector<Section> sections;
        // By bundle id, then in each app's stored order.
        std::vector<Removed> removed;
        bool operator==(const Layout&) const = default;
    };

    // The page for the stores the strip is made from: each list's places on the strip follow
    // the strip's own rule, every app's as they stand in an app with no commands or pins of its
    // own. Headers and names are one clean line each, whatever the stores and desktop entries
    // hold.
    static Layout layout(const PinStore& pins, const std::vector<CustomAction>& actions,
                         const AppSetStore& sets, const AppName& name);
    // A list's footer and its rows' notes, from what the strip shows ahead of the app's own
    // places (every app's pins: in an app with nothing of its own).
    static std::string sectionFooter(const StripComposition::Ahead& ahead, bool everyApp);
    // The apps, by name, whose strips still show one of every app's pins; empty: none.
    using ShowsIn = std::function<std::string(const Path&)>;
    static std::vector<std::optional<std::string>> notes(const StripComposition::Ahead& ahead,
                                                         bool everyApp,
                                                         const std::vector<Path>& paths,
                                                         const ShowsIn& showsIn = {});
    // A pinned path as its row reads: the menu titles, each one clean line, joined by
    // `separator`.
    static std::string title(const Path& path);

    // The empty state's detail around the search hot key, as the user reads it.
    static std::string emptyDetail(const std::string& hotKey);
    // The named actions of the row at `index` of a list of `count`: "Move Up" after the first
    // row, "Move Down" before the last.
    static std::vector<std::string> rowActions(std::size_t index, std::size_t count);
    // Each path's id, in order.
    static std::vector<std::string> ids(const std::vector<Path>& paths);
};

}  // namespace vz
