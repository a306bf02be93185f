/*
 * Keeps app sets in memory by bundle id and reads and writes them as one JSON object in Defaults,
 * member by member. load decodes each member on its own, so one bad member does not lose the
 * others. save and merge re-read the stored text before writing, so they can keep members they
 * cannot decode, and both replace the whole record through write. The constructor, store and
 * update keep a cleaned copy under a non-empty key.
 */
#include "core/configuration/AppSetStore.hpp"

#include <nlohmann/json.hpp>

#include "core/base/Json.hpp"
#include "core/base/JsonMembers.hpp"

namespace vz {

AppSetStore::AppSetStore(const std::map<std::string, AppSet>& sets) {
    for (const auto& [bundleID, set] : sets) {
        if (bundleID.empty()) {
            continue;
        }
        AppSet copy = set;
        // The map key wins over the set's own bundle id.
        copy.bundleID = bundleID;
        sets_.insert_or_assign(bundleID, copy.cleaned());
    }
}

namespace {

// The set a stored member holds, read on its own; none when it cannot be read.
std::optional<AppSet> decodeMember(std::string_view text) {
    auto json = Json::parse(text);
    // Only an object or an array at the top is passed on, and AppSet::fromJson decides the rest.
    if (!json || (!json->is_object() && !json->is_array())) {
        return std::nullopt;
    }
    return AppSet::fromJson(*json);
}

// The stored record's members as written. A record that is not one object at all is copied
// aside under its own key before anything replaces it, so nothing stored is lost unseen.
std::vector<JsonMembers::MemberText> storedMembers(Defaults& defaults, const std::string& text) {
    // Called only before a write, so a non-object record is copied to unreadableKey just before it
    // is replaced. Empty text means nothing was stored.
    if (auto members = JsonMembers::objectMembers(text)) {
        return std::move(*members);
    }
    if (!text.empty()) {
        defaults.set(AppSetStore::unreadableKey, dataFromString(text));
    }
    return {};
}

void write(Defaults& defaults, std::vector<std::pair<std::string, std::string>> members) {
    // The whole record is replaced, with members in the order given.
    defaults.set(AppSetStore::key, dataFromString(JsonMembers::objectText(members)));
}

}  // namespace

AppSetStore AppSetStore::load(const Defaults& defaults) {
    auto data = defaults.data(key);
    // A missing or non-object record gives an empty store, and defaults are left untouched.
    if (!data) {
        return {};
    }
    const std::string text = stringFromData(*data);
    auto members = JsonMembers::objectMembers(text);
    if (!members) {
        return {};
    }
    std::map<std::string, AppSet> kept;
    for (const auto& member : *members) {
        if (auto set = decodeMember(member.value)) {
            kept.insert_or_assign(member.key, std::move(*set));
        } else {
            // Members are read in turn, so a later unreadable member with the same key removes an
            // earlier readable one: for {"a": set, "a": junk} no "a" is loaded.
            kept.erase(member.key);
        }
    }
    return AppSetStore(kept);
}

void AppSetStore::save(Defaults& defaults) const {
    std::vector<std::pair<std::string, std::string>> members;
    // A stored member this store could not read stays as it was until a set of that app
    // replaces it; one it read and no longer holds was removed.
    const auto data = defaults.data(key);
    const std::string text = data ? stringFromData(*data) : std::string();
    for (const auto& member : storedMembers(defaults, text)) {
        // A decodable member this store no longer holds was removed and is dropped. An unreadable
        // one under a key the store holds is replaced by the held set.
        if (!sets_.contains(member.key) && !member.key.empty() && !decodeMember(member.value)) {
            members.emplace_back(member.key, std::string(member.value));
        }
    }
    // Held sets follow the kept members, in bundle-id order.
    for (const auto& [bundleID, set] : sets_) {
        members.emplace_back(bundleID, Json::dumpSorted(set.toJson()));
    }
    write(defaults, std::move(members));
}

void AppSetStore::merge(const std::vector<AppSet>& sets, Defaults& defaults) {
    std::vector<std::pair<std::string, std::string>> members;
    const auto data = defaults.data(key);
    const std::string text = data ? stringFromData(*data) : std::string();
    for (const auto& member : storedMembers(defaults, text)) {
        members.emplace_back(member.key, std::string(member.value));
    }
    for (const auto& set : sets) {
        // Appended after any stored member of the same key rather than put in its place; load
        // keeps the last readable one of equal keys. The bundle id is not checked for being empty
        // here.
        members.emplace_back(set.bundleID, Json::dumpSorted(set.toJson()));
    }
    write(defaults, std::move(members));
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
    // A set without a bundle id is ignored without notice.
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
    // edit works on a copy. Clearing the bundle id discards the edit, and changing it stores the
    // set under the new key while the old entry stays.
    edit(copy);
    if (copy.bundleID.empty()) {
        return;
    }
    sets_.insert_or_assign(copy.bundleID, copy.cleaned());
}

std::set<UUID> AppSetStore::replace(const AppSet& set, const std::vector<CustomAction>& actions,
                                    const std::set<UUID>& hotKeyed) {
    // Taken before store, so it holds the replaced set's action ids.
    std::set<UUID> before;
    if (auto old = this->set(set.bundleID)) {
        before = old->actionIDs();
    }
    store(set);
    std::set<UUID> stillUsed;
    // Counted after store, so the new set's own uses keep an id.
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
    // Only ids of the replaced set can be answered. For example, if the old set used A and B, the
    // new one uses B, and A is not pinned, hot-keyed or used elsewhere, the answer is {A}.
    for (const auto& id : before) {
        if (!stillUsed.contains(id) && !hotKeyed.contains(id)) {
            orphaned.insert(id);
        }
    }
    return orphaned;
}

void AppSetStore::removeAction(const UUID& actionID) {
    for (auto& [_, set] : sets_) {
        // Items are removed without cleaning again, and a set left with no items stays stored.
        std::erase_if(set.items, [&](const AppSetItem& item) { return item.action == actionID; });
    }
}

}  // namespace vz
