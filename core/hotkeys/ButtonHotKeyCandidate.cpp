/*
 * Builds the list of strip buttons that may carry a hot key of their own, from custom commands,
 * pins and app sets, keeping one entry per button, and looks buttons up in that list. The
 * file-local add removes duplicates and cleans names for all, find uses the same sameButton test,
 * and bindings reduces a list to its distinct button and app pairs.
 */
#include "core/hotkeys/ButtonHotKeyCandidate.hpp"

#include <algorithm>

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Text.hpp"

namespace vz {

namespace {

// Skips a candidate whose button is already listed, so the earlier source wins; only a kept
// candidate has its name cut to one line.
void add(std::vector<ButtonHotKeyCandidate>& list, ButtonHotKeyCandidate candidate) {
    const bool known = std::any_of(list.begin(), list.end(), [&](const ButtonHotKeyCandidate& c) {
        return c.target.sameButton(candidate.target);
    });
    if (!known) {
        // Names come from the settings file and apps' menus; they are shown and quoted.
        candidate.name = Text::displayLine(candidate.name, MenuTarget::longestTitle);
        list.push_back(std::move(candidate));
    }
}

}  // namespace

// Orders by target first and by bundle id only on a tie; a missing bundle id sorts before any
// present one.
bool ButtonHotKeyCandidate::Binding::operator<(const Binding& other) const {
    if (target < other.target) {
        return true;
    }
    if (other.target < target) {
        return false;
    }
    return bundleID < other.bundleID;
}

std::vector<ButtonHotKeyCandidate> ButtonHotKeyCandidate::all(
    const std::vector<CustomAction>& actions, const PinStore& pins, const AppSetStore& sets) {
    std::vector<ButtonHotKeyCandidate> list;
    for (const auto& action : actions) {
        add(list, {ButtonTarget::action(action.id), action.name, action.bundleID, {}});
    }
    // Empty paths are skipped, as they have no last title to name the button; a pin of File > Save
    // becomes a button named Save for every app.
    for (const auto& path : pins.globalPins) {
        if (!path.empty()) {
            add(list, {ButtonTarget::menu(std::nullopt, path), path.back(), std::nullopt, {path}});
        }
    }
    // The apps of both stores are merged into an ordered set, so each app is visited once and in
    // bundle id order, even when only one store knows it.
    std::set<std::string> bundleIDs;
    for (const auto& [bundleID, paths] : pins.appPins) {
        bundleIDs.insert(bundleID);
    }
    for (const auto& [bundleID, set] : sets.sets()) {
        bundleIDs.insert(bundleID);
    }
    for (const auto& bundleID : bundleIDs) {
        if (auto set = sets.set(bundleID)) {
            for (const auto& item : set->items) {
                // Items that run a command, or whose first path is missing or empty, give no menu
                // button.
                if (item.action || item.paths.empty() || item.paths.front().empty()) {
                    continue;
                }
                const Path& main = item.paths.front();
                // The first path is the button's target; the item's label, or else that path's
                // last title, names it, and every path of the item is kept.
                add(list, {ButtonTarget::menu(bundleID, main), item.label.value_or(main.back()),
                           bundleID, item.paths});
            }
        }
        if (auto it = pins.appPins.find(bundleID); it != pins.appPins.end()) {
            for (const auto& path : it->second) {
                if (!path.empty()) {
                    add(list, {ButtonTarget::menu(bundleID, path), path.back(), bundleID, {path}});
                }
            }
        }
    }
    return list;
}

std::optional<ButtonHotKeyCandidate> ButtonHotKeyCandidate::find(
    const ButtonTarget& target, const std::vector<ButtonHotKeyCandidate>& in) {
    for (const auto& candidate : in) {
        if (candidate.target.sameButton(target)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::set<ButtonHotKeyCandidate::Binding> ButtonHotKeyCandidate::bindings(
    const std::vector<ButtonHotKeyCandidate>& candidates) {
    std::set<Binding> out;
    for (const auto& candidate : candidates) {
        // Candidates with an equal target and bundle id collapse into one binding.
        out.insert(Binding{candidate.target, candidate.bundleID});
    }
    return out;
}

}  // namespace vz
