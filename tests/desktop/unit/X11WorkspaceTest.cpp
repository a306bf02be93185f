#include "platform/desktop/X11Workspace.hpp"

#include <signal.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/DesktopRunningApplications.hpp"
#include "platform/posix/PosixProcessLauncher.hpp"
#include "support/Eventually.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

using Notice = X11Workspace::Notice;
using WorkspaceEvent = WorkspaceEvents::Event;
using State = X11Workspace::State;

RunningApplication app(std::int32_t pid, std::string bundle, std::string name) {
    return RunningApplication{pid, std::move(bundle), std::move(name)};
}

TEST(X11WorkspaceState, ChangesBecomeLaunchesTerminationsThenTheActivation) {
    const auto editor = app(300, "org.xfce.mousepad", "Mousepad");
    const auto browser = app(301, "firefox-esr", "Firefox ESR");
    const auto files = app(302, "thunar", "Thunar");
    // Each State is the running apps by process id, their order, then the front app's process id;
    // here 300 and 301 run with 300 in front.
    const State before{{{300, editor}, {301, browser}}, {300, 301}, 300};

    // Nothing changed, or only which of the front app's windows is active.
    EXPECT_TRUE(State::changes(before, before).empty());
    // Another app came to the front.
    EXPECT_EQ(State::changes(before, State{before.running, before.order, 301}),
              (std::vector<Notice>{{WorkspaceEvent::activated, browser}}));
    // A new app opened its first window, in front; the editor quit.
    EXPECT_EQ(State::changes(before, State{{{301, browser}, {302, files}}, {301, 302}, 302}),
              (std::vector<Notice>{{WorkspaceEvent::launched, files},
                                   {WorkspaceEvent::terminated, editor},
                                   {WorkspaceEvent::activated, files}}));
    // No window is active: nothing comes to the front.
    EXPECT_TRUE(State::changes(before, State{before.running, before.order, std::nullopt}).empty());
    // A process id that now names another app is a new process.
    const auto reused = app(300, "thunar", "Thunar");
    // Process 300 still runs and stays in front, but under another bundle, so the old editor is
    // terminated, the new app launched and then activated.
    EXPECT_EQ(State::changes(before, State{{{300, reused}, {301, browser}}, {300, 301}, 300}),
              (std::vector<Notice>{{WorkspaceEvent::terminated, editor},
                                   {WorkspaceEvent::launched, reused},
                                   {WorkspaceEvent::activated, reused}}));
}

// Only a string with a scheme counts as an absolute link; the settings-pane scheme is refused
// whatever its letter case, and a relative path or an empty string is refused too.
TEST(X11Workspace, HandsOnlyAbsoluteLinksOfThisDesktopToTheOpener) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"https://vuviduzo.app/help", true},
        {"file:///home/me/notes.txt", true},
        {"mailto:someone@example.org", true},
        // The home platform's settings panes: this desktop's opener would hand them to a browser.
        {"x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility", false},
        {"X-Apple.SystemPreferences:com.apple.preference.keyboard", false},
        {"notes/today.txt", false},
        {"", false},
    };
    for (const auto& [url, opens] : cases) {
        EXPECT_EQ(X11Workspace::opensHere(url), opens) << url;
    }
}

// A workspace with no display, whose link opener and launcher are stand-in scripts, and what
// its hand-overs answered.
class HandOver : public ::testing::Test {
  protected:
    using Opened = Expected<void, std::string>;

    // Members are initialised in declaration order: apps is built from home and entry from apps,
    // so moving these lines would read strings that are not yet built.
    testing::TempDir home;
    std::string apps = home.file("applications");
    std::string entry = apps + "/quokka.desktop";

    HandOver() {
        std::filesystem::create_directories(apps);
        std::ofstream(entry) << "[Desktop Entry]\nType=Application\nName=Quokka\nExec=true\n";
    }

    // The stand-in `name`: a script running `body`.
    std::string standIn(const std::string& name, const std::string& body) {
        const std::string path = home.file(name);
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        // Setting owner_all makes the script executable by its owner, so it can be started through
        // its shebang line.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
        return path;
    }

    // The same limit, in seconds, bounds both link opening and launching, and the display name
    // points at a socket under a directory that does not exist.
    std::unique_ptr<X11Workspace> workspace(const std::string& opener, const std::string& gio,
                                            double limit) {
        return std::make_unique<X11Workspace>(
            X11Workspace::Services{.display = nullptr,
                                   .displayName = "unix:/nonexistent/vuviduzo-test-display",
                                   .applications = std::make_shared<DesktopRunningApplications>(
                                       home.file("proc"), std::vector<std::string>{apps}, "", 1),
                                   .launcher = std::make_shared<PosixProcessLauncher>(),
                                   .gio = gio,
                                   .linkOpener = opener,
                                   .home = home.path(),
                                   .linkLimit = limit,
                                   .launchLimit = limit});
    }

    Workspace::OpenCompletion completion() {
        // The completion may be called from another thread, so each answer is stored and announced
        // under the mutex.
        return [this](Opened opened) {
            std::lock_guard lock(mutex_);
            answers_.push_back(std::move(opened));
            changed_.notify_all();
        };
    }
    // Waits for `count` answers (bounded); all that came.
    std::vector<Opened> answers(std::size_t count) {
        std::unique_lock lock(mutex_);
        // Waits at most 30 seconds and returns a copy of every answer so far, which can hold fewer
        // than count; callers check the size.
        changed_.wait_for(lock, std::chrono::seconds(30), [&] { return answers_.size() >= count; });
        return answers_;
    }

