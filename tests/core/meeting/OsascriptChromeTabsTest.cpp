/*
 * Tests OsascriptChromeTabs, which launches a script runner through PosixProcessLauncher with "-e"
 * and the tab script as its arguments. It turns the runner's standard output into a list of
 * addresses and its exit status and error text into denied or failed outcomes. The fixture
 * replaces the runner with a shell script in a temporary directory. That script records both
 * arguments and its own pid, then runs the body each test supplies.
 */
#include "core/meeting/OsascriptChromeTabs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <future>
#include <sstream>

#include "platform/posix/PosixProcessLauncher.hpp"
#include "tests/support/TempDir.hpp"

namespace vz {
namespace {

using testing::TempDir;

// A stand-in for the script runner: a shell script that notes its arguments and process id,
// then does what the test asks.
class TabQuery : public ::testing::Test {
  protected:
    TempDir dir;
    std::shared_ptr<PosixProcessLauncher> launcher = std::make_shared<PosixProcessLauncher>();

    // The script writes $1, $2 and its pid to separate files before running the body. chmod 0700
    // makes it executable so the launcher can start it.
    OsascriptChromeTabs runner(const std::string& body) {
        const std::string path = dir.file("runner");
        std::ofstream(path) << "#!/bin/sh\n"
                            << "printf '%s' \"$1\" > '" << dir.file("flag") << "'\n"
                            << "printf '%s' \"$2\" > '" << dir.file("script") << "'\n"
                            << "echo $$ > '" << dir.file("pid") << "'\n"
                            << body << "\n";
        ::chmod(path.c_str(), 0700);
        return OsascriptChromeTabs(launcher, path);
    }

    std::string read(const std::string& name) const {
        std::ifstream in(dir.file(name));
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// Blank lines are dropped, spaces and a trailing carriage return are trimmed, and a line that is
// not an address is skipped. A non-web scheme line is kept.
TEST_F(TabQuery, RunsTheScriptAsOneArgumentAndReadsOneAddressPerLine) {
    auto query = runner(
        "printf 'https://meet.google.com/abc-defg-hij\\n\\n  https://example.com/a  \\r\\n"
        "not an address\\nchrome://newtab/\\n'");
    EXPECT_EQ(query.run(5), TabURLOutcome::urls({"https://meet.google.com/abc-defg-hij",
                                                 "https://example.com/a", "chrome://newtab/"}));
    EXPECT_EQ(read("flag"), "-e");
    EXPECT_EQ(read("script"), OsascriptChromeTabs::tabScript());

    // An empty output with exit status 0 gives an empty list, not a failure.
    EXPECT_EQ(runner("exit 0").run(5), TabURLOutcome::urls({})) << "Chrome is not running";
}

// Only the two error codes in the first cases, written to standard error with a failing exit,
// count as denied. Any other error, a nonzero exit even with a valid address, or death by signal
// gives failed.
TEST_F(TabQuery, RefusedPermissionIsToldApartFromOtherFailures) {
    struct Case {
        const char* body;
        TabURLOutcome outcome;
    };
    const Case cases[] = {
        {"echo 'execution error: Not authorized to send Apple events to Google Chrome. (-1743)' "
         ">&2; exit 1",
         TabURLOutcome::denied()},
        {"echo 'execution error: (-1744)' >&2; exit 1", TabURLOutcome::denied()},
        {"echo 'execution error: Can’t get window 1. (-1728)' >&2; exit 1",
         TabURLOutcome::failed()},
        {"echo 'https://example.com/'; exit 2", TabURLOutcome::failed()},
        {"kill -9 $$", TabURLOutcome::failed()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(runner(c.body).run(5), c.outcome) << c.body;
    }
}

TEST_F(TabQuery, AFullErrorPipeDoesNotStallTheQuery) {
    // Far more than a pipe holds is written to standard error before the address.
    auto query = runner("head -c 300000 /dev/zero | tr '\\0' x >&2; echo https://example.com/");
    EXPECT_EQ(query.run(20), TabURLOutcome::urls({"https://example.com/"}));
    EXPECT_EQ(runner("head -c 2000000 /dev/zero").run(20), TabURLOutcome::failed())
        << "more output than any tab list is refused";
}

// exec makes the recorded pid the sleep itself. ESRCH from kill with signal 0 shows that process
// no longer exists after the timeout.
TEST_F(TabQuery, AQueryPastItsLimitFailsAndItsRunnerIsStopped) {
    auto query = runner("exec sleep 30");
    EXPECT_EQ(query.run(0.2), TabURLOutcome::failed());
    const int pid = std::stoi(read("pid"));
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

// A runner path that does not exist fails at once. activeTabURLs reports through its callback, and
// a second set_value on the promise would throw std::future_error.
TEST_F(TabQuery, WithoutTheRunnerTheQueryFailsAndTheAnswerComesOnce) {
    EXPECT_EQ(OsascriptChromeTabs(launcher, dir.file("missing")).run(1), TabURLOutcome::failed());
    // The home platform's runner does not exist here.
    OsascriptChromeTabs standard(launcher);
    std::promise<TabURLOutcome> answer;
    standard.activeTabURLs(OsascriptChromeTabs::timeout,
                           [&](TabURLOutcome outcome) { answer.set_value(std::move(outcome)); });
    auto future = answer.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(future.get(), TabURLOutcome::failed());
}

// Lines split on \n, \v, \f, NEL and the Unicode line and paragraph separators. Each is trimmed of
// whitespace including no-break spaces, and the "x y" line and the invalid byte are dropped.
TEST(TabURLParsing, LinesOfAnyBreakTrimmedAndChecked) {
    EXPECT_EQ(OsascriptChromeTabs::parse(
                  "https://a.example/\u2028https://b.example/\u0085 \thttps://c.example/\u00A0\f"
                  "\u2029https://d.example/\vx y\n\xFF\n"),
              (std::vector<std::string>{"https://a.example/", "https://b.example/",
                                        "https://c.example/", "https://d.example/"}));
    EXPECT_TRUE(OsascriptChromeTabs::parse("").empty());
    EXPECT_TRUE(OsascriptChromeTabs::parse("\n\n  \n").empty());
}

}  // namespace
}  // namespace vz
