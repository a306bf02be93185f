#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "core/accessibility/LiveAXSource.hpp"
#include "core/meeting/ChromeTabURLs.hpp"

namespace vz {

// The tab query over the simulated desktop, which has no script runner: the address of the page
// each of Chrome's windows shows, read from the window's web area through the accessibility
// interface. (Chrome itself exposes its web areas only once its accessibility support is on,
// which the detector turns on only after a query found a meeting tab; there the script runner's
// query is the one to use.) A Chrome that is not running answers an empty list, as the script
// does; a read that outlasts the time limit answers failed.
class WebAreaChromeTabs final : public ChromeTabURLs {
  public:
    // The process id of the running Chrome; none when it does not run.
    using ChromePID = std::function<std::optional<std::int32_t>()>;

    WebAreaChromeTabs(LiveAXSource source, ChromePID chromePID);

    // `run` on a thread of its own; the outcome goes to `done` there.
    void activeTabURLs(double timeout, std::function<void(TabURLOutcome)> done) override;
    TabURLOutcome run(double timeout) const;

  private:
    LiveAXSource source_;
    ChromePID chromePID_;
};

}  // namespace vz
