/*
 * Tests `SimWorkspace`: launching, activating, bringing an app to the front and terminating each
 * send their notice to the observers. An app already in front sends nothing. Observers removed
 * during a notice are skipped for that notice.
 */
#include "platform/sim/SimWorkspace.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

using Notice = Workspace::Notice;
using Kind = Notice::Kind;

TEST(SimWorkspace, ChangesAmongTheRunningAppsAreNoticed) {
    SimWorkspace workspace;
    std::vector<Notice> seen;
    const auto token = workspace.addObserver([&](const Notice& notice) { seen.push_back(notice); });
    const RunningApplication safari{500, "com.apple.Safari", "Safari"};
    const RunningApplication notes{501, "com.apple.Notes", "Notes"};

    workspace.launch(safari);
    workspace.launch(notes);
    workspace.activate(500);
    workspace.setFrontmost(500);  // already in front: no notice
    // Bringing Notes to the front is reported as an activation, the same as `activate` on Safari.
    workspace.setFrontmost(501);
    workspace.terminate(501);
    EXPECT_EQ(seen, (std::vector<Notice>{{Kind::launched, safari},
                                         {Kind::launched, notes},
                                         {Kind::activated, safari},
                                         {Kind::activated, notes},
                                         {Kind::terminated, notes}}));
    // Terminating the frontmost app leaves no frontmost app at all; the front does not pass back
    // to Safari.
    EXPECT_EQ(workspace.frontmostApplicationPID(), std::nullopt);
    EXPECT_EQ(workspace.runningApplications(), std::vector<RunningApplication>{safari});

    // An observer removed by another during a notice is not called with it.
    std::vector<int> calls;
    Workspace::ObserverToken second = 0;
    // This observer removes `second` before `second` is reached, so one activation yields only
    // call 1.
    workspace.addObserver([&](const Notice&) {
        calls.push_back(1);
        workspace.removeObserver(second);
    });
    second = workspace.addObserver([&](const Notice&) { calls.push_back(2); });
    workspace.removeObserver(token);
    workspace.activate(500);
    EXPECT_EQ(calls, std::vector<int>{1});
    // `token` was removed before the last activation, so `seen` still holds five notices.
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
}  // namespace vz
