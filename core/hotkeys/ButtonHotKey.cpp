/*
 * Stores, checks and applies the keyboard shortcuts given to strip commands. An entry pairs a
 * button target with a hot key and goes to and from JSON. The store keeps at most `cap` entries,
 * with one key per button and no two buttons sharing keys. `set` and `restore` go through
 * `problem`, which refuses a shortcut in a fixed order of checks. `load`, `save`, `retarget` and
 * `prune` read, write and rewrite the whole list. `wanted` and `ButtonHotKeyGate::mayFire` decide
 * which shortcuts apply to the front app.
 */
#include "core/hotkeys/ButtonHotKey.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/base/Json.hpp"

namespace vz {

nlohmann::json ButtonHotKey::toJson() const {
    return {{"target", target.toJson()}, {"hotKey", hotKey.toJson()}};
}

std::optional<ButtonHotKey> ButtonHotKey::fromJson(const nlohmann::json& json) {
    // Both members must be present and both must parse; a missing or bad part drops the whole
    // entry.
    const auto* target = Json::member(json, "target");
    const auto* key = Json::member(json, "hotKey");
    if (!target || !key) {
        return std::nullopt;
    }
    auto t = ButtonTarget::fromJson(*target);
    auto k = HotKey::fromJson(*key);
    if (!t || !k) {
        return std::nullopt;
    }
    return ButtonHotKey{std::move(*t), std::move(*k)};
}

std::string ButtonHotKeyProblem::message(
    const HotKey& key, const std::function<std::string(const ButtonTarget&)>& buttonName) const {
    const std::string keyText = key.displayText();
    // With no target or no naming function the name is empty, so the quoted name in the text is
    // blank.
    const std::string name = target && buttonName ? buttonName(*target) : std::string();
    switch (kind) {
        case sameAsButton:
            return keyText + " is already the shortcut of “" + name + "”.";
        case sameAsKeystroke:
            return "“" + name + "” sends " + keyText +
                   ", so it cannot also be a Vuviduzo shortcut.";
        case noModifier:
            return "Add ⌘, ⌥ or ⌃ so the shortcut cannot take ordinary typing.";
        case sameAsOpen:
            return keyText + " already shows or hides the strip.";
        case sameAsSearch:
            return keyText + " already opens the menu search.";
        case capReached:
            return "Up to " + std::to_string(ButtonHotKeyStore::cap) +
                   " commands can have a shortcut. Clear one first.";
    }
    // Reached only for a kind the switch does not cover.
    return "";
}

std::vector<ButtonHotKey> ButtonHotKeyStore::cleaned(const std::vector<ButtonHotKey>& entries) {
    std::vector<ButtonHotKey> kept;
    for (const auto& entry : entries) {
        // Entries past `cap` are dropped after the kept list fills; skipped entries do not count
        // towards it.
        if (kept.size() >= cap) {
            break;
        }
        if (!entry.hotKey.isUsable()) {
            continue;
        }
        // A menu target with an empty path names no menu item, so its entry is dropped.
        if (const auto* menu = entry.target.asMenu(); menu && menu->path.empty()) {
            continue;
        }
        // The first entry wins. With A on ⌘K then B on ⌘K, B is dropped; a second key for A would
        // be dropped too.
        const bool clash = std::any_of(kept.begin(), kept.end(), [&](const ButtonHotKey& k) {
            return k.target.sameButton(entry.target) || k.hotKey.sameKeys(entry.hotKey);
        });
        if (!clash) {
            kept.push_back(entry);
        }
    }
    return kept;
}

ButtonHotKeyStore ButtonHotKeyStore::load(const Defaults& defaults) {
    auto data = defaults.data(key);
    // A missing value, text that does not parse or JSON that is not an array each give an empty
    // store.
    if (!data) {
        return {};
    }
    auto json = Json::parse(stringFromData(*data));
    if (!json || !json->is_array()) {
        return {};
    }
    return ButtonHotKeyStore(Json::decodeEach(*json, [](const nlohmann::json& element) {
        // Numbers, strings and other scalar elements are turned into nullopt without being
        // decoded.
        return element.is_structured() ? ButtonHotKey::fromJson(element) : std::nullopt;
    }));
}

void ButtonHotKeyStore::save(Defaults& defaults) const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : entries_) {
        list.push_back(entry.toJson());
    }
    // Sorted dumping makes the same entries always give the same stored bytes.
    defaults.set(key, dataFromString(Json::dumpSorted(list)));
}

std::optional<HotKey> ButtonHotKeyStore::hotKey(const ButtonTarget& target) const {
    for (const auto& entry : entries_) {
        if (entry.target.sameButton(target)) {
            return entry.hotKey;
        }
    }
    return std::nullopt;
}

