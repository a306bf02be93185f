// Reading the target's menus, the scan cache, and the menu reads other parts ask for.
#include "core/configuration/AppSetCandidates.hpp"
#include "core/editor/MenuPick.hpp"
#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfSignpost.hpp"
#include "core/strip/StripModel.hpp"

namespace vz {

// Age is measured on the monotonic clock, so a change of wall-clock time neither ages nor renews a
// scan.
bool StripModel::isFresh(const CachedScan& scan) const {
    return clock_.monotonic() - scan.date < scanFreshness;
}

// Each stored scan first feeds learnStateItems, then replaces the pid's cache entry with a fresh
// date and the next value of nextStamp_. Every stored scan therefore gets a new, larger stamp.
const StripModel::CachedScan& StripModel::storeScan(std::int32_t pid,
                                                    std::vector<MenuItemInfo> items) {
    learnStateItems(pid, items);
    CachedScan& entry = cache_[pid];
    entry = CachedScan{std::move(items), clock_.monotonic(), nextStamp_++};
    return entry;
}

// Each item that holds state or carries a mark goes into commands if its path is in shown, and
// into settings otherwise. A path is classified once and never moves. stateVersion_ rises once per
// newly classified path, and the pid's entry is created only when such an item exists.
void StripModel::learnStateItems(std::int32_t pid, const std::vector<MenuItemInfo>& items) {
    StateItems* known = nullptr;
    for (const MenuItemInfo& item : items) {
        if (!item.holdsState && !item.hasMark) {
            continue;
        }
        if (!known) {
            known = &stateItems_[pid];
        }
        if (known->settings.contains(item.path) || known->commands.contains(item.path)) {
            continue;
        }
        (known->shown.contains(item.path) ? known->commands : known->settings).insert(item.path);
        ++stateVersion_;
    }
}

// Reading shows only while a scan runs and no buttons exist yet, so a rescan over existing buttons
// shows no reading state.
void StripModel::updateReading() {
    isReading_.setIfChanged(isScanning_ && buttons_->empty());
}

// Without trust or a target, nothing happens. Unless forced, a fresh cached scan is published
// directly without reading menus.
void StripModel::scan(bool force) {
    refreshTrust();
    if (!isTrusted_.get() || !target_.get()) {
        return;
    }
    const std::int32_t pid = target_.get()->pid;
    if (!force) {
        auto cached = cache_.find(pid);
        if (cached != cache_.end() && isFresh(cached->second)) {
            publishItems(cached->second.items, cached->second.stamp);
            return;
        }
    }
    // A newer scan replaces the running one: the older answer is dropped when it arrives.
    const std::uint64_t generation = ++scanGeneration_;
    isScanning_ = true;
    updateReading();
    const double start = perfNow();
    auto interval = PerfSignpost::begin("menu.scan");
    reader_->scan(pid, guarded([this, pid, start, interval,
                                generation](std::optional<std::vector<MenuItemInfo>> result) {
                      PerfSignpost::end("menu.scan", interval);
                      PerfRecorder::shared().recordSince("menu.scan_ms", start);
                      // A superseded answer still records its timing but is otherwise ignored,
                      // including the scanning flag, which the newer scan settles.
                      if (generation != scanGeneration_) {
                          return;
                      }
                      applyScan(pid, std::move(result));
                  }));
}

// Scanning ends whether or not the read worked. A result is cached and counted even if the target
// changed meanwhile, but it is published, with the sparse hint, only while that pid is still the
// target.
void StripModel::applyScan(std::int32_t pid, std::optional<std::vector<MenuItemInfo>> result) {
    const double start = perfNow();
    isScanning_ = false;
    updateReading();
    if (result) {
        recordHealth(pid, static_cast<int>(result->size()));
        const CachedScan& stored = storeScan(pid, std::move(*result));
        if (target_.get() && target_.get()->pid == pid) {
            publishItems(stored.items, stored.stamp);
            showSparseHint();
        }
    } else {
        recordHealth(pid, std::nullopt);
    }
    PerfRecorder::shared().recordSince("menu.scan_apply_main_ms", start);
}

// Item counts, or none for a failed read, go to health_ unless the reader has a fixed target. When
// health_.record returns true, onAccessBroken fires.
void StripModel::recordHealth(std::int32_t pid, std::optional<int> items) {
    if (reader_->fixedTarget()) {
        return;
    }
    if (health_.record(pid, isTrusted_.get(), items) && onAccessBroken) {
        onAccessBroken();
    }
}

// The sparse-menu hint never replaces a notice already up. The app is named by bundle id, else by
// name, and shouldShow weighs it against the count of items in fullRow_.
void StripModel::showSparseHint() {
    if (notice_.get() || !target_.get()) {
        return;
    }
    std::optional<std::string> app =
        target_.get()->bundleID ? target_.get()->bundleID : target_.get()->name;
    if (!sparseHint_.shouldShow(app, static_cast<int>(fullRow_.size()))) {
        return;
    }
    notice_.set(std::string(SparseMenuHint::text));
    clearNoticeExtras();
    noticeLink_.set(SparseMenuHint::communityURL());
}

// The target is copied up front, so the snapshot describes the app that was asked about even if
// the target changes during the read. A fresh read is cached, but it is published only if that app
// is still the target.
void StripModel::menuCandidates(std::function<void(std::optional<SearchSnapshot>)> done) {
    refreshTrust();
    if (!isTrusted_.get() || !target_.get()) {
        done(std::nullopt);
        return;
    }
    const MenuTarget target = *target_.get();
    auto cached = cache_.find(target.pid);
    if (cached != cache_.end() && isFresh(cached->second)) {
        done(SearchSnapshot(target, cached->second.items));
        return;
    }
    reader_->scan(target.pid, guarded([this, target, done = std::move(done)](
                                          std::optional<std::vector<MenuItemInfo>> result) {
                      if (!result) {
                          done(std::nullopt);
                          return;
                      }
                      const CachedScan& stored = storeScan(target.pid, std::move(*result));
                      SearchSnapshot snapshot(target, stored.items);
                      if (target_.get() && target_.get()->pid == target.pid) {
                          publishItems(stored.items, stored.stamp);
                      }
                      done(std::move(snapshot));
                  }));
}

// Returns the first running app with the bundle id; later instances with the same id are never
// chosen.
std::optional<RunningApplication> StripModel::firstRunning(const std::string& bundleID) const {
    if (!workspace_) {
        return std::nullopt;
    }
    for (const auto& app : workspace_->runningApplications()) {
        if (app.bundleIdentifier == bundleID) {
            return app;
        }
    }
    return std::nullopt;
}

// This app itself is refused like a missing one. A fresh cache entry is used when present, but a
// new read is neither cached nor published, since the app need not be the target.
void StripModel::cachedMenuItems(
    const std::string& bundleID,
    std::function<void(std::optional<std::vector<MenuItemInfo>>)> done) {
    refreshTrust();
    if (!isTrusted_.get()) {
        done(std::nullopt);
        return;
    }
    auto app = firstRunning(bundleID);
    if (!app || app->processIdentifier == ownPid()) {
        done(std::nullopt);
        return;
    }
    auto cached = cache_.find(app->processIdentifier);
    if (cached != cache_.end() && isFresh(cached->second)) {
        done(AppSetCandidates::from(cached->second.items));
        return;
    }
    reader_->scan(app->processIdentifier,
                  guarded([done = std::move(done)](std::optional<std::vector<MenuItemInfo>> r) {
                      if (!r) {
                          done(std::nullopt);
                          return;
                      }
                      done(AppSetCandidates::from(*r));
                  }));
}

// Checks for a running app before trust, so a closed app reports notRunning even without trust.
// Every call reads the menus anew. The full result replaces everything in pickItems_ under this
// bundle id, while done gets at most MenuPick::limit entries.
void StripModel::readPickEntries(const std::string& bundleID,
                                 std::function<void(MenuPickLoad)> done) {
    auto app = firstRunning(bundleID);
    if (!app || app->processIdentifier == ownPid()) {
        done(MenuPickLoad::notRunning());
        return;
    }
    refreshTrust();
    if (!isTrusted_.get()) {
        done(MenuPickLoad::untrusted());
        return;
    }
    reader_->scan(app->processIdentifier,
                  guarded([this, bundleID, done = std::move(done)](
                              std::optional<std::vector<MenuItemInfo>> result) {
                      if (!result) {
                          done(MenuPickLoad::failed());
                          return;
                      }
                      auto entries = MenuPick::entries(*result, MenuPick::limit);
                      pickItems_.clear();
                      pickItems_.emplace(bundleID, std::move(*result));
                      done(MenuPickLoad::loaded(std::move(entries)));
                  }));
}

}  // namespace vz
