#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/api/AppIcons.hpp"

namespace vz {

class X11Display;

// The icons of this desktop's apps: the icon its desktop entry names (Icon=), which the icon
// theme resolves, else the picture its window carries (_NET_WM_ICON). Kept per bundle id, the
// misses too; an app without a bundle id is asked of its windows each time.
class DesktopAppIcons final : public AppIcons {
  public:
    // The Icon= of the installed entry with this id; empty when there is no such entry or it
    // names no icon.
    using EntryIcon = std::function<std::string(const std::string& bundleID)>;
    // The pictures the windows of a process offer (_NET_WM_ICON values), the first that has any.
    using WindowIcon = std::function<std::vector<std::uint32_t>(std::int32_t pid)>;

    DesktopAppIcons(EntryIcon entryIcon, WindowIcon windowIcon);
    // Over the X display's windows (none: entries only).
    static WindowIcon windowsOf(std::shared_ptr<X11Display> display);

    std::optional<AppIcon> icon(const std::optional<std::string>& bundleID,
                                std::int32_t pid) override;

    // The picture of a _NET_WM_ICON list that suits a chip of `side` pixels best: the smallest
    // at least that large, else the largest; none when the list holds no whole picture.
    static std::optional<AppIcon> pictureFor(const std::vector<std::uint32_t>& values, int side);
    // The side in pixels the pictures are chosen for.
    static constexpr int wantedSide = 64;

  private:
    std::optional<AppIcon> lookUp(const std::optional<std::string>& bundleID, std::int32_t pid);

    EntryIcon entryIcon_;
    WindowIcon windowIcon_;
    std::map<std::string, std::optional<AppIcon>> known_;
};

}  // namespace vz
