#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuReading.hpp"
#include "core/base/SerialQueue.hpp"

namespace vz {

// A menu reader that presses nothing in an app whose modal window is open. A person cannot reach
// that app's menus until the window is closed, so a press answers disabled (the strip says the
// command is not available right now) and the app is left alone. Scans pass through unchanged:
// the rows stay as the app's menus have them.
class ModalWindowGuard final : public MenuReading {
  public:
    // `showsModalWindow` may wait on the desktop: it runs on a worker thread of the guard's own,
    // and the press follows on the main loop.
    ModalWindowGuard(std::shared_ptr<MenuReading> reader,
                     std::function<bool(std::int32_t pid)> showsModalWindow, MainLoop& loop);

    bool isTrusted() const override;
    void scan(std::int32_t pid, ScanDone done) override;
    void press(std::int32_t pid, std::vector<std::string> path, PressDone done) override;
    void pressContext(std::int32_t pid, ContextAction action, PressDone done) override;
    std::optional<MenuTarget> fixedTarget() const override;

  private:
    void whenReachable(std::int32_t pid, PressDone done, std::function<void(PressDone)> press);

    std::shared_ptr<MenuReading> reader_;
    std::function<bool(std::int32_t)> showsModalWindow_;
    // Last, so that it is stopped (its queued work finished) before the fields above go.
    std::unique_ptr<SerialQueue> queue_;
};

}  // namespace vz
