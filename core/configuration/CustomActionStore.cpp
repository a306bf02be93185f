/*
 * Converts the list of custom commands to and from one JSON array, stored as data under the key.
 * load and save only wrap decode and encode with the defaults.
 */
#include "core/configuration/CustomActionStore.hpp"

#include <set>

#include "core/base/Json.hpp"

namespace vz {

std::vector<CustomAction> CustomActionStore::decode(const Data& data) {
    std::vector<CustomAction> out;
    auto json = Json::parse(stringFromData(data));
    // Unparsable data, or JSON that is not an array, gives an empty list.
    if (!json || !json->is_array()) {
        return out;
    }
    std::set<UUID> seen;
    for (const auto& element : *json) {
        auto action = CustomAction::fromJson(element);
        // A repeated id makes seen.insert fail, so the later duplicate is dropped, like an
        // unreadable element.
        if (!action || !seen.insert(action->id).second) {
            continue;
        }
        out.push_back(std::move(*action));
    }
    return out;
}

Data CustomActionStore::encode(const std::vector<CustomAction>& actions) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& action : actions) {
        list.push_back(action.toJson());
    }
    // Keys are written sorted, so the same list always encodes to the same text.
    return dataFromString(Json::dumpSorted(list));
}

std::vector<CustomAction> CustomActionStore::load(const Defaults& defaults) {
    auto data = defaults.data(key);
    // No data under the key loads as an empty list.
    return data ? decode(*data) : std::vector<CustomAction>{};
}

void CustomActionStore::save(const std::vector<CustomAction>& actions, Defaults& defaults) {
    defaults.set(key, encode(actions));
}

}  // namespace vz
