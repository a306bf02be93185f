#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace vz {

// A command of an app as the usage log and the suggestions refer to it: the app's bundle id and
// the command's menu path, with quoted user text removed from every title.
struct UsageItemKey {
    std::string bundleID;
    std::vector<std::string> path;

    UsageItemKey(std::string bundleID, const std::vector<std::string>& path);

    // The path's last title; empty for an empty path.
    std::string title() const { return path.empty() ? std::string() : path.back(); }

    bool operator==(const UsageItemKey&) const = default;
};

}  // namespace vz

template <>
struct std::hash<vz::UsageItemKey> {
    std::size_t operator()(const vz::UsageItemKey& key) const noexcept;
};
