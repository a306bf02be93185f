#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/accessibility/AXNodeElement.hpp"
#include "core/accessibility/AXSource.hpp"
#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/PressResult.hpp"
#include "core/base/Clock.hpp"
#include "core/strip/ContextAction.hpp"
#include "platform/api/Accessibility.hpp"

namespace vz {

// Reading one app's menu bar into menu item records, and pressing a menu item by its title
// path. Synchronous: each call blocks while it messages the other app, so it runs only on the
// menu reader's queue. Nothing is kept between calls.
//
// The operations are defined for the element types of the sources that exist (the desktop's
// elements and in-memory nodes); a source with another element type adds its instantiation in
// MenuTree.cpp.
struct MenuTree {
    MenuTree() = delete;

    // The messaging time limit of the source the menu reader uses, in seconds.
    static constexpr float timeout = 0.25f;
    // The budget of one scan.
    static constexpr double scanSeconds = 1.0;
    static constexpr int elementLimit = 1500;
    // Submenus are entered from depth 1 and 2, so items are read to depth 3.
    static constexpr int depthLimit = 3;
    static constexpr std::size_t windowLimit = 50;

    // The key equivalent of one item.
    struct Shortcut {
        // "AXMenuItemCmdChar"; an empty text counts as none.
        std::optional<std::string> character;
        // "AXMenuItemCmdGlyph".
        std::optional<int> glyph;
        // "AXMenuItemCmdVirtualKey".
        std::optional<int> virtualKey;
        // "AXMenuItemCmdModifiers", 0 when missing.
        int modifiers = 0;

        bool operator==(const Shortcut&) const = default;
    };

    // The scanned item that performs a context action, or none (the strip model's matcher).
    using ContextMatch = std::function<std::optional<MenuItemInfo>(
        const ContextAction&, const std::vector<MenuItemInfo>&)>;

    // The menu items of an app in walk order (possibly none); none when its menu bar cannot be
    // had. Stops at one second on the clock's monotonic time, after 1,500 counted elements
    // (separators, skipped elements and submenu entries count), and enters submenus to depth 3;
    // the records read so far are returned.
    template <class E>
    static std::optional<std::vector<MenuItemInfo>> scan(const AXSource<E>& source,
                                                         std::int32_t pid, const Clock& clock);
    // Presses the command at a title path. The top-level menu matches by title or localized
    // name, deeper levels through the preset title matching (so "Show X" finds "Hide X").
    // Never presses what fails the screening, a submenu, or an element of another process.
    template <class E>
    static PressResult press(const AXSource<E>& source, std::int32_t pid,
                             const std::vector<std::string>& path);
    // Presses the app's own command for a context action, as the matcher chooses it from a
    // fresh scan.
    template <class E>
    static PressResult pressContext(const AXSource<E>& source, std::int32_t pid,
                                    const ContextAction& action, const Clock& clock,
                                    const ContextMatch& match);

    template <class E>
    static Shortcut readShortcut(const AXSource<E>& source, const E& element);
    // The titles of the app's first 50 windows, empty ones left out.
    template <class E>
    static std::unordered_set<std::string> windowTitles(const AXSource<E>& source,
                                                        std::int32_t pid);
    // "AXIdentifier"; an empty text counts as none.
    template <class E>
    static std::optional<std::string> identifier(const AXSource<E>& source, const E& element);
};

}  // namespace vz
