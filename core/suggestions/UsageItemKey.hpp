#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace vz {

// A command of an app as the usage log and the suggestions refer to it: the app's bundle id and
// the command's menu path, with quoted user text removed from every title. Stored as an object
// with the members "bundleID" and "path", both required.
struct UsageItemKey {
    std::string bundleID;
    std::vector<std::string> path;

    UsageItemKey(std::string bundleID, const std::vector<std::string>& path);

    // The path's last title; empty for an empty path.
    std::string title() const { return path.empty() ? std::string() : path.back(); }

    nlohmann::ordered_json toJSON() const;
    // The key as stored, its path kept as read; none when a member is missing or of another type.
    static std::optional<UsageItemKey> fromJSON(const nlohmann::json& json);

    bool operator==(const UsageItemKey&) const = default;
    // By bundle id, then title by title: the order in which stored dictionaries write their keys.
    auto operator<=>(const UsageItemKey&) const = default;
};

}  // namespace vz

template <>
struct std::hash<vz::UsageItemKey> {
    std::size_t operator()(const vz::UsageItemKey& key) const noexcept;
};
