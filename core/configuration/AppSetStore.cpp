#include "core/configuration/AppSetStore.hpp"

#include <nlohmann/json.hpp>

#include "core/base/Json.hpp"

namespace vz {

AppSetStore::AppSetStore(const std::map<std::string, AppSet>& sets) {
    for (const auto& [bundleID, set] : sets) {
        if (bundleID.empty()) {
            continue;
        }
        AppSet copy = set;
        copy.bundleID = bundleID;
        sets_.insert_or_assign(bundleID, copy.cleaned());
    }
}

AppSetStore AppSetStore::load(const Defaults& defaults) {
    auto data = defaults.data(key);
    if (!data) {
        return {};
    }
    auto json = Json::parse(stringFromData(*data));
    if (!json || !json->is_object()) {
        return {};
    }
    std::map<std::string, AppSet> kept;
    for (const auto& [bundleID, value] : json->items()) {
        if (!value.is_object() && !value.is_array()) {
            continue;
        }
        if (auto set = AppSet::fromJson(value)) {
            kept.emplace(bundleID, std::move(*set));
        }
    }
    return AppSetStore(kept);
}

void AppSetStore::save(Defaults& defaults) const {
    nlohmann::json record = nlohmann::json::object();
    for (const auto& [bundleID, set] : sets_) {
        record[bundleID] = set.toJson();
    }
    defaults.set(key, dataFromString(Json::dumpSorted(record)));
}

void AppSetStore::merge(const std::vector<AppSet>& sets, Defaults& defaults) {
    nlohmann::json record = nlohmann::json::object();
    if (auto data = defaults.data(key)) {
        if (auto json = Json::parse(stringFromData(*data)); json && json->is_object()) {
            record = std::move(*json);
        }
    }
    for (const auto& set : sets) {
        record[set.bundleID] = set.toJson();
    }
    defaults.set(key, dataFromString(Json::dumpSorted(record)));
}

std::optional<AppSet> AppSetStore::set(const std::optional<std::string>& bundleID) const {
    if (!bundleID) {
        return std::nullopt;
    }
    auto it = sets_.find(*bundleID);
    if (it == sets_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::string> AppSetStore::bundleIDs() const {
    std::vector<std::string> out;
    for (const auto& [bundleID, _] : sets_) {
        out.push_back(bundleID);  // a std::map of std::string is in code-point order
    }
    return out;
}

void AppSetStore::store(const AppSet& set) {
    if (set.bundleID.empty()) {
        return;
    }
    sets_.insert_or_assign(set.bundleID, set.cleaned());
}

void AppSetStore::update(const std::string& bundleID, const std::function<void(AppSet&)>& edit) {
    auto it = sets_.find(bundleID);
    if (it == sets_.end()) {
        return;
    }
    AppSet copy = it->second;
    edit(copy);
    if (copy.bundleID.empty()) {
        return;
    }
    sets_.insert_or_assign(copy.bundleID, copy.cleaned());
}

std::set<UUID> AppSetStore::replace(const AppSet& set, const std::vector<CustomAction>& actions,
                                    const std::set<UUID>& hotKeyed) {
    std::set<UUID> before;
    if (auto old = this->set(set.bundleID)) {
        before = old->actionIDs();
    }
    store(set);
    std::set<UUID> stillUsed;
    for (const auto& [_, kept] : sets_) {
        for (const auto& id : kept.actionIDs()) {
            stillUsed.insert(id);
        }
    }
    for (const auto& action : actions) {
        if (action.pinned) {
            stillUsed.insert(action.id);
        }
    }
    std::set<UUID> orphaned;
    for (const auto& id : before) {
        if (!stillUsed.contains(id) && !hotKeyed.contains(id)) {
            orphaned.insert(id);
        }
    }
    return orphaned;
}

void AppSetStore::removeAction(const UUID& actionID) {
    for (auto& [_, set] : sets_) {
        std::erase_if(set.items, [&](const AppSetItem& item) { return item.action == actionID; });
    }
}

}  // namespace vz
