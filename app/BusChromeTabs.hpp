#pragma once

#include <functional>
#include <memory>

#include "core/meeting/ChromeTabURLs.hpp"
#include "platform/api/WorkspaceEvents.hpp"
#include "platform/desktop/AtspiBrowserTabs.hpp"

namespace vz {

// Chrome's tab query on this desktop: the active tabs' addresses of every running Chrome or
// Chromium (by its desktop entry, MeetingBrowser::browser), read from the browsers' own
// accessibility on the bus rather than asked of Chrome through a script runner. Chrome not
// running gives an empty list; a Chrome whose accessibility is off (none of its windows
// offer their pages) is a refusal (denied), as a refused script would be; a read that fails or
// outlasts the time limit is failed.
class BusChromeTabs final : public ChromeTabURLs {
  public:
    BusChromeTabs(std::shared_ptr<AtspiBrowserTabs> tabs,
                  std::shared_ptr<WorkspaceEvents> workspace);

    // `run` on a thread of its own; the outcome goes to `done` there.
    void activeTabURLs(double timeout, std::function<void(TabURLOutcome)> done) override;
    // The blocking query.
    TabURLOutcome run(double timeout) const;

  private:
    std::shared_ptr<AtspiBrowserTabs> tabs_;
    std::shared_ptr<WorkspaceEvents> workspace_;
};

}  // namespace vz
