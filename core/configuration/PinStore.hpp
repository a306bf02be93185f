#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/PinScope.hpp"
#include "core/base/Defaults.hpp"
#include "core/search/PinOutcome.hpp"

namespace vz {

// The menu commands pinned to the strip for one app or for every app, and the built-in preset
// slots hidden per app. Paths are compared through toggle keys, never as plain texts, so that
// "View › Show Sidebar" and "View › Hide Sidebar" are the same pin.
struct PinStore {
    using Path = std::vector<std::string>;
    using PathList = std::vector<Path>;

    std::map<std::string, PathList> appPins;
    PathList globalPins;
    std::map<std::string, PathList> hiddenPresets;

    struct Key {
        static constexpr const char* appPins = "appPins";
        static constexpr const char* globalPins = "globalPins";
        static constexpr const char* hiddenPresets = "hiddenPresets";
    };

    // Reads the three keys element by element: a path or an app entry that cannot be read is
    // skipped and the rest are kept. When cleaning changed what was read, the keys that were read
    // whole are written back at once; a key holding something unreadable is left as stored until
    // the next save.
    static PinStore load(Defaults& defaults);
    void save(Defaults& defaults) const;

    PinStore cleaned() const;
    // The path without quoted text, when it has at least two components and none is blank.
    static std::optional<Path> storable(const Path& path);

    const PathList& pins(const std::optional<std::string>& bundleID) const;
    const PathList& hiddenPresetsFor(const std::optional<std::string>& bundleID) const;
    bool isPinned(const Path& path, PinScope scope,
                  const std::optional<std::string>& bundleID) const;
    void setPinned(const Path& path, PinScope scope, const std::optional<std::string>& bundleID,
                   bool pinned);
    void unpinEverywhere(const Path& path, const std::optional<std::string>& bundleID);
    void setPresetHidden(const Path& path, const std::string& bundleID, bool hidden);

    // The app's pins plus the global pins.
    int pinCount(const std::optional<std::string>& bundleID) const;
    PinOutcome addPin(const Path& path, PinScope scope, const std::optional<std::string>& bundleID,
                      int limit);
    // Moves the pins at the positions to the destination (the usual move of a set of offsets);
    // the app's list for a bundle id, the global list without one. Invalid input changes nothing.
    void movePins(const std::optional<std::string>& bundleID, const std::vector<int>& from, int to);
    void movePin(const std::optional<std::string>& bundleID, int at, int by);

    bool operator==(const PinStore&) const = default;

  private:
    PathList* list(const std::optional<std::string>& bundleID);
    void storeList(const std::optional<std::string>& bundleID, PathList list);
};

}  // namespace vz
