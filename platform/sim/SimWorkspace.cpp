#include "platform/sim/SimWorkspace.hpp"

namespace vz {

bool SimWorkspace::openURL(const std::string& url) {
    std::lock_guard lock(mutex_);
    if (openURLFails_) {
        return false;
    }
    openedURLs_.push_back(url);
    return true;
}

std::optional<std::string> SimWorkspace::applicationPath(const std::string& bundleID) const {
    std::lock_guard lock(mutex_);
    const auto found = installed_.find(bundleID);
    if (found == installed_.end()) {
        return std::nullopt;
    }
    return found->second;
}

void SimWorkspace::openApplication(const std::string& path, OpenCompletion done) {
    std::optional<std::string> error;
    {
        std::lock_guard lock(mutex_);
        error = openApplicationError_;
        if (!error) {
            openedApplications_.push_back(path);
        }
    }
    if (done) {
        done(error);
    }
}

std::optional<std::int32_t> SimWorkspace::frontmostApplicationPID() const {
    std::lock_guard lock(mutex_);
    return frontmost_;
}

std::optional<Workspace::Notice> SimWorkspace::front(std::optional<std::int32_t> pid) {
    const bool changed = frontmost_ != pid;
    frontmost_ = pid;
    if (!changed || !pid) {
        return std::nullopt;
    }
    RunningApplication application;
    application.processIdentifier = *pid;
    if (const auto found = running_.find(*pid); found != running_.end()) {
        application = found->second;
    }
    return Notice{Notice::Kind::activated, application};
}

void SimWorkspace::activate(std::int32_t pid) {
    std::optional<Notice> notice;
    {
        std::lock_guard lock(mutex_);
        activations_.push_back(pid);
        notice = front(pid);
    }
    if (notice) {
        notify(*notice);
    }
}

void SimWorkspace::setFrontmost(std::optional<std::int32_t> pid) {
    std::optional<Notice> notice;
    {
        std::lock_guard lock(mutex_);
        notice = front(pid);
    }
    if (notice) {
        notify(*notice);
    }
}

std::vector<RunningApplication> SimWorkspace::runningApplications() const {
    std::lock_guard lock(mutex_);
    std::vector<RunningApplication> out;
    for (const auto& [pid, application] : running_) {
        out.push_back(application);
    }
    return out;
}

void SimWorkspace::launch(const RunningApplication& application) {
    {
        std::lock_guard lock(mutex_);
        running_[application.processIdentifier] = application;
    }
    notify(Notice{Notice::Kind::launched, application});
}

void SimWorkspace::terminate(std::int32_t pid) {
    RunningApplication gone;
    gone.processIdentifier = pid;
    {
        std::lock_guard lock(mutex_);
        if (auto found = running_.find(pid); found != running_.end()) {
            gone = found->second;
            running_.erase(found);
        }
        if (frontmost_ == pid) {
            frontmost_.reset();
        }
    }
    notify(Notice{Notice::Kind::terminated, gone});
}

Workspace::ObserverToken SimWorkspace::addObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    const ObserverToken token = ++nextToken_;
    observers_[token] = std::move(observer);
    return token;
}

void SimWorkspace::removeObserver(ObserverToken token) {
    std::lock_guard lock(mutex_);
    observers_.erase(token);
}

void SimWorkspace::notify(const Notice& notice) {
    std::vector<ObserverToken> tokens;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [token, observer] : observers_) {
            tokens.push_back(token);
        }
    }
    // An observer removed by an earlier one in this round is not called.
    for (ObserverToken token : tokens) {
        Observer observer;
        {
            std::lock_guard lock(mutex_);
            auto found = observers_.find(token);
            if (found == observers_.end()) {
                continue;
            }
            observer = found->second;
        }
        observer(notice);
    }
}

void SimWorkspace::install(const std::string& bundleID, const std::string& path) {
    std::lock_guard lock(mutex_);
    installed_[bundleID] = path;
}

void SimWorkspace::setOpenURLFails(bool fails) {
    std::lock_guard lock(mutex_);
    openURLFails_ = fails;
}

void SimWorkspace::setOpenApplicationError(std::optional<std::string> error) {
    std::lock_guard lock(mutex_);
    openApplicationError_ = std::move(error);
}

std::vector<std::string> SimWorkspace::openedURLs() const {
    std::lock_guard lock(mutex_);
    return openedURLs_;
}

std::vector<std::string> SimWorkspace::openedApplications() const {
    std::lock_guard lock(mutex_);
    return openedApplications_;
}

std::vector<std::int32_t> SimWorkspace::activations() const {
    std::lock_guard lock(mutex_);
    return activations_;
}

}  // namespace vz
