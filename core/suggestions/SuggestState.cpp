/*
 * Implements key matching, lookups, cleanup and JSON storage for the suggestion state. Lookups go
 * through matches, so a key finds entries for the same slot even when they are stored with another
 * title. fromJSON builds a state only when every required member and every element parses, and
 * otherwise returns none rather than a partial state.
 */
#include "core/suggestions/SuggestState.hpp"

#include <algorithm>
#include <limits>

#include "core/base/Json.hpp"
#include "core/configuration/MenuPreset.hpp"
#include "core/suggestions/StoredDate.hpp"
#include "core/suggestions/UsageLog.hpp"

namespace vz {

namespace {

bool anyMatch(const std::vector<UsageItemKey>& keys, const UsageItemKey& key) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const UsageItemKey& k) { return SuggestState::matches(k, key); });
}

nlohmann::ordered_json keysToJSON(const std::vector<UsageItemKey>& keys) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& key : keys) {
        list.push_back(key.toJSON());
    }
    return list;
}

// One bad key fails the whole list rather than being skipped.
std::optional<std::vector<UsageItemKey>> keysFromJSON(const nlohmann::json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<UsageItemKey> keys;
    keys.reserve(value.size());
    for (const auto& element : value) {
        auto key = UsageItemKey::fromJSON(element);
        if (!key) {
            return std::nullopt;
        }
        keys.push_back(std::move(*key));
    }
    return keys;
}

}  // namespace

bool SuggestState::matches(const UsageItemKey& a, const UsageItemKey& b) {
    return a.bundleID == b.bundleID && MenuPreset::sameSlot(a.path, b.path);
}

bool SuggestState::isRecordable(const UsageItemKey& key) {
    return UsageLog::isRecordablePath(key.path, key.bundleID);
}

bool SuggestState::isNever(const UsageItemKey& key) const {
    return anyMatch(never, key);
}

// A snooze ending exactly at now no longer holds. Expired entries stay in the map and simply stop
// matching.
bool SuggestState::isSnoozed(const UsageItemKey& key, Date now) const {
    return std::any_of(snoozed.begin(), snoozed.end(), [&](const auto& entry) {
        return entry.second > now && matches(entry.first, key);
    });
}

// Before the first tip, coached is absent and matches nothing.
bool SuggestState::isCoached(const UsageItemKey& key) const {
    return coached && anyMatch(*coached, key);
}

void SuggestState::removeNever(const UsageItemKey& key) {
    std::erase_if(never, [&](const UsageItemKey& k) { return matches(k, key); });
}

// Keys whose path may no longer be recorded for their app are removed from all three collections,
// so they stop blocking or matching.
void SuggestState::dropUnrecordable() {
    std::erase_if(never, [](const UsageItemKey& k) { return !isRecordable(k); });
    if (coached) {
        std::erase_if(*coached, [](const UsageItemKey& k) { return !isRecordable(k); });
    }
    std::erase_if(snoozed, [](const auto& entry) { return !isRecordable(entry.first); });
}

// Snooze pairs are written in the map's key order. With no snoozes, "snoozed" is still written as
// an empty array, which fromJSON requires to be present.
nlohmann::ordered_json SuggestState::toJSON() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["shown"] = StoredDate::listToJSON(shown);
    auto pairs = nlohmann::ordered_json::array();
    for (const auto& [key, until] : snoozed) {
        pairs.push_back(key.toJSON());
        pairs.push_back(StoredDate::toJSON(until));
    }
    json["snoozed"] = std::move(pairs);
    json["never"] = keysToJSON(never);
    json["notNowStreak"] = notNowStreak;
    if (pausedUntil) {
        json["pausedUntil"] = StoredDate::toJSON(*pausedUntil);
    }
    if (coached) {
        json["coached"] = keysToJSON(*coached);
    }
    return json;
}

std::optional<SuggestState> SuggestState::fromJSON(const nlohmann::json& json) {
    const auto* shown = Json::member(json, "shown");
    const auto* snoozed = Json::member(json, "snoozed");
    const auto* never = Json::member(json, "never");
    const auto streak = Json::integer(json, "notNowStreak");
    // The streak is range-checked before the cast below, so a stored value outside int cannot
    // wrap.
    if (!shown || !snoozed || !never || !streak || !snoozed->is_array() ||
        snoozed->size() % 2 != 0 || *streak < std::numeric_limits<int>::min() ||
        *streak > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    SuggestState state;
    auto shownDates = StoredDate::listFromJSON(*shown);
    auto neverKeys = keysFromJSON(*never);
    if (!shownDates || !neverKeys) {
        return std::nullopt;
    }
    state.shown = std::move(*shownDates);
    state.never = std::move(*neverKeys);
    state.notNowStreak = static_cast<int>(*streak);
    // Each pair holds the key at i and its end date at i+1; the even length checked above keeps
    // i+1 in range. A repeated key keeps the last date read.
    for (std::size_t i = 0; i < snoozed->size(); i += 2) {
        auto key = UsageItemKey::fromJSON((*snoozed)[i]);
        auto until = StoredDate::fromJSON((*snoozed)[i + 1]);
        if (!key || !until) {
            return std::nullopt;
        }
        state.snoozed.insert_or_assign(std::move(*key), *until);
    }
    // A null pausedUntil or coached reads as absent, the same as a missing member.
    if (const auto* paused = Json::member(json, "pausedUntil"); paused && !paused->is_null()) {
        auto date = StoredDate::fromJSON(*paused);
        if (!date) {
            return std::nullopt;
        }
        state.pausedUntil = *date;
    }
    if (const auto* coached = Json::member(json, "coached"); coached && !coached->is_null()) {
        auto keys = keysFromJSON(*coached);
        if (!keys) {
            return std::nullopt;
        }
        state.coached = std::move(*keys);
    }
    return state;
}

}  // namespace vz