std::optional<ButtonHotKeyProblem> ButtonHotKeyStore::problem(
    const HotKey& key, const ButtonTarget& target, const std::optional<HotKey>& open,
    const std::optional<HotKey>& search) const {
    // The checks run in this order, so a key that is unusable and also taken reports only
    // `noModifier`.
    if (!key.isUsable()) {
        return ButtonHotKeyProblem{ButtonHotKeyProblem::noModifier, std::nullopt};
    }
    if (open && open->sameKeys(key)) {
        return ButtonHotKeyProblem{ButtonHotKeyProblem::sameAsOpen, std::nullopt};
    }
    if (search && search->sameKeys(key)) {
        return ButtonHotKeyProblem{ButtonHotKeyProblem::sameAsSearch, std::nullopt};
    }
    for (const auto& entry : entries_) {
        // The target's own current key is not a clash, so setting the same key again passes.
        if (!entry.target.sameButton(target) && entry.hotKey.sameKeys(key)) {
            return ButtonHotKeyProblem{ButtonHotKeyProblem::sameAsButton, entry.target};
        }
    }
    // The cap counts only new targets. Changing the key of a command that already has one is
    // allowed even when the store holds `cap` entries.
    if (!hotKey(target) && entries_.size() >= cap) {
        return ButtonHotKeyProblem{ButtonHotKeyProblem::capReached, std::nullopt};
    }
    return std::nullopt;
}

std::optional<std::string> ButtonHotKeyStore::systemWarning(const HotKey& key,
                                                            const std::vector<HotKey>& system) {
    for (const auto& taken : system) {
        if (taken.sameKeys(key)) {
            return key.displayText() +
                   " is also a desktop shortcut. Vuviduzo's may not fire while that one is on "
                   "(your desktop's keyboard shortcut settings).";
        }
    }
    return std::nullopt;
}

std::optional<ButtonHotKeyProblem> ButtonHotKeyStore::set(const std::optional<HotKey>& key,
                                                          const ButtonTarget& target,
                                                          const std::optional<HotKey>& open,
                                                          const std::optional<HotKey>& search) {
    // A nullopt key clears the target's shortcut and never fails.
    if (!key) {
        std::erase_if(entries_, [&](const ButtonHotKey& e) { return e.target.sameButton(target); });
        return std::nullopt;
    }
    // A refused key leaves the store unchanged.
    if (auto refused = problem(*key, target, open, search)) {
        return refused;
    }
    // An existing entry keeps its place in the list when its key changes, and a new one is
    // appended.
    for (auto& entry : entries_) {
        if (entry.target.sameButton(target)) {
            entry.hotKey = *key;
            return std::nullopt;
        }
    }
    entries_.push_back(ButtonHotKey{target, *key});
    return std::nullopt;
}

std::vector<std::pair<ButtonHotKey, ButtonHotKeyProblem>> ButtonHotKeyStore::restore(
    const std::vector<ButtonHotKey>& saved, const std::function<bool(const ButtonTarget&)>& exists,
    const std::optional<HotKey>& open, const std::optional<HotKey>& search, const Refusal& refuse) {
    std::vector<std::pair<ButtonHotKey, ButtonHotKeyProblem>> unrestored;
    for (const auto& entry : saved) {
        // A target that already has a key keeps it. A target that `exists` says is gone is skipped
        // without being reported.
        if (hotKey(entry.target) || (exists && !exists(entry.target))) {
            continue;
        }
        // The caller's `refuse` is asked first; only when it has no objection does `set` run its
        // own checks. Earlier saved entries are set first and so win clashes with later ones.
        std::optional<ButtonHotKeyProblem> refused = refuse ? refuse(entry) : std::nullopt;
        if (!refused) {
            refused = set(entry.hotKey, entry.target, open, search);
        }
        if (refused) {
            unrestored.emplace_back(entry, *refused);
        }
    }
    return unrestored;
}

void ButtonHotKeyStore::retarget(
    const std::function<ButtonTarget(const ButtonTarget&)>& transform) {
    std::vector<ButtonHotKey> moved;
    moved.reserve(entries_.size());
    for (const auto& entry : entries_) {
        moved.push_back(ButtonHotKey{transform(entry.target), entry.hotKey});
    }
    // Running the moved list through `cleaned` drops entries whose new targets became the same
    // button; the first one kept wins.
    entries_ = cleaned(moved);
}

void ButtonHotKeyStore::prune(const std::function<bool(const ButtonHotKey&)>& keep) {
    std::erase_if(entries_, [&](const ButtonHotKey& e) { return !keep(e); });
}

std::map<ButtonTarget, HotKey> ButtonHotKeyStore::wanted(
    const std::optional<std::string>& front, const ButtonTarget::ActionScope& actionScope) const {
    std::map<ButtonTarget, HotKey> out;
    for (const auto& entry : entries_) {
        // A target with no scope is left out. A scope without a bundle id applies everywhere, and
        // one with a bundle id applies only when it equals `front`.
        auto scope = entry.target.scope(actionScope);
        if (!scope) {
            continue;
        }
        if (!scope->has_value() || (front && **scope == *front)) {
            // Equal targets overwrite, so the last matching entry's key is the one kept.
            out.insert_or_assign(entry.target, entry.hotKey);
        }
    }
    return out;
}

bool ButtonHotKeyGate::mayFire(const ButtonTarget::Scope& scope,
                               const std::optional<std::string>& frontBundleID, bool frontIsSelf) {
    // Nothing fires while this program is in front or when the target has no scope.
    if (!scope || frontIsSelf) {
        return false;
    }
    // An every-app scope fires over any other front app. An app scope needs a known front bundle
    // id that matches it.
    if (!scope->has_value()) {
        return true;
    }
    return frontBundleID && **scope == *frontBundleID;
}

}  // namespace vz
