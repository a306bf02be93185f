/*
 * Mirrors the desktop's login-item state into `status`, and the failure text of the last change
 * into `error`. Construction reads the state once and hooks refresh to the activation signals.
 * setEnabled and turnOffStale each ask the service for a change, record its outcome and then read
 * the state again, so the switch follows what the desktop holds even after a failed change.
 */
#include "core/settings/LoginItemSettings.hpp"

#include "core/shell/LoginItemPolicy.hpp"

namespace vz {

LoginItemSettings::LoginItemSettings(Dependencies dependencies)
    : service_(dependencies.service),
      canToggle_(LoginItemPolicy::canToggle(dependencies.process.mainBundlePath())) {
    refresh();
    // The subscriptions end with this object, so the handlers never outlive it.
    if (dependencies.becameActive) {
        activeObserver_ = dependencies.becameActive->connect([this] { refresh(); });
    }
    if (dependencies.windowBecameKey) {
        keyObserver_ = dependencies.windowBecameKey->connect([this] { refresh(); });
    }
}

LoginItemStatus LoginItemSettings::statusOf(LoginItemService::Status status) {
    switch (status) {
        case LoginItemService::Status::notRegistered:
            return LoginItemStatus::notRegistered;
        case LoginItemService::Status::enabled:
            return LoginItemStatus::enabled;
        case LoginItemService::Status::requiresApproval:
            return LoginItemStatus::requiresApproval;
        case LoginItemService::Status::notFound:
            return LoginItemStatus::notFound;
    }
    // A value the service does not define reads as not registered.
    return LoginItemStatus::notRegistered;
}

bool LoginItemSettings::isOn() const {
    return LoginItemPolicy::isOn(status.get());
}

void LoginItemSettings::refresh() {
    status.setIfChanged(statusOf(service_.status()));
}

void LoginItemSettings::setEnabled(bool enabled) {
    if (!canToggle_) {
        return;
    }
    // The outcome is recorded first, and the refresh runs on failure too, so the status reflects
    // the service rather than what the switch asked for.
    record(enabled ? service_.registerItem() : service_.unregister());
    refresh();
}

void LoginItemSettings::turnOffStale() {
    if (!LoginItemPolicy::canTurnOffStale(status.get(), canToggle_)) {
        return;
    }
    record(service_.unregister());
    refresh();
}

void LoginItemSettings::record(const Expected<void, std::string>& outcome) {
    error.setIfChanged(outcome ? std::nullopt : std::optional<std::string>(outcome.error()));
}

}  // namespace vz
