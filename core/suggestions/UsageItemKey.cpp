/*
 * Builds keys with unquoted paths, reads and writes them as JSON objects, and hashes them for
 * unordered containers.
 */
#include "core/suggestions/UsageItemKey.hpp"

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Hashing.hpp"
#include "core/base/Json.hpp"

namespace vz {

UsageItemKey::UsageItemKey(std::string bundleID, const std::vector<std::string>& path)
    : bundleID(std::move(bundleID)), path(MenuPicker::unquotedPath(path)) {}

nlohmann::ordered_json UsageItemKey::toJSON() const {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["bundleID"] = bundleID;
    json["path"] = path;
    return json;
}

std::optional<UsageItemKey> UsageItemKey::fromJSON(const nlohmann::json& json) {
    auto bundleID = Json::string(json, "bundleID");
    const auto* pathMember = Json::member(json, "path");
    if (!bundleID || !pathMember) {
        return std::nullopt;
    }
    auto path = Json::asStringList(*pathMember);
    if (!path) {
        return std::nullopt;
    }
    // The key is built with an empty path and the stored path is assigned after, so a stored path
    // is kept exactly as read.
    UsageItemKey key(std::move(*bundleID), {});
    key.path = std::move(*path);
    return key;
}

}  // namespace vz

std::size_t std::hash<vz::UsageItemKey>::operator()(const vz::UsageItemKey& key) const noexcept {
    // Mixes the bundle id and each title in order. Equal keys, which compare both members, always
    // hash alike.
    std::size_t seed = std::hash<std::string>{}(key.bundleID);
    for (const auto& title : key.path) {
        vz::hashCombine(seed, std::hash<std::string>{}(title));
    }
    return seed;
}
