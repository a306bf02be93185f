#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/live/ZoomStep.hpp"

namespace vz {

// The zoom steps of Preview as buttons: the zoom-out, actual-size (or zoom-to-fit) and zoom-in
// items of its View menu, found in a scan of its menus by their shortcuts and titles in any
// language the menu-title table knows. Pure.
struct PreviewZoom {
    PreviewZoom() = delete;

    static constexpr std::string_view bundleID = "com.apple.Preview";

    // One zoom button: the step, its face, the matched item's path as scanned (in the app's
    // language) and its enabled state at scan time.
    struct Button {
        ZoomStep step = ZoomStep::zoomOut;
        std::string label;
        std::vector<std::string> path;
        bool enabled = true;
        bool operator==(const Button&) const = default;
    };

    // The buttons for the front app: none unless it is Preview (its bundle id exactly); else 0 to
    // 3 buttons in step order, one per step whose item was found among the items directly inside
    // the View menu that may be pressed safely. A disabled item still gives a button.
    static std::vector<Button> buttons(const std::optional<std::string>& bundleID,
                                       const std::vector<MenuItemInfo>& items);

    // The item for one step among the candidates, in three passes, the first hit winning: the
    // plain Command shortcut (one of `keys`) and the title; the shortcut alone; the title alone.
    static const MenuItemInfo* match(std::string_view englishTitle,
                                     const std::set<std::string, std::less<>>& keys,
                                     const std::vector<const MenuItemInfo*>& candidates);
};

}  // namespace vz
