#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "platform/api/Workspace.hpp"

namespace vz {

class StripEditorController;

// The all-commands panel's "Open <app>": starts the edited app when it is not running, then
// reads its menus again every second, at most four times, until the list holds a command. The
// list shows its reading state from the press on. A launch that fails still reads again (the
// app may have started anyway); the list ends in whatever the last read gave.
//
// Main thread only. It holds the controller weakly; dropping the opener ends its schedule.
class MenuPickAppOpener {
  public:
    static constexpr int attempts = 4;
    static constexpr double interval = 1;

    MenuPickAppOpener(MainLoop& loop, std::shared_ptr<Workspace> workspace);
    ~MenuPickAppOpener();
    MenuPickAppOpener(const MenuPickAppOpener&) = delete;
    MenuPickAppOpener& operator=(const MenuPickAppOpener&) = delete;

    // Where the edited app is installed; none for every app's strip or an app the system does
    // not know (the panel then offers no "Open").
    std::optional<std::string> applicationPath(const StripEditorController& controller) const;
    void open(StripEditorController& controller);

    // Whether a read is still to come.
    bool isRetrying() const { return retry_.isActive() || reading_; }

  private:
    void schedule(int attempt);

    MainLoop& loop_;
    std::shared_ptr<Workspace> workspace_;
    StripEditorController* controller_ = nullptr;
    std::weak_ptr<const bool> controllerAlive_;
    Timer retry_;
    bool reading_ = false;
    Lifetime lifetime_;
};

}  // namespace vz