    // Each entry under /proc/self/task is one thread of this process.
    static std::size_t threadCount() {
        std::size_t count = 0;
        for ([[maybe_unused]] const auto& task :
             std::filesystem::directory_iterator("/proc/self/task")) {
            ++count;
        }
        return count;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Opened> answers_;
};

// With a limit of 0, a running opener still counts as success, while each gio launch fails with a
// timeout; 12 link presses plus 6 launches give 18 answers.
TEST_F(HandOver, OpenersThatNeverEndHoldNoThreadOfTheProgram) {
    // Each names itself, then runs on as an opener that waits for a browser does.
    const std::string opener = standIn("xdg-open", "echo $$ >> \"$0.pids\"; exec sleep 3031");
    const std::string gio = standIn("gio", "echo $$ >> \"$0.pids\"; exec sleep 3032");
    const auto desktop = workspace(opener, gio, 0);
    const std::size_t threads = threadCount();
    for (int press = 0; press < 12; ++press) {
        desktop->openURL("https://www.debian.org", completion());
    }
    for (int press = 0; press < 6; ++press) {
        desktop->openApplication(entry, completion());
    }
    const auto told = answers(18);
    ASSERT_EQ(told.size(), 18u);
    std::size_t opened = 0;
    for (const Opened& answer : told) {
        if (answer) {
            ++opened;
        } else {
            EXPECT_EQ(answer.error(), "gio did not finish within 0 seconds.");
        }
    }
    EXPECT_EQ(opened, 12u) << "a link opener that runs on has shown the link";
    EXPECT_LE(threadCount(), threads + 1) << "one thread watches them all";

    // They end, and are reaped by that thread.
    std::vector<pid_t> pids;
    ASSERT_TRUE(testing::eventually([&] {
        pids.clear();
        for (const std::string& file : {opener + ".pids", gio + ".pids"}) {
            std::ifstream in(file);
            for (long pid = 0; in >> pid;) {
                pids.push_back(static_cast<pid_t>(pid));
            }
        }
        return pids.size() == 18;
    })) << "each stand-in names itself";
    for (const pid_t pid : pids) {
        ::kill(pid, SIGKILL);
    }
    // A zombie still answers kill(pid, 0); only ESRCH shows that a killed process has also been
    // reaped.
    EXPECT_TRUE(testing::eventually([&] {
        return std::all_of(pids.begin(), pids.end(),
                           [](pid_t pid) { return ::kill(pid, 0) == -1 && errno == ESRCH; });
    })) << "no zombie is left";
    EXPECT_LE(threadCount(), threads + 1);
}

// With a limit of an hour, both hand-overs end by their exit status, not by the clock.
TEST_F(HandOver, AFailedLaunchSaysWhyInTheLaunchersOwnFirstLine) {
    const std::string why = "Unable to load application information for \u201C" + entry + "\u201D";
    const auto desktop =
        workspace(standIn("xdg-open", "echo 'xdg-open: no browser' >&2; exit 4"),
                  standIn("gio", "echo 'gio: " + why + "' >&2; echo 'and more' >&2; exit 1"), 3600);
    desktop->openApplication(entry, completion());
    desktop->openURL("https://www.debian.org", completion());
    const auto told = answers(2);
    ASSERT_EQ(told.size(), 2u);
    std::vector<std::string> reasons;
    for (const Opened& answer : told) {
        ASSERT_FALSE(answer.has_value());
        reasons.push_back(answer.error());
    }
    // The two answers can arrive in either order; after sorting, "Unable…" comes first because
    // capital U sorts before lowercase t.
    std::sort(reasons.begin(), reasons.end());
    // For gio, its first line minus the "gio: " prefix becomes the reason; the opener's status 4
    // is put into fixed words and its stderr text is not used.
    EXPECT_EQ(reasons, (std::vector<std::string>{
                           why + " (gio ended with status 1).",
                           // The opener's statuses have their own words.
                           "the program this desktop opens such links with failed (xdg-open "
                           "ended with status 4).",
                       }));
}

// Blank output leaves only the status sentence; otherwise the first non-blank line is kept, tabs
// become spaces, controls and bidi marks are dropped, bad bytes become U+FFFD, and 400 letters
// shrink to 299 plus an ellipsis before the status is added.
TEST(X11WorkspaceFailedText, TheHelpersFirstLineIsCleanedAsTextFromOutside) {
    const std::string ended = " (gio ended with status 2).";
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "gio ended with status 2."},
        {"\n \n\t\n", "gio ended with status 2."},
        {"gio: Not here.\nSecond line\n", "Not here" + ended},
        {"\n\nFirst said\r\nlater", "First said" + ended},
        // Controls, bidi overrides and tabs cannot hide or reorder what is drawn.
        {"Bad\x1b[31m\u202Eevil\u202C\tname\x07", "Bad[31mevil name" + ended},
        // Bytes that are no UTF-8 are shown as such.
        {"caf\xc3 \xff", "caf\uFFFD \uFFFD" + ended},
        // Only the helper's own name is taken off.
        {"xdg-open: gio: said", "xdg-open: gio: said" + ended},
        {std::string(400, 'a'), std::string(299, 'a') + "\u2026" + ended},
    };
    for (const auto& [output, reason] : cases) {
        EXPECT_EQ(X11Workspace::failedText("gio", 2, output), reason) << output;
    }
}

}  // namespace
}  // namespace vz
