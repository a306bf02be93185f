#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/MenuTarget.hpp"
#include "core/accessibility/PressResult.hpp"
#include "core/strip/ContextAction.hpp"

namespace vz {

// The one object through which the rest of the program reads and presses other apps' menus.
// Scans and presses are asynchronous: the answer comes back through the callback on the main
// loop.
class MenuReading {
  public:
    using ScanDone = std::function<void(std::optional<std::vector<MenuItemInfo>>)>;
    using PressDone = std::function<void(PressResult)>;

    virtual ~MenuReading() = default;

    // Whether the accessibility interface may be used now; answered at once.
    virtual bool isTrusted() const = 0;
    // The screened menu items of a process; none when its menu bar cannot be read.
    virtual void scan(std::int32_t pid, ScanDone done) = 0;
    // Presses the menu command at that title path (top-level menu first).
    virtual void press(std::int32_t pid, std::vector<std::string> path, PressDone done) = 0;
    // Presses the app's own menu command for a context action. A reader that offers none
    // answers failed at once.
    virtual void pressContext(std::int32_t pid, ContextAction action, PressDone done) {
        (void)pid;
        (void)action;
        done(PressResult::failed);
    }
    // The app a reader is bound to; none for a reader that reads whatever process it is asked.
    virtual std::optional<MenuTarget> fixedTarget() const { return std::nullopt; }
};

}  // namespace vz
