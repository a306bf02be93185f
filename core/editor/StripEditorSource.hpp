#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/configuration/AppSetStore.hpp"
#include "core/configuration/CustomAction.hpp"
#include "core/configuration/HotKey.hpp"
#include "core/configuration/PinStore.hpp"
#include "core/editing/ArrangeStores.hpp"
#include "core/editor/MenuPickLoad.hpp"
#include "core/hotkeys/ButtonHotKey.hpp"
#include "core/hotkeys/ButtonHotKeyCandidate.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/panel/StripPosition.hpp"
#include "core/panel/StripScreenChoice.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// What the strip editor's controller reads and asks of the strip model: the three stores the
// strip is built from and their changes, the button hot keys, the measures of the live strip,
// the app's full list of menu commands and the usage log's record of a pick.
// `StripModelEditorSource` answers for the one strip model. Main thread only.
class StripEditorSource {
  public:
    virtual ~StripEditorSource() = default;

    virtual const AppSetStore& appSets() const = 0;
    virtual const PinStore& pins() const = 0;
    virtual const std::vector<CustomAction>& actions() const = 0;
    virtual const ButtonHotKeyStore& buttonHotKeys() const = 0;
    // The program's own hot keys and every button hot key.
    virtual std::vector<HotKey> reservedHotKeys() const = 0;
    // Every target that can take a button hot key now.
    virtual std::vector<ButtonHotKeyCandidate> hotKeyCandidates() const = 0;
    // What edited commands are checked against; none: edits are not written to the stores.
    virtual const ProcessEnvironment* processEnvironment() const = 0;

    // The screen the shown preferences put the strip on, and the stored position.
    virtual StripScreenChoice stripScreen() const = 0;
    virtual StripPosition stripPosition() const = 0;
    // How the live strip measures its labels, and which symbols it can draw.
    virtual StripLayout::TextWidth textWidth() const = 0;
    virtual bool symbolExists(std::string_view name) const = 0;

    // Called right after each change of the app sets, the pins or the custom commands.
    [[nodiscard]] virtual Subscription observeStores(std::function<void()> changed) = 0;
    // Makes the stores current: publishes and saves those that differ.
    virtual void replaceStores(const ArrangeStores& stores) = 0;
    // Puts saved button hot keys back; the notice for those that could not come back.
    virtual std::optional<std::string> restoreButtonHotKeys(
        const std::vector<ButtonHotKey>& saved) = 0;
    // Reads the running app's menus into its pick list; answers once, on the main loop.
    virtual void readPickEntries(const std::string& bundleID,
                                 std::function<void(MenuPickLoad)> done) = 0;
    // Records a command added from the app's pick list in the usage log.
    virtual void recordPicked(const std::vector<std::string>& path,
                              const std::string& bundleID) = 0;
    virtual void openAccessibilityPrivacyPane() = 0;
};

}  // namespace vz
