#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/configuration/PresetKeys.hpp"
#include "core/configuration/PresetSlot.hpp"

namespace vz {

// The built-in strip of one app, and the title matching through which menu paths are compared
// with preset paths. The presets are built once, on first use, and never change; every function
// here is pure and may run on any thread.
struct MenuPreset {
    using Path = std::vector<std::string>;

    // Compared exactly (case-sensitive).
    std::string bundleID;
    // The preset's buttons in strip order.
    std::vector<PresetSlot> slots;

    bool operator==(const MenuPreset&) const = default;

    static const MenuPreset& safari();
    static const MenuPreset& finder();
    static const MenuPreset& preview();
    // The presets of further apps, in their order.
    static const std::vector<MenuPreset>& more();
    // Safari, Finder and Preview, then every preset of `more()`.
    static const std::vector<MenuPreset>& all();
    // The (on word, off word) pairs whose titles count as one command.
    static const std::vector<std::pair<std::string, std::string>>& togglePairs();

    // The first preset of `all()` for the bundle id; none for no id or an app without one.
    static std::optional<MenuPreset> preset(std::optional<std::string_view> bundleID);
    // The slot's first path, or the empty path.
    static Path slotKey(const PresetSlot& slot);
    // The comparison key of a title: its English key with a leading word of a toggle pair
    // replaced by the pair, so that "Show Sidebar" and "Hide Sidebar" give equal keys.
    static std::string toggleKey(std::string_view title);
    // The toggle key of a title whose English key is already known.
    static std::string toggleKeyOfEnglishKey(std::string key);
    // The toggle key of each title of the path, in order.
    static std::vector<std::string> toggleKeys(const Path& path);
    // Same length and equal toggle keys at every place (two empty paths are the same slot).
    static bool sameSlot(const Path& a, const Path& b);
    // The current key of the app's preset slot that a stored path names through one of its
    // alternatives; the path unchanged otherwise.
    static Path currentSlotKey(const Path& path, std::optional<std::string_view> bundleID);
    // Whether a scanned item's path answers a preset path: at every place the item's toggle key
    // begins with the preset's (not empty) and does not go on with a letter or a number.
    static bool matches(const Path& itemPath, const Path& presetPath);
    // The test of `matches` at one place, on the two toggle keys.
    static bool keyMatches(std::string_view itemKey, std::string_view presetKey);
    // Which of the titles of one menu level a title means: an exact title first, then an equal
    // toggle key, then an equal toggle key of the text before a quoted span.
    static std::optional<std::size_t> resolve(std::string_view title,
                                              const std::vector<std::string>& among);
    // Whether one of the hidden paths is the same slot as the slot's key.
    static bool isHidden(const PresetSlot& slot, const std::vector<Path>& hidden);
    // The readable form of a path: titles without quoted text joined by " › ", or "Shortcut "
    // and the keys for a keys path.
    static std::string displayPath(const Path& path, std::optional<std::string_view> bundleID);
    // The path is not empty and its first title is the keys marker.
    static bool isKeysPath(const Path& path);
    // The keys of the app's preset slot that has a path of the same slot as the given one.
    static std::optional<PresetKeys> keys(const Path& slotPath,
                                          std::optional<std::string_view> bundleID);
};

}  // namespace vz
