#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/accessibility/AXNode.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/meeting/ChromeTabURLs.hpp"
#include "core/meeting/MeetingProbe.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz::testing {

// The Zoom process of the tests' accessibility sources.
inline constexpr std::int32_t zoomPID = 812;
// The address of a call in Google Meet.
inline const std::string meetAddress = "https://meet.google.com/abc-defg-hij";

// Holds a worker thread inside an accessibility message until the test opens it, and lets the
// test wait until a worker is held (no sleeping: both sides wait on a condition).
class Gate {
  public:
    void close() {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            closed_ = false;
        }
        changed_.notify_all();
    }
    // Called on the worker: waits while the gate is closed.
    void pass() {
        std::unique_lock lock(mutex_);
        if (!closed_) {
            return;
        }
        ++held_;
        changed_.notify_all();
        if (onHeld) {
            onHeld();
        }
        changed_.wait(lock, [this] { return !closed_; });
        --held_;
    }
    bool isHeld() {
        std::lock_guard lock(mutex_);
        return held_ > 0;
    }
    // Called on the worker as it is held (a test posts to its main loop from here, so that a
    // loop waiting for posts wakes up).
    std::function<void()> onHeld;
    // True once a worker waits at the gate; false when none came within 30 s.
    bool waitUntilHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(30), [this] { return held_ > 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool closed_ = false;
    int held_ = 0;
};

// A clock for the work on the queues, set by the test (the manual loop's own clock is read on
// the main thread only).
struct WorkClock {
    std::atomic<double> seconds{5000};
    MeetingProbe::Now now() {
        return [this] { return seconds.load(); };
    }
};

// Runs the loop until `done` holds, waiting for the worker threads' posts; fails the test when
// nothing arrives for 30 s.
inline void waitUntil(ManualLoop& loop, const std::function<bool()>& done) {
    loop.runPending();
    while (!done()) {
        ASSERT_TRUE(loop.waitForPosted()) << "nothing arrived from the workers";
    }
}

// The tab source the test answers by hand: each query's time-out and its answer function.
class FakeChromeTabs final : public ChromeTabURLs {
  public:
    struct Query {
        double timeout = 0;
        std::function<void(TabURLOutcome)> done;
    };

    void activeTabURLs(double timeout, std::function<void(TabURLOutcome)> done) override {
        std::lock_guard lock(mutex_);
        queries_.push_back({timeout, std::move(done)});
    }

    std::size_t count() {
        std::lock_guard lock(mutex_);
        return queries_.size();
    }
    double timeout(std::size_t index) {
        std::lock_guard lock(mutex_);
        return queries_.at(index).timeout;
    }
    // Answers the query of that index, as the query's own thread would.
    void answer(std::size_t index, TabURLOutcome outcome) {
        std::function<void(TabURLOutcome)> done;
        {
            std::lock_guard lock(mutex_);
            done = queries_.at(index).done;
        }
        done(std::move(outcome));
    }
    void answerLast(TabURLOutcome outcome) { answer(count() - 1, std::move(outcome)); }

  private:
    std::mutex mutex_;
    std::vector<Query> queries_;
};

// Running applications set by the test; counts how often they were listed.
class FakeWorkspace final : public WorkspaceEvents {
  public:
    std::vector<RunningApplication> runningApplications() const override {
        ++listings;
        std::lock_guard lock(mutex_);
        return apps_;
    }
    std::optional<RunningApplication> frontmostApplication() const override { return std::nullopt; }
    ObserverId addObserver(Event event, Observer observer) override {
        observers_.emplace(nextId_, std::pair(event, std::move(observer)));
        return nextId_++;
    }
    void removeObserver(ObserverId id) override { observers_.erase(id); }

    void setApps(std::vector<RunningApplication> apps) {
        std::lock_guard lock(mutex_);
        apps_ = std::move(apps);
    }
    void announce(Event event, const RunningApplication& app) {
        const auto observers = observers_;
        for (const auto& [id, entry] : observers) {
            if (entry.first == event) {
                entry.second(app);
            }
        }
    }
    std::size_t observerCount() const { return observers_.size(); }

    mutable std::atomic<int> listings{0};

  private:
    mutable std::mutex mutex_;
    std::vector<RunningApplication> apps_;
    ObserverId nextId_ = 1;
    std::map<ObserverId, std::pair<Event, Observer>> observers_;
};

// A desktop meeting app's menus: the system menu, the app's own and a Meeting menu.
inline AXNode meetingMenus(std::vector<AXNode> meetingItems) {
    return AXNode::app({AXNode::menu("Apple", {}), AXNode::menu("zoom.us", {}),
                        AXNode::menu("Meeting", std::move(meetingItems))});
}

inline AXNode zoomInCall() {
    return meetingMenus(
        {AXNode::item("Mute Audio"), AXNode::item("Stop Video"), AXNode::item("Leave Meeting")});
}

}  // namespace vz::testing
