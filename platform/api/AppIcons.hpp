#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vz {

// The icon a running app shows itself with: a name the desktop's icon theme resolves (or the
// absolute path of an image file), or, for an app that names none, the pixels its window carries.
struct AppIcon {
    // An icon-theme name ("org.kde.kate") or an absolute file path; empty when the app names none.
    std::string name{};
    // The window's own picture, row by row, each pixel 0xAARRGGBB (not premultiplied); empty
    // when there is a name or no window offers one.
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb{};

    bool hasPixels() const {
        return width > 0 && height > 0 &&
               argb.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }
    bool operator==(const AppIcon&) const = default;
};

// Where the icons of running apps come from. What is found for a bundle id is kept for as long
// as the service lives, so asking again for the same app costs nothing; an app without a bundle
// id is looked up by its process each time. Main thread.
class AppIcons {
  public:
    virtual ~AppIcons() = default;

    // The icon of the app with this bundle id running as process `pid`; none when the desktop
    // has none for it.
    virtual std::optional<AppIcon> icon(const std::optional<std::string>& bundleID,
                                        std::int32_t pid) = 0;
};

}  // namespace vz
