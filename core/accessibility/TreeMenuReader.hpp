#pragma once

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/LiveAXSource.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuReading.hpp"
#include "core/accessibility/MenuTree.hpp"
#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/SerialQueue.hpp"
#include "core/strip/ContextActions.hpp"
#include "platform/api/RunningApplications.hpp"

namespace vz {

// The menu reader over any accessibility source: scans and presses run one at a time, in the
// order asked, on the reader's own serial queue "vuviduzo.accessibility", so that the blocking
// accessibility work never runs on the main thread; each answer comes back on the main loop.
// Each piece of work takes its own copy of the source. A scan is screened for the AI chat apps
// with the bundle id of the running application of that pid when the scan was asked for (none
// when there is no such app).
// Context presses ask `match` for the item to press; by default the context buttons' own rules
// (`ContextActions::match`).
template <class S>
requires std::derived_from<S, AXSource<typename S::Element>>
class TreeMenuReader final : public MenuReading {
  public:
    static constexpr std::string_view queueLabel = "vuviduzo.accessibility";

    // `clock` times the scans and must outlive the reader; `applications` may be null (no bundle
    // ids).
    TreeMenuReader(S source, MainLoop& loop, const Clock& clock,
                   std::shared_ptr<const RunningApplications> applications = nullptr,
                   MenuTree::ContextMatch match = {})
        : source_(std::move(source)),
          applications_(std::move(applications)),
          match_(match ? std::move(match) : MenuTree::ContextMatch(&ContextActions::match)),
          clock_(clock),
          queue_(std::make_unique<SerialQueue>(std::string(queueLabel), loop)) {}

    // The reader over the desktop's accessibility interface, with the menu walk's time limit.
    TreeMenuReader(std::shared_ptr<Accessibility> accessibility,
                   std::shared_ptr<const RunningApplications> applications, MainLoop& loop,
                   const Clock& clock,
                   MenuTree::ContextMatch match = {}) requires std::same_as<S, LiveAXSource>
        : TreeMenuReader(LiveAXSource(std::move(accessibility),
                                      applications->currentProcessIdentifier(), MenuTree::timeout),
                         loop, clock, applications, std::move(match)) {}

    const S& source() const { return source_; }
    const SerialQueue& queue() const { return *queue_; }

    bool isTrusted() const override { return source_.isTrusted(); }

    void scan(std::int32_t pid, ScanDone done) override {
        // The app's bundle id is taken when the scan is asked for, not when its turn comes.
        std::optional<std::string> bundleID;
        if (applications_) {
            if (auto app = applications_->application(pid)) {
                bundleID = app->bundleIdentifier;
            }
        }
        onQueue(
            [source = source_, &clock = clock_, pid,
             bundleID = std::move(bundleID)]() -> std::optional<std::vector<MenuItemInfo>> {
                auto items = MenuTree::scan(source, pid, clock);
                if (!items) {
                    return std::nullopt;
                }
                return MenuPicker::screened(std::move(*items), bundleID);
            },
            std::move(done));
    }

    void press(std::int32_t pid, std::vector<std::string> path, PressDone done) override {
        onQueue([source = source_, pid,
                 path = std::move(path)] { return MenuTree::press(source, pid, path); },
                std::move(done));
    }

    void pressContext(std::int32_t pid, ContextAction action, PressDone done) override {
        onQueue(
            [source = source_, pid, action = std::move(action), match = match_, &clock = clock_] {
                return MenuTree::pressContext(source, pid, action, clock, match);
            },
            std::move(done));
    }

    std::optional<MenuTarget> fixedTarget() const override { return std::nullopt; }

  private:
    // The one way work reaches the queue: it runs there, and its result goes to `done` on the
    // main loop.
    template <class Work, class Done>
    void onQueue(Work work, Done done) {
        queue_->async(std::move(work), std::move(done));
    }

    S source_;
    std::shared_ptr<const RunningApplications> applications_;
    MenuTree::ContextMatch match_;
    const Clock& clock_;
    // Last, so that it is stopped (its queued work finished) before the fields above go.
    std::unique_ptr<SerialQueue> queue_;
};

}  // namespace vz
