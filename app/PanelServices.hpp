#pragma once

#include <QPoint>
#include <memory>

#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "platform/api/Compositor.hpp"
#include "platform/api/DisplaySettings.hpp"
#include "platform/api/LanguageModel.hpp"
#include "platform/api/ModifierMonitor.hpp"
#include "platform/api/MouseEventMonitor.hpp"
#include "platform/api/RunningApplications.hpp"
#include "platform/api/Screens.hpp"
#include "platform/api/SecureInput.hpp"
#include "platform/api/Workspace.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz {

// What the panels over the strip stand on besides the strip model (the menu search, the cheat
// sheet); each panel uses the services it names and leaves the others out. The loop and clock
// must outlive the panel; an absent optional service (null) is left out.
struct PanelServices {
    MainLoop& loop;
    const Clock& clock;
    // The app in front and the running apps.
    std::shared_ptr<WorkspaceEvents> workspaceEvents;
    // Brings an app back to the front.
    std::shared_ptr<Workspace> workspace;
    // This process, and whether an app still runs.
    std::shared_ptr<const RunningApplications> applications;
    // The cheat sheet's: the modifier keys and the times of other input; none: it never opens.
    std::shared_ptr<ModifierMonitor> modifiers{};
    // The cheat sheet's: clicks, to close on one outside it.
    std::shared_ptr<MouseEventMonitor> mouseEvents{};
    // The cheat sheet's: whether a password field has the keyboard somewhere; none: never.
    std::shared_ptr<SecureInput> secureInput{};
    // The displays; none: a panel opens where it was.
    std::shared_ptr<Screens> screens{};
    // Appearance, contrast, motion and accent; none: light, standard, full motion, no accent.
    std::shared_ptr<DisplaySettings> display{};
    // The cheat sheet's: whether windows can fade; none: they cannot, and it shows at once.
    std::shared_ptr<Compositor> compositor{};
    // The menu search's: the on-device language model; none: the assist is off.
    std::shared_ptr<LanguageModel> languageModel{};
    // Qt's top-left corner of the main display ((0, 0) when the displays are not Qt's).
    QPoint primaryOrigin{};
};

}  // namespace vz
