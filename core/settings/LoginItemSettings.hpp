#pragma once

#include <optional>
#include <string>

#include "core/base/Published.hpp"
#include "core/base/Signal.hpp"
#include "core/base/Subscription.hpp"
#include "core/shell/LoginItemStatus.hpp"
#include "platform/api/LoginItemService.hpp"
#include "platform/api/ProcessEnvironment.hpp"

namespace vz {

// The General page's start-at-login setting: the state of the program's login item as the
// desktop reports it, turning it on or off, turning off an item an earlier copy left registered,
// and the desktop's error text when a change fails. The state is read again whenever the program
// becomes active or one of its windows takes the keyboard, so a change made elsewhere shows as
// soon as the user comes back. One per settings window; main thread only.
class LoginItemSettings {
  public:
    struct Dependencies {
        LoginItemService& service;
        // Where this copy runs from: only an installed copy may switch the item.
        const ProcessEnvironment& process;
        // The program became active; one of its windows took the keyboard. Either may be none.
        Signal<>* becameActive = nullptr;
        Signal<>* windowBecameKey = nullptr;
    };

    explicit LoginItemSettings(Dependencies dependencies);
    LoginItemSettings(const LoginItemSettings&) = delete;
    LoginItemSettings& operator=(const LoginItemSettings&) = delete;

    // As last read; published only when it changes.
    Published<LoginItemStatus> status{LoginItemStatus::notRegistered};
    // The text of the last failed change; none after a success.
    Published<std::optional<std::string>> error;

    // Whether this copy may register or unregister itself; fixed at creation.
    bool canToggle() const { return canToggle_; }
    // What the switch shows: on while enabled or waiting for approval.
    bool isOn() const;

    void refresh();
    // The switch. Does nothing for a copy that may not switch the item.
    void setEnabled(bool enabled);
    // "Turn Off": removes the item that an earlier copy left on, when this copy may not switch it.
    void turnOffStale();

    static LoginItemStatus statusOf(LoginItemService::Status status);

  private:
    void record(const Expected<void, std::string>& outcome);

    LoginItemService& service_;
    bool canToggle_;
    Subscription activeObserver_;
    Subscription keyObserver_;
};

}  // namespace vz
