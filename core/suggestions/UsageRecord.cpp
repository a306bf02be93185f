/*
 * Reads and writes one usage record as a JSON object and decays its score. toJSON writes the
 * members in the order of fieldNames and leaves out identifier, shortcut and stripRuns when they
 * are absent. fromJSON needs bundleID, path, count, score, lastUsed and searchRuns, and refuses
 * the whole record when any member has the wrong type or the score is not finite. Dates pass
 * through StoredDate both ways, and both run-date lists are capped at UsageLog::runsKept.
 */
#include "core/suggestions/UsageRecord.hpp"

#include <algorithm>
#include <cmath>

#include "core/base/Json.hpp"
#include "core/suggestions/StoredDate.hpp"
#include "core/suggestions/UsageLog.hpp"

namespace vz {

namespace {

// An optional member: absent or null gives none; any other value must be text.
bool readOptionalText(const nlohmann::json& json, const char* key,
                      std::optional<std::string>& out) {
    const auto* member = Json::member(json, key);
    // A null member counts the same as a missing one, and `out` is left untouched, so both forms
    // read back as none.
    if (!member || member->is_null()) {
        return true;
    }
    if (!member->is_string()) {
        return false;
    }
    out = member->get<std::string>();
    return true;
}

}  // namespace

const std::array<const char*, 9>& UsageRecord::fieldNames() {
    static const std::array<const char*, 9> names = {"bundleID", "path",       "identifier",
                                                     "shortcut", "count",      "score",
                                                     "lastUsed", "searchRuns", "stripRuns"};
    return names;
}

double UsageRecord::scoreAt(Date t) const {
    // The clamp keeps a lastUsed later than `t` from giving a factor above 1. For example, a score
    // of 4 after exactly 1,209,600 seconds is 4 × 2^-1 = 2, and after twice that it is 1.
    const double elapsed = std::max(0.0, t - lastUsed);
    return score * std::exp2(-elapsed / UsageLog::halfLife);
}

nlohmann::ordered_json UsageRecord::toJSON() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["bundleID"] = bundleID;
    json["path"] = path;
    if (identifier) {
        json["identifier"] = *identifier;
    }
    if (shortcut) {
        json["shortcut"] = *shortcut;
    }
    json["count"] = count;
    json["score"] = score;
    json["lastUsed"] = StoredDate::toJSON(lastUsed);
    json["searchRuns"] = StoredDate::listToJSON(searchRuns);
    if (stripRuns) {
        json["stripRuns"] = StoredDate::listToJSON(*stripRuns);
    }
    return json;
}

std::optional<UsageRecord> UsageRecord::fromJSON(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::nullopt;
    }
    UsageRecord record;
    auto bundleID = Json::string(json, "bundleID");
    const auto* path = Json::member(json, "path");
    auto count = Json::integer(json, "count");
    auto score = Json::number(json, "score");
    const auto* lastUsed = Json::member(json, "lastUsed");
    const auto* searchRuns = Json::member(json, "searchRuns");
    // Every required member is checked for presence before any is converted, so a missing one
    // returns none without doing partial work.
    if (!bundleID || !path || !count || !score || !lastUsed || !searchRuns) {
        return std::nullopt;
    }
    record.bundleID = std::move(*bundleID);
    auto titles = Json::asStringList(*path);
    auto last = StoredDate::fromJSON(*lastUsed);
    // A record we write keeps at most `runsKept` dates per source, the latest last; a longer
    // stored list keeps its latest ones.
    auto searches = StoredDate::listFromJSON(*searchRuns, UsageLog::runsKept);
    // A NaN or infinite score is refused here because scoreAt would otherwise multiply it
    // unchanged into every later score.
    if (!titles || !last || !searches || !std::isfinite(*score)) {
        return std::nullopt;
    }
    record.path = std::move(*titles);
    record.count = *count;
    record.score = *score;
    record.lastUsed = *last;
    record.searchRuns = std::move(*searches);
    if (!readOptionalText(json, "identifier", record.identifier) ||
        !readOptionalText(json, "shortcut", record.shortcut)) {
        return std::nullopt;
    }
    // A missing or null stripRuns leaves the optional empty, so "no strip run yet" stays distinct
    // from a stored empty list.
    if (const auto* strips = Json::member(json, "stripRuns"); strips && !strips->is_null()) {
        auto dates = StoredDate::listFromJSON(*strips, UsageLog::runsKept);
        if (!dates) {
            return std::nullopt;
        }
        record.stripRuns = std::move(*dates);
    }
    return record;
}

}  // namespace vz
