/*
 * Loads and saves the usage log and the suggestion state as UTF-8 JSON bytes in the defaults
 * store. Each load reads the bytes, parses them, decodes the value and then drops whatever the
 * current recording rules forbid. A failure at any step yields a fresh value instead.
 */
#include "core/suggestions/UsageStore.hpp"

#include "core/base/Json.hpp"

namespace vz {

namespace {

std::optional<nlohmann::json> storedJSON(const Defaults& defaults, const char* key) {
    auto data = defaults.data(key);
    if (!data) {
        return std::nullopt;
    }
    return Json::parse(stringFromData(*data));
}

std::string compact(const nlohmann::ordered_json& json) {
    // An indent of -1 dumps everything on one line without spacing. The replace handler puts the
    // replacement character in place of invalid UTF-8 instead of throwing while saving.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

UsageLog UsageStore::loadLog(const Defaults& defaults) {
    auto json = storedJSON(defaults, logKey);
    if (!json) {
        return UsageLog();
    }
    auto log = UsageLog::fromJSON(*json);
    if (!log) {
        return UsageLog();
    }
    log->dropUnrecordable();
    return std::move(*log);
}

SuggestState UsageStore::loadState(const Defaults& defaults) {
    auto json = storedJSON(defaults, stateKey);
    if (!json) {
        return SuggestState();
    }
    auto state = SuggestState::fromJSON(*json);
    if (!state) {
        return SuggestState();
    }
    state->dropUnrecordable();
    return std::move(*state);
}

std::string UsageStore::encoded(const UsageLog& log) {
    return compact(log.toJSON());
}

std::string UsageStore::encoded(const SuggestState& state) {
    return compact(state.toJSON());
}

void UsageStore::save(const UsageLog& log, Defaults& defaults) {
    // Removing the key leaves nothing stored, and loadLog then returns an empty log as it does for
    // a missing key.
    if (log.isEmpty()) {
        defaults.remove(logKey);
        return;
    }
    defaults.set(logKey, dataFromString(encoded(log)));
}

void UsageStore::save(const SuggestState& state, Defaults& defaults) {
    defaults.set(stateKey, dataFromString(encoded(state)));
}

void UsageStore::clear(UsageLog& log, SuggestState& state) {
    log.clear();
    // Only `never` and `coached` carry over, and every other member of the state returns to its
    // default.
    SuggestState fresh;
    fresh.never = std::move(state.never);
    fresh.coached = std::move(state.coached);
    state = std::move(fresh);
}

}  // namespace vz
