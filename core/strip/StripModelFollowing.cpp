// Following the app in front, the running apps, the screens and Accessibility trust.
#include "core/strip/StripModel.hpp"

#include "core/base/Text.hpp"

namespace vz {

void StripModel::installObservers() {
    // Four workspace observers are added; terminated is observed twice, once to forget the process
    // and once to refresh the notch apps.
    if (workspace_) {
        using Event = WorkspaceEvents::Event;
        observers_.push_back(workspace_->addObserver(
            Event::activated, guarded([this](const RunningApplication& app) {
                // Notices come late, later still on a busy machine: one whose app is no longer
                // in front is out of date (the app in front came after it, and its notice
                // follows or was taken when the strip opened) and would switch to the wrong app.
                const auto front = workspace_->frontmostApplication();
                if (front && front->processIdentifier != app.processIdentifier) {
                    return;
                }
                // Hot keys for the app are applied before the target switches to it.
                applyButtonHotKeys(app.processIdentifier, app.bundleIdentifier);
                switchTarget(app.processIdentifier, app.localizedName, app.bundleIdentifier);
            })));
        observers_.push_back(workspace_->addObserver(Event::terminated,
                                                     guarded([this](const RunningApplication& app) {
                                                         forgetProcess(app.processIdentifier);
                                                     })));
        observers_.push_back(workspace_->addObserver(
            Event::launched, guarded([this](const RunningApplication&) { refreshNotchApps(); })));
        observers_.push_back(workspace_->addObserver(
            Event::terminated, guarded([this](const RunningApplication&) { refreshNotchApps(); })));
    }
    if (screens_) {
        screensObserver_ = screens_->addObserver(guarded([this] { refreshNotchScreens(); }));
    }
    // The notch state is filled and the current front app adopted at once, without waiting for a
    // notice.
    refreshNotchApps();
    refreshNotchScreens();
    if (workspace_) {
        if (auto front = workspace_->frontmostApplication()) {
            switchTarget(front->processIdentifier, front->localizedName, front->bundleIdentifier);
        }
    }
}

void StripModel::removeObservers() {
    if (workspace_) {
        for (auto id : observers_) {
            workspace_->removeObserver(id);
        }
    }
    observers_.clear();
    // The screen observer is removed only if one was added, and its id is cleared in either case.
    if (screens_ && screensObserver_) {
        screens_->removeObserver(*screensObserver_);
    }
    screensObserver_.reset();
}

void StripModel::refreshTrust() {
    const bool trusted = reader_->isTrusted();
    // Only a change in trust acts. Gaining trust while the strip is visible starts scan(true).
    if (trusted != isTrusted_.get()) {
        isTrusted_.set(trusted);
        if (trusted && isVisible_) {
            scan(true);
        }
    }
    // Every check ends here: trust cancels the timer, and distrust keeps exactly one repeating
    // poll of refreshTrust alive.
    startTrustTimer();
}

void StripModel::startTrustTimer() {
    if (isTrusted_.get()) {
        trustTimer_.cancel();
        return;
    }
    if (trustTimer_.isActive()) {
        return;
    }
    trustTimer_ = loop_.scheduleRepeating(trustInterval, guarded([this] { refreshTrust(); }));
}

void StripModel::switchTarget(std::int32_t pid, const std::optional<std::string>& name,
                              const std::optional<std::string>& bundleID) {
    // The model's own process and its own bundle ID are never taken as the target.
    if (pid == ownPid()) {
        return;
    }
    if (bundleID && ownBundleID_ && *bundleID == *ownBundleID_) {
        return;
    }
    // While holdsTargetForSelfTest is set and a target exists, a switch to any other pid is only
    // counted in ignoredTargetSwitches.
    if (holdsTargetForSelfTest && target_.get()) {
        if (pid != target_.get()->pid) {
            ++ignoredTargetSwitches;
            return;
        }
    }
    // sameApp compares pids only. A renamed same process still updates the target, but it skips
    // onFrontmostChanged and the context probe.
    const bool sameApp = target_.get() && target_.get()->pid == pid;
    // The target and its items change together and the row is rebuilt once: a row of the new
    // app built from the old app's items is never published.
    std::optional<MenuTarget> target = MenuTarget{
        pid, Text::displayLine(name.value_or(fallbackTargetName), MenuTarget::longestName),
        bundleID};
    auto cached = cache_.find(pid);
    const bool targetChanged = target != target_.get();
    // Without a cache entry the items change only if the current ones are not empty, since they
    // become empty. With an entry, the cached items are compared with the current ones.
    const bool itemsChanged =
        cached == cache_.end() ? !items_->empty() : cached->second.items != items_.get();
    if (targetChanged) {
        targetIcon_ = icons_ ? icons_->icon(bundleID, pid) : std::nullopt;
        target_.set(std::move(target));
    }
    if (itemsChanged) {
        items_.set(cached == cache_.end() ? std::vector<MenuItemInfo>{} : cached->second.items);
    }
    // The stamp falls back to 0 when the process has no cache entry.
    itemsStamp_ = cached == cache_.end() ? 0 : cached->second.stamp;
    if (targetChanged || itemsChanged) {
        rebuildRow();
        refreshLive();
    }
    // Any notice is cleared on every accepted switch, including one to the same app.
    if (notice_.get()) {
        notice_.set(std::nullopt);
        clearNoticeExtras();
    }
    if (!sameApp && onFrontmostChanged) {
        onFrontmostChanged();
    }
    if (isVisible_) {
        scan(false);
        // isVisible_ is read again after scan returns, before a probe is requested for a new app.
        if (isVisible_ && !sameApp) {
            requestContextProbe();
        }
    }
}

void StripModel::forgetProcess(std::int32_t pid) {
    cache_.erase(pid);
    // stateVersion_ moves only when an entry for the pid was actually erased.
    if (stateItems_.erase(pid) > 0) {
        ++stateVersion_;
    }
    // If the ended process was the target, the target, its icon, its items and the stamp are all
    // cleared and the row is rebuilt.
    if (target_.get() && target_.get()->pid == pid) {
        targetIcon_.reset();
        target_.set(std::nullopt);
        if (!items_->empty()) {
            items_.set({});
        }
        itemsStamp_ = 0;
        rebuildRow();
        refreshLive();
    }
}

void StripModel::refreshNotchApps() {
    std::vector<std::optional<std::string>> running;
    if (workspace_) {
        for (const auto& app : workspace_->runningApplications()) {
            running.push_back(app.bundleIdentifier);
        }
    }
    // setIfChanged leaves the published value alone when the running set of known notch apps is
    // unchanged.
    notchApps_.setIfChanged(NotchApps::running(running, NotchApps::known()));
}

void StripModel::refreshNotchScreens() {
    // Without a screen source, an empty list is published.
    notchScreens_.setIfChanged(screens_ ? PlacementScreen::snapshot(screens_->screens())
                                        : std::vector<PlacementScreen>{});
}

}  // namespace vz
