#pragma once

#include <string>
#include <string_view>

namespace vz {

// The names the file manager shows for items on disk (an installed application among them).
class FileDisplayNames {
  public:
    virtual ~FileDisplayNames() = default;

    // The name shown for the item at a path.
    virtual std::string displayName(const std::string& path) const = 0;

    // The last component of a path, trailing "/" aside; "/" itself for the root.
    static std::string lastComponent(std::string_view path) {
        while (path.size() > 1 && path.back() == '/') {
            path.remove_suffix(1);
        }
        const auto slash = path.rfind('/');
        return std::string(
            slash == std::string_view::npos || path.size() == 1 ? path : path.substr(slash + 1));
    }
};

}  // namespace vz
