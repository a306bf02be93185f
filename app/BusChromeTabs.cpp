/*
 * Collects the active tab addresses of every running Chrome through the browsers' accessibility,
 * with one time budget shared by all of them. activeTabURLs copies the whole object into a
 * detached thread and hands run's outcome to the callback there. run walks the workspace's running
 * applications, skips any that MeetingBrowser does not classify as chrome, and asks the tab reader
 * for each process with whatever time is left.
 */
#include "app/BusChromeTabs.hpp"

#include <chrono>
#include <thread>

#include "core/meeting/MeetingBrowser.hpp"

namespace vz {

BusChromeTabs::BusChromeTabs(std::shared_ptr<AtspiBrowserTabs> tabs,
                             std::shared_ptr<WorkspaceEvents> workspace)
    : tabs_(std::move(tabs)), workspace_(std::move(workspace)) {}

void BusChromeTabs::activeTabURLs(double timeout, std::function<void(TabURLOutcome)> done) {
    // The thread keeps its own copy of the query, so it may outlive this object.
    std::thread([query = *this, timeout, done = std::move(done)] {
        // The callback runs on the worker thread, not on the caller's thread.
        auto outcome = query.run(timeout);
        if (done) {
            done(std::move(outcome));
        }
    }).detach();
}

TabURLOutcome BusChromeTabs::run(double timeout) const {
    using Kind = AtspiBrowserTabs::Answer::Kind;
    const auto start = std::chrono::steady_clock::now();
    // Remaining seconds are recomputed on every call; e.g. a timeout of 2.0 with 1.5 s already
    // spent leaves 0.5 for the next browser.
    auto left = [&] {
        return timeout -
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    std::vector<std::string> addresses;
    bool read = false;
    bool off = false;
    for (const auto& app :
         workspace_ ? workspace_->runningApplications() : std::vector<RunningApplication>{}) {
        if (MeetingBrowser::browser(app.bundleIdentifier) != MeetingBrowser::chrome) {
            continue;
        }
        // Running out of time before every Chrome has been asked fails the whole query, even if
        // earlier browsers answered.
        if (left() <= 0) {
            return TabURLOutcome::failed();
        }
        const auto answer = tabs_->activeTabAddresses(app.processIdentifier, left());
        switch (answer.kind) {
            case Kind::addresses:
                read = true;
                addresses.insert(addresses.end(), answer.addresses.begin(), answer.addresses.end());
                break;
            case Kind::accessibilityOff:
                off = true;
                break;
            case Kind::failed:
                // A single failing browser fails the whole query and discards any addresses
                // already read.
                return TabURLOutcome::failed();
        }
    }
    // Denied only when some browser had accessibility off and none answered; a mix returns the
    // addresses read. With no Chrome running both flags stay false and an empty list is returned.
    if (off && !read) {
        return TabURLOutcome::denied();
    }
    return TabURLOutcome::urls(std::move(addresses));
}

}  // namespace vz
