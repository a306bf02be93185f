/*
 * Gets active tab addresses without a script runner, by reading the `AXURL` attribute of each web
 * area that `BrowserMeetingProbe::webAreas` finds in the browser's process. `run` resolves the
 * process id, sets a monotonic deadline that the walk checks through `inTime`, and collects the
 * addresses.
 */
#include "core/meeting/WebAreaChromeTabs.hpp"

#include <thread>

#include "core/base/Clock.hpp"
#include "core/meeting/BrowserMeetingProbe.hpp"

namespace vz {

WebAreaChromeTabs::WebAreaChromeTabs(LiveAXSource source, ChromePID chromePID)
    : source_(std::move(source)), chromePID_(std::move(chromePID)) {}

void WebAreaChromeTabs::activeTabURLs(double timeout, std::function<void(TabURLOutcome)> done) {
    // The thread keeps its own copy of the query, so it may outlive this object.
    std::thread([query = *this, timeout, done = std::move(done)] {
        auto outcome = query.run(timeout);
        if (done) {
            done(std::move(outcome));
        }
    }).detach();
}

TabURLOutcome WebAreaChromeTabs::run(double timeout) const {
    // A missing pid provider counts as the browser not running.
    const auto pid = chromePID_ ? chromePID_() : std::nullopt;
    if (!pid) {
        return TabURLOutcome::urls({});
    }
    const double deadline = SystemClock::shared().monotonic() + timeout;
    auto inTime = [deadline] { return SystemClock::shared().monotonic() < deadline; };
    std::vector<std::string> addresses;
    for (const auto& area : BrowserMeetingProbe::webAreas(source_, *pid, inTime)) {
        if (auto address = source_.url(area, "AXURL")) {
            addresses.push_back(std::move(*address));
        }
    }
    // Checked after the loop, so a walk cut short by the deadline answers failed instead of a
    // partial list.
    if (!inTime()) {
        return TabURLOutcome::failed();
    }
    return TabURLOutcome::urls(std::move(addresses));
}

}  // namespace vz
