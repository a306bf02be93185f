#pragma once

// Starting the built program as a user would, on a virtual X display of its own: child processes
// whose output the test reads, an Xvfb server, and the program with a settings folder and a
// runtime folder of its own. The program's path comes from the build (VZ_PROGRAM_PATH).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace vz::testing {

// The longest the test waits for a message from a child. It only keeps a broken program from
// hanging the suite; CTest's own limit for the case is longer, so the output is still shown.
inline constexpr int messageLimitMilliseconds = 40000;

// The current environment without the variables whose names start with one of `dropped`, plus
// `added`.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& dropped,
                                                const std::vector<std::string>& added) {
    std::vector<std::string> out;
    for (char** e = environ; *e; ++e) {
        std::string entry(*e);
        bool drop = false;
        for (const auto& prefix : dropped) {
            drop = drop || entry.starts_with(prefix);
        }
        if (!drop) {
            out.push_back(entry);
        }
    }
    out.insert(out.end(), added.begin(), added.end());
    return out;
}

// A child process whose output on one descriptor the test reads. It is ended with `endSignal` and
// reaped when the object goes.
class Child {
  public:
    // Starts `argv` (looked up along PATH) with `childFd` of the child on the write end of a pipe;
    // standard output goes to the null device, and standard error too unless it is `childFd`.
    Child(std::vector<std::string> argv, const std::vector<std::string>& env, int childFd,
          int endSignal)
        : endSignal_(endSignal) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        // dup2 onto the same number would keep the close-on-exec flag.
        if (fds[1] == childFd) {
            int moved = ::fcntl(fds[1], F_DUPFD_CLOEXEC, childFd + 1);
            ::close(fds[1]);
            fds[1] = moved;
        }
        std::vector<std::string> envCopy = env;
        std::vector<char*> envp;
        for (auto& e : envCopy) {
            envp.push_back(e.data());
        }
        envp.push_back(nullptr);
        std::vector<char*> args;
        for (auto& a : argv) {
            args.push_back(a.data());
        }
        args.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], childFd);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        if (childFd != STDERR_FILENO) {
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        }
        if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        readFd_ = fds[0];
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, endSignal_);
            ::waitpid(pid_, nullptr, 0);
        }
        if (readFd_ >= 0) {
            ::close(readFd_);
        }
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // Reads until `text` appears; false when the output ends or nothing comes within the limit.
    bool waitFor(const std::string& text, int milliseconds = messageLimitMilliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (output_.find(text) == std::string::npos) {
            if (!readMore(end)) {
                return false;
            }
        }
        return true;
    }
    // Reads until a whole line beginning with `prefix` appears at or after `from` (an offset into
    // the output) and answers it without its line end, moving `from` past it; none when the
    // output ends or no such line comes within the limit.
    std::optional<std::string> nextLine(const std::string& prefix, std::size_t& from,
                                        int milliseconds = messageLimitMilliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            std::size_t at = output_.find(prefix, from);
            while (at != std::string::npos && at > 0 && output_[at - 1] != '\n') {
                at = output_.find(prefix, at + 1);
            }
            if (at != std::string::npos) {
                const std::size_t lineEnd = output_.find('\n', at);
                if (lineEnd != std::string::npos) {
                    from = lineEnd + 1;
                    return output_.substr(at, lineEnd - at);
                }
            }
            if (!readMore(end)) {
                return std::nullopt;
            }
        }
    }
    void signal(int number) { ::kill(pid_, number); }

    int exitStatus() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    const std::string& output() const { return output_; }

  private:
    // Appends what the child wrote next; false when it ended or wrote nothing before `end`.
    bool readMore(std::chrono::steady_clock::time_point end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd p{readFd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        char buffer[4096];
        const ssize_t n = ::read(readFd_, buffer, sizeof buffer);
        if (n <= 0) {
            return false;
        }
        output_.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    pid_t pid_ = -1;
    int readFd_ = -1;
    int endSignal_;
    std::string output_;
};

// An Xvfb server on the first free display number, which it reports once it accepts clients.
class VirtualDisplay {
  public:
    static constexpr int reportFd = 3;

    VirtualDisplay()
        : server_({"Xvfb", "-displayfd", std::to_string(reportFd), "-screen", "0", "1512x982x24",
                   "-nolisten", "tcp"},
                  environmentWith({}, {}), reportFd, SIGTERM) {
        if (server_.started() && server_.waitFor("\n")) {
            const std::string& number = server_.output();
            name_ = ":" + number.substr(0, number.find('\n'));
        }
    }

    // ":N", or none when the server did not start.
    const std::optional<std::string>& name() const { return name_; }

  private:
    Child server_;
    std::optional<std::string> name_;
};

// The program with its settings under `configHome`, the lock that keeps one copy running under
// `runtimeDir`, none of the caller's own switches, and the variables of `added` ("NAME=value").
// Unless `added` names a session bus, the program is given an address where none answers: the
// caller's bus (a developer's desktop session) would offer the machine's keyring, players and
// portals, and left to find one itself, the bus libraries would start a bus for the display
// (forking a helper from whichever thread connects first) and leave it running after the test.
inline Child startProgramWith(const std::string& configHome, const std::string& runtimeDir,
                              std::vector<std::string> added) {
    added.push_back("XDG_CONFIG_HOME=" + configHome);
    added.push_back("XDG_RUNTIME_DIR=" + runtimeDir);
    std::vector<std::string> dropped{
        "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR=", "VUVIDUZO_",       "MORVANET_",
        "QT_QPA_PLATFORM=", "DISPLAY=",         "WAYLAND_DISPLAY="};
    const std::string busVariable = "DBUS_SESSION_BUS_ADDRESS=";
    dropped.push_back(busVariable);
    const bool busAdded = std::any_of(added.begin(), added.end(), [&](const std::string& entry) {
        return entry.starts_with(busVariable);
    });
    if (!busAdded) {
        added.push_back(busVariable + "unix:path=" + runtimeDir + "/no-session-bus");
    }
    return Child({VZ_PROGRAM_PATH}, environmentWith(dropped, added), STDERR_FILENO, SIGKILL);
}

// The program on `display`, with the variables of `extra` ("NAME=value").
inline Child startProgram(const std::string& display, const std::string& configHome,
                          const std::string& runtimeDir,
                          const std::vector<std::string>& extra = {}) {
    std::vector<std::string> added{"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"};
    added.insert(added.end(), extra.begin(), extra.end());
    return startProgramWith(configHome, runtimeDir, std::move(added));
}

}  // namespace vz::testing
