#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Date.hpp"

namespace vz {

// One recorded command of one app: how often and how recently it ran, with a score that halves
// every fourteen days without use, and the dates of its latest runs from the cheat sheet and from
// the strip.
struct UsageRecord {
    std::string bundleID;
    // The top-level menu title first, the item's own title last.
    std::vector<std::string> path;
    // The menu item's identifier as the menu reader reported it.
    std::optional<std::string> identifier;
    // The display text of the item's keyboard shortcut.
    std::optional<std::string> shortcut;
    std::int64_t count = 0;
    // The decayed score as it stood at `lastUsed`.
    double score = 0;
    Date lastUsed;
    // The latest runs with source `search`, oldest first.
    std::vector<Date> searchRuns;
    // The latest runs with source `strip`, oldest first; none until the first such run.
    std::optional<std::vector<Date>> stripRuns;

    // The stored keys, in field order.
    static const std::array<const char*, 9>& fieldNames();

    // The score decayed to `t` (a `lastUsed` after `t` counts as no time passed).
    double scoreAt(Date t) const;

    // The stored object: the three optional members only when present.
    nlohmann::ordered_json toJSON() const;
    // None when a required member is missing or a member holds a value of another type.
    static std::optional<UsageRecord> fromJSON(const nlohmann::json& json);

    bool operator==(const UsageRecord&) const = default;
};

}  // namespace vz
