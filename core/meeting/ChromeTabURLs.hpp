#pragma once

#include <functional>

#include "core/meeting/TabURLOutcome.hpp"

namespace vz {

// Asks Chrome for the address of the active tab of each of its windows, so that a Chrome process
// is probed only while one of them is a meeting.
class ChromeTabURLs {
  public:
    virtual ~ChromeTabURLs() = default;

    // Runs the query within `timeout` seconds without blocking the caller and hands the outcome
    // to `done` once, on a thread of the query's own; `done` must hold what it reaches weakly.
    virtual void activeTabURLs(double timeout, std::function<void(TabURLOutcome)> done) = 0;
};

}  // namespace vz
