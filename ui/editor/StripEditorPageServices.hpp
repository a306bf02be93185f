#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/MainLoop.hpp"
#include "core/editor/AppChoice.hpp"
#include "core/editor/StripEditorController.hpp"
#include "core/editor/StripTransferDialogs.hpp"
#include "platform/api/FileStore.hpp"
#include "platform/api/InstalledApplications.hpp"
#include "platform/api/LocalKeyMonitor.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/api/Workspace.hpp"

namespace vz {

class FrameAnimator;

// What the strip editor page needs of the program beyond the strip model and the hot-key
// recorder: the main loop, the key monitor of its window, the running apps, the all-commands
// panel and the chooser behind "Other App…". The settings window makes it and keeps it for its
// life.
struct StripEditorPageServices {
    MainLoop& loop;
    LocalKeyMonitor& keys;
    std::function<bool()> reduceMotion{};
    // Where the stage's slots slide and the lifted copy moves; none: they move at once.
    FrameAnimator* animator = nullptr;
    std::shared_ptr<const Workspace> workspace{};
    StripEditorController::MaxWidth maxWidthForOpenScreen{};
    StripEditorController::PickPanelFactory makePickPanel{};
    // The running apps that are ordinary windowed apps; none: no running app is offered.
    std::function<std::vector<RunningApplication>()> runningApplications{};
    std::optional<std::string> ownBundleID{};
    // The installed apps: what the app chooser ("Other App…", an Open App command's
    // "Choose…") lists and what the id of an Open App command is checked against; none: no
    // chooser is offered.
    const InstalledApplications* apps = nullptr;
    // Stands in for the app chooser (tests): an app picked over the parent window, or none.
    std::function<std::optional<AppChoice>(QWidget* parent)> chooseApp{};
    // Where imported strips are read and exported ones written, and the dialogs of import,
    // export and reset over the page; either none: the More menu is not offered.
    FileStore* files = nullptr;
    std::function<std::unique_ptr<StripTransferDialogs>(QWidget* parent)> makeTransferDialogs{};
};

}  // namespace vz
