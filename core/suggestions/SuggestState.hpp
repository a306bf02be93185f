#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/base/Date.hpp"
#include "core/suggestions/UsageItemKey.hpp"

namespace vz {

// What paces the cards: when one was shown, which commands were answered Not Now (until when),
// refused for good or already given their shortcut tip, the run of Not Now answers and a pause.
// Entries match a key when the bundle ids are equal and the paths are the same slot (a toggle's
// two titles and a title's translations count as one command); the stored keys stay as stored.
struct SuggestState {
    // When a card was shown, suggestion or tip; dates seven days old or more are dropped when a
    // new one is added.
    std::vector<Date> shown;
    // Items answered Not Now, each with the end of its snooze.
    std::map<UsageItemKey, Date> snoozed;
    // Items refused for good ("Never for This").
    std::vector<UsageItemKey> never;
    // Not Now answers in a row.
    int notNowStreak = 0;
    // No suggestion until then.
    std::optional<Date> pausedUntil;
    // Items whose shortcut tip was shown; none until the first tip.
    std::optional<std::vector<UsageItemKey>> coached;

    // Whether two keys name the same command.
    static bool matches(const UsageItemKey& a, const UsageItemKey& b);
    // Whether the key's path may be recorded for its app.
    static bool isRecordable(const UsageItemKey& key);

    bool isNever(const UsageItemKey& key) const;
    // Some matching snooze ends after `now`.
    bool isSnoozed(const UsageItemKey& key, Date now) const;
    bool isCoached(const UsageItemKey& key) const;

    // Takes every matching entry off the refused list.
    void removeNever(const UsageItemKey& key);
    // Drops refused, coached and snoozed keys that may no longer be recorded.
    void dropUnrecordable();

    // The stored object. "snoozed" is one array alternating key object and date; "pausedUntil"
    // and "coached" are left out when absent.
    nlohmann::ordered_json toJSON() const;
    // None when a required member is missing, "snoozed" has an odd length, or anything holds a
    // value of another type.
    static std::optional<SuggestState> fromJSON(const nlohmann::json& json);

    bool operator==(const SuggestState&) const = default;
};

}  // namespace vz
