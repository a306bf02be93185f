/*
 * Finds an app's icon: first the icon name its desktop entry gives, else a picture taken from its
 * windows' pixel lists, chosen to suit a 64-pixel chip. `icon` keeps every bundle id's answer in
 * `known_`, misses included, so entry and windows are asked once per id; a call without an id goes
 * to `lookUp` each time. `windowsOf` builds the window source over an X display, and `pictureFor`
 * walks the flat list of width, height and pixels.
 */
#include "platform/desktop/DesktopAppIcons.hpp"

#include "platform/desktop/X11Display.hpp"

namespace vz {

DesktopAppIcons::DesktopAppIcons(EntryIcon entryIcon, WindowIcon windowIcon)
    : entryIcon_(std::move(entryIcon)), windowIcon_(std::move(windowIcon)) {}

DesktopAppIcons::WindowIcon DesktopAppIcons::windowsOf(std::shared_ptr<X11Display> display) {
    if (!display) {
        return {};
    }
    // The lambda holds the shared display, so the display lives as long as the returned function.
    // Each call reads the client list again, and the first window of that pid with a non-empty
    // icon list wins.
    return [display](std::int32_t pid) -> std::vector<std::uint32_t> {
        for (const auto& window : display->describe(display->clientList(false))) {
            if (window.pid != pid) {
                continue;
            }
            auto values = display->windowIcon(window.id);
            if (!values.empty()) {
                return values;
            }
        }
        return {};
    };
}

std::optional<AppIcon> DesktopAppIcons::icon(const std::optional<std::string>& bundleID,
                                             std::int32_t pid) {
    if (!bundleID) {
        return lookUp(bundleID, pid);
    }
    if (const auto found = known_.find(*bundleID); found != known_.end()) {
        return found->second;
    }
    auto icon = lookUp(bundleID, pid);
    // Stored even when empty, so a bundle id that found nothing is not looked up again.
    known_.emplace(*bundleID, icon);
    return icon;
}

std::optional<AppIcon> DesktopAppIcons::lookUp(const std::optional<std::string>& bundleID,
                                               std::int32_t pid) {
    if (bundleID && entryIcon_) {
        std::string name = entryIcon_(*bundleID);
        if (!name.empty()) {
            return AppIcon{.name = std::move(name)};
        }
    }
    // A pid of zero or below never reaches the window source.
    if (windowIcon_ && pid > 0) {
        return pictureFor(windowIcon_(pid), wantedSide);
    }
    return std::nullopt;
}

std::optional<AppIcon> DesktopAppIcons::pictureFor(const std::vector<std::uint32_t>& values,
                                                   int side) {
    // The pictures one after another: width, height, then width × height pixels.
    std::size_t best = values.size();
    std::uint64_t bestArea = 0;
    bool bestFits = false;
    std::size_t at = 0;
    while (values.size() - at >= 2) {
        const std::uint64_t width = values[at];
        const std::uint64_t height = values[at + 1];
        const std::uint64_t area = width * height;
        // A picture that claims more pixels than remain ends the walk; pictures already seen still
        // count. For {2,2,p,p,p,p}, the area is 4 and 6 − 0 − 2 = 4 values remain, so it is taken.
        if (width == 0 || height == 0 || width > 4096 || height > 4096 ||
            area > values.size() - at - 2) {
            break;
        }
        const bool fits =
            width >= static_cast<std::uint64_t>(side) && height >= static_cast<std::uint64_t>(side);
        // For 32×32, 128×128, 64×64 with side 64: the first is taken as the only one, 128 fits
        // where 32 did not, then 64 fits with a smaller area, so 64×64 wins.
        const bool better = best == values.size() || (fits && !bestFits) ||
                            (fits && bestFits && area < bestArea) ||
                            (!fits && !bestFits && area > bestArea);
        if (better) {
            best = at;
            bestArea = area;
            bestFits = fits;
        }
        at += 2 + area;
    }
    if (best == values.size()) {
        return std::nullopt;
    }
    AppIcon icon;
    // Each side was capped at 4096, so it fits an int.
    icon.width = static_cast<int>(values[best]);
    icon.height = static_cast<int>(values[best + 1]);
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(best + 2);
    icon.argb.assign(first, first + static_cast<std::ptrdiff_t>(bestArea));
    return icon;
}

}  // namespace vz
