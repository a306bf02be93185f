#include "core/suggestions/UsageItemKey.hpp"

#include "core/accessibility/MenuPicker.hpp"
#include "core/base/Hashing.hpp"

namespace vz {

UsageItemKey::UsageItemKey(std::string bundleID, const std::vector<std::string>& path)
    : bundleID(std::move(bundleID)), path(MenuPicker::unquotedPath(path)) {}

}  // namespace vz

std::size_t std::hash<vz::UsageItemKey>::operator()(const vz::UsageItemKey& key) const noexcept {
    std::size_t seed = std::hash<std::string>{}(key.bundleID);
    for (const auto& title : key.path) {
        vz::hashCombine(seed, std::hash<std::string>{}(title));
    }
    return seed;
}
