/*
 * Answers process questions from a shared simulated desktop, so it sees apps as the desktop
 * changes them.
 */
#pragma once

#include <memory>

#include "platform/api/RunningApplications.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {

// The running applications of a simulated desktop.
class SimRunningApplications final : public RunningApplications {
  public:
    explicit SimRunningApplications(std::shared_ptr<SimDesktop> desktop)
        : desktop_(std::move(desktop)) {}

    std::optional<RunningApplication> application(std::int32_t pid) const override {
        // Holds the desktop's lock while the app pointer is read and its fields are copied into
        // the answer.
        std::lock_guard lock(desktop_->mutex());
        const SimApp* app = desktop_->app(pid);
        if (!app) {
            return std::nullopt;
        }
        return RunningApplication{app->pid(), app->bundleID(), app->name()};
    }

    std::int32_t currentProcessIdentifier() const override { return desktop_->ownPid(); }

  private:
    std::shared_ptr<SimDesktop> desktop_;
};

}  // namespace vz
