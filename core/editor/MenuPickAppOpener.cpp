/*
 * Launches the edited app, then rereads its menus on the main loop until the pick list holds
 * entries or the attempts run out. `open` marks the controller's list as loading, asks the
 * workspace to launch the app, and posts the first attempt back to the loop. Each attempt waits
 * `interval`, asks the controller to load, and from the load's completion schedules the next
 * attempt. Every callback is wrapped by `lifetime_`, and the controller is used only while its
 * alive token has not expired.
 */
#include "core/editor/MenuPickAppOpener.hpp"

#include <utility>

#include "core/editor/StripEditorController.hpp"

namespace vz {

MenuPickAppOpener::MenuPickAppOpener(MainLoop& loop, std::shared_ptr<Workspace> workspace)
    : loop_(loop), workspace_(std::move(workspace)) {}

MenuPickAppOpener::~MenuPickAppOpener() {
    // Ending the lifetime first keeps any guarded timer, launch or load callback from running on a
    // destroyed opener.
    lifetime_.end();
}

std::optional<std::string> MenuPickAppOpener::applicationPath(
    const StripEditorController& controller) const {
    const auto bundleID = controller.editor->scope().bundleID();
    if (!workspace_ || !bundleID) {
        return std::nullopt;
    }
    return workspace_->applicationPath(*bundleID);
}

void MenuPickAppOpener::open(StripEditorController& controller) {
    const auto path = applicationPath(controller);
    if (!path) {
        return;
    }
    controller_ = &controller;
    controllerAlive_ = controller.aliveToken();
    controller.menuPick.set(MenuPickLoad::loading());
    // The completion may come on any thread; the schedule starts on the main loop.
    auto start = lifetime_.guard([this] { schedule(1); });
    // The launch result is ignored, so a failed launch still starts the schedule.
    workspace_->openApplication(*path, [&loop = loop_, start = std::move(start)](auto) mutable {
        loop.post(std::move(start));
    });
}

void MenuPickAppOpener::schedule(int attempt) {
    retry_ = loop_.schedule(interval, lifetime_.guard([this, attempt] {
        if (controllerAlive_.expired()) {
            return;
        }
        reading_ = true;
        // `reading_` stays true until this completion runs, which lets `isRetrying` count a load
        // in progress.
        controller_->loadMenuPick(lifetime_.guard([this, attempt] {
            reading_ = false;
            if (controllerAlive_.expired()) {
                return;
            }
            const MenuPickLoad& now = controller_->menuPick.get();
            const bool listed = now.kind == MenuPickLoad::Kind::loaded && !now.entries.empty();
            if (!listed && attempt < attempts) {
                schedule(attempt + 1);
            }
        }));
    }));
}

}  // namespace vz
