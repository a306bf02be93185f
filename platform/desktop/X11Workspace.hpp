#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/ActiveSpaceEvents.hpp"
#include "platform/api/ProcessLauncher.hpp"
#include "platform/api/Workspace.hpp"
#include "platform/api/WorkspaceEvents.hpp"

namespace vz {

class X11Display;
class X11EventThread;
class DesktopRunningApplications;

// The workspace of an X11 desktop, and its notices. The running applications are the processes
// that own a window the window manager manages (_NET_CLIENT_LIST, each window's _NET_WM_PID, local
// clients only), in the order their first windows appeared, named through their desktop entries
// and window classes; the one in front owns the active window (_NET_ACTIVE_WINDOW). A thread of
// its own waits for the window manager to change either (or the current desktop, the active
// space) and posts the notices to the Qt event loop of the main thread; an application whose last
// window closes has ended. Activating asks the window manager to activate the process's topmost
// window. Links go to the desktop's link opener (xdg-open); applications are their
// desktop entries, launched by the desktop's own launcher (gio launch), and only entries are ever
// launched, never a program named by a path.
class X11Workspace final : public Workspace, public WorkspaceEvents, public ActiveSpaceEvents {
  public:
    using Observer = WorkspaceEvents::Observer;
    using ObserverId = WorkspaceEvents::ObserverId;

    // One notice.
    struct Notice {
        Event event = Event::activated;
        // For `terminated`, the application as it was last seen.
        RunningApplication application;

        bool operator==(const Notice&) const = default;
    };

    // What the workspace saw at one moment.
    struct State {
        std::map<std::int32_t, RunningApplication> running;
        // The running applications' process ids in the workspace's order.
        std::vector<std::int32_t> order;
        std::optional<std::int32_t> front;

        // The notices that lead from `before` to `after`: launches, terminations, then the
        // activation of the application in front when it changed.
        static std::vector<Notice> changes(const State& before, const State& after);
    };

    // How long a launch may take to hand the application over, in seconds.
    static constexpr double launchTimeLimit = 10.0;
    // How long the link opener is waited for, in seconds.
    static constexpr double linkHandOverLimit = 5.0;
    // The most characters of a helper's own words that a reason quotes.
    static constexpr int longestReason = 300;

    struct Services {
        // The connection for reads and requests from any thread.
        std::shared_ptr<X11Display> display;
        // The display to watch (none: $DISPLAY); the watching thread has its own connection.
        std::optional<std::string> displayName;
        std::shared_ptr<DesktopRunningApplications> applications;
        std::shared_ptr<ProcessLauncher> launcher;
        // The desktop's launcher program (gio); empty when it is not installed.
        std::string gio;
        // The desktop's link opener (xdg-open); empty when it is not installed.
        std::string linkOpener;
        // The folder launches start in.
        std::string home;
        // How long the link opener and the launcher are waited for, in seconds.
        double linkLimit = linkHandOverLimit;
        double launchLimit = launchTimeLimit;
    };

    explicit X11Workspace(Services services);
    ~X11Workspace() override;
    X11Workspace(const X11Workspace&) = delete;
    X11Workspace& operator=(const X11Workspace&) = delete;

    // Hands the link to the desktop's link opener and answers by its exit status: a link that
    // is not an absolute URL or that only the home platform opens, an opener that is missing or
    // that failed is refused with the reason. An opener still running after `linkLimit` shows
    // the link in a program it started and waits for: opened. It is reaped whenever it ends.
    void openURL(const std::string& url, OpenCompletion done) override;
    // Whether a link may be handed to this desktop's opener: an absolute URL whose scheme is not
    // one of the home platform's own (its settings panes), which the opener would pass on to a
    // web browser or answer with an error.
    static bool opensHere(const std::string& url);
    // Why a helper program failed: the first line of what it wrote to its standard error (text
    // from outside, cleaned: on one line, without controls, its own name before it and a
    // closing full stop dropped, at most `longestReason` characters), with its status after it
    // in parentheses; only its status when it wrote nothing.
    static std::string failedText(const std::string& name, int status,
                                  const std::string& errorOutput);
    // The path of the desktop entry with this id.
    std::optional<std::string> applicationPath(const std::string& bundleID) const override;
    // Brings the entry's application forward when it runs, else launches the entry. A path that
    // is not an installed desktop entry is refused; a launch that fails says why in the
    // launcher's own first line, when it gave one.
    void openApplication(const std::string& path, OpenCompletion done) override;
    std::optional<std::int32_t> frontmostApplicationPID() const override;
    void activate(std::int32_t pid) override;

    std::vector<RunningApplication> runningApplications() const override;
    std::optional<RunningApplication> frontmostApplication() const override;
    // Observers are called on the thread of the QCoreApplication, through its event loop.
    ObserverId addObserver(Event event, Observer observer) override;
    // The active space is the window manager's current desktop (_NET_CURRENT_DESKTOP).
    ObserverId addObserver(ActiveSpaceEvents::Observer observer) override;
    // Removes an observer of either kind.
    void removeObserver(ObserverId id) override;

  private:
    struct Shared;

    // Runs one of the desktop's helper programs (`name`, found at `program`; empty when it is
    // not installed, which `missing` says) and answers by its exit status within `limit`: 0 is
    // success, a status `meanings` knows is told in its words, any other in the helper's.
    // Still running at the limit is success when `runningIsDone`, else a failure. With
    // `saysWhy`, a status it has no meaning for is told in the helper's first line of errors.
    void handOver(const std::string& program, std::vector<std::string> arguments,
                  const std::string& name, const std::string& missing,
                  std::map<int, std::string> meanings, double limit, bool runningIsDone,
                  bool saysWhy, OpenCompletion done) const;

    Services services_;
    std::shared_ptr<Shared> shared_;
    // The watching thread's own connection; shut down to end the thread.
    std::shared_ptr<X11Display> events_;
    std::unique_ptr<X11EventThread> watcher_;
};

}  // namespace vz
