/*
 * Reports the apps of a shared SimDesktop as running applications and fires workspace notices for
 * them. Descriptions are read under the desktop's mutex, while the front pid and the observer map
 * sit under this object's own mutex; no method here holds both at once. activate, launch and
 * terminate update state first and then announce. announce calls the matching observers outside
 * any lock, in ascending id order, which is registration order.
 */
#include "platform/sim/SimWorkspaceEvents.hpp"

namespace vz {

SimWorkspaceEvents::SimWorkspaceEvents(std::shared_ptr<SimDesktop> desktop)
    : desktop_(std::move(desktop)) {}

std::optional<RunningApplication> SimWorkspaceEvents::describe(std::int32_t pid) const {
    std::lock_guard lock(desktop_->mutex());
    const SimApp* app = desktop_->app(pid);
    if (!app) {
        return std::nullopt;
    }
    return RunningApplication{app->pid(), app->bundleID(), app->name()};
}

std::vector<RunningApplication> SimWorkspaceEvents::runningApplications() const {
    std::lock_guard lock(desktop_->mutex());
    std::vector<RunningApplication> running;
    for (const SimApp* app : desktop_->apps()) {
        running.push_back(RunningApplication{app->pid(), app->bundleID(), app->name()});
    }
    return running;
}

std::optional<RunningApplication> SimWorkspaceEvents::frontmostApplication() const {
    std::optional<std::int32_t> pid;
    {
        std::lock_guard lock(mutex_);
        pid = frontmost_;
    }
    // The pid is copied out and the lock dropped before describe takes the desktop's lock; a front
    // pid whose app has ended yields nullopt.
    return pid ? describe(*pid) : std::nullopt;
}

WorkspaceEvents::ObserverId SimWorkspaceEvents::addObserver(Event event, Observer observer) {
    std::lock_guard lock(mutex_);
    ObserverId id = nextId_++;
    observers_.emplace(id, std::make_pair(event, std::move(observer)));
    return id;
}

void SimWorkspaceEvents::removeObserver(ObserverId id) {
    std::lock_guard lock(mutex_);
    observers_.erase(id);
}

std::size_t SimWorkspaceEvents::observerCount() const {
    std::lock_guard lock(mutex_);
    return observers_.size();
}

void SimWorkspaceEvents::announce(Event event, const RunningApplication& application) {
    // Observers are copied out first, so one may add or remove observers, itself included, while
    // being called without deadlocking on mutex_.
    std::vector<Observer> called;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, entry] : observers_) {
            if (entry.first == event) {
                called.push_back(entry.second);
            }
        }
    }
    for (const auto& observer : called) {
        observer(application);
    }
}

void SimWorkspaceEvents::activate(std::int32_t pid) {
    auto app = describe(pid);
    if (!app) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        frontmost_ = pid;
    }
    announce(Event::activated, *app);
}

SimApp* SimWorkspaceEvents::launch(std::int32_t pid, std::optional<std::string> bundleID,
                                   std::string name) {
    SimApp* app = desktop_->launch(pid, bundleID, name);
    if (app) {
        // The desktop was handed bundleID and name as lvalues, so they are still intact and can be
        // moved into the announcement here.
        announce(Event::launched, RunningApplication{pid, std::move(bundleID), std::move(name)});
    }
    return app;
}

void SimWorkspaceEvents::terminate(std::int32_t pid) {
    // The app is described before it ends, since once the desktop drops it describe would find
    // nothing to announce.
    auto app = describe(pid);
    if (!app) {
        return;
    }
    desktop_->terminate(pid);
    {
        std::lock_guard lock(mutex_);
        if (frontmost_ == pid) {
            frontmost_.reset();
        }
    }
    announce(Event::terminated, *app);
}

void SimWorkspaceEvents::setFrontmost(std::optional<std::int32_t> pid) {
    std::lock_guard lock(mutex_);
    frontmost_ = pid;
}

}  // namespace vz
