#include "platform/posix/ProgramChildren.hpp"

#include <dirent.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/posix/ChildWatcher.hpp"

namespace vz {

namespace {

// What /proc tells of a process: its state letter, process group and start time.
struct ProcStat {
    char state = '?';
    pid_t group = 0;
    unsigned long long started = 0;
};

std::optional<ProcStat> readStat(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The name in parentheses may hold anything; the fields follow its last parenthesis.
    const auto close = text.rfind(')');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    std::istringstream fields(text.substr(close + 1));
    std::vector<std::string> field{std::istream_iterator<std::string>(fields),
                                   std::istream_iterator<std::string>()};
    // From the state (the third field of the line) on; the start time is the 22nd.
    if (field.size() < 20) {
        return std::nullopt;
    }
    ProcStat stat;
    stat.state = field[0].empty() ? '?' : field[0][0];
    stat.group = static_cast<pid_t>(std::strtol(field[2].c_str(), nullptr, 10));
    stat.started = std::strtoull(field[19].c_str(), nullptr, 10);
    return stat;
}

void setSubreaper(bool on) {
    prctl(PR_SET_CHILD_SUBREAPER, on ? 1 : 0);
}

}  // namespace

ProgramChildren& ProgramChildren::shared() {
    // Never destroyed: the threads that reap adopted children may outlive every other object.
    static auto* children = new ProgramChildren;
    return *children;
}

pid_t ProgramChildren::launch(const std::function<pid_t()>& start, bool keeper) {
    std::lock_guard lock(lock_);
    if (keeper && keepers_++ == 0) {
        setSubreaper(true);
    }
    const pid_t pid = start();
    if (pid > 0) {
        launched_.insert(pid);
    } else if (keeper && --keepers_ == 0) {
        setSubreaper(false);
        watchAdopted();
    }
    return pid;
}

std::set<pid_t> ProgramChildren::snapshot() {
    std::set<pid_t> children;
    DIR* tasks = opendir("/proc/self/task");
    if (tasks == nullptr) {
        return children;
    }
    while (const dirent* task = readdir(tasks)) {
        if (task->d_name[0] == '.') {
            continue;
        }
        std::ifstream in(std::string("/proc/self/task/") + task->d_name + "/children");
        for (long pid = 0; in >> pid;) {
            children.insert(static_cast<pid_t>(pid));
        }
    }
    closedir(tasks);
    return children;
}

int ProgramChildren::openHandle(pid_t pid) {
    // The C library's wrapper is declared without C linkage in its header here, so the call is
    // made directly.
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0U));
}

unsigned long long ProgramChildren::startTime(pid_t pid) {
    const auto stat = readStat(pid);
    return stat ? stat->started : 0;
}

std::optional<int> ProgramChildren::reap(pid_t pid, const std::function<Run()>& run) {
    // Waits for the end without reaping, so that the id stays taken until it is forgotten.
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    while (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) == -1 &&
           errno == EINTR) {
    }
    std::lock_guard lock(lock_);
    int status = 0;
    pid_t reaped;
    do {
        reaped = waitpid(pid, &status, WNOHANG);
    } while (reaped == -1 && errno == EINTR);
    launched_.erase(pid);
    if (run) {
        const Run kept = run();
        if (!kept.endedItsRun) {
            endRun(kept);
        }
        if (--keepers_ == 0) {
            setSubreaper(false);
            watchAdopted();
        }
    }
    if (reaped != pid) {
        return std::nullopt;
    }
    return status;
}

void ProgramChildren::endRun(const Run& run) {
    const pid_t ownGroup = getpgrp();
    for (;;) {
        std::vector<pid_t> found;
        for (const pid_t child : snapshot()) {
            if (launched_.contains(child) || run.before.contains(child) ||
                watched_.contains(child)) {
                continue;
            }
            const auto stat = readStat(child);
            if (!stat || stat->group == ownGroup || stat->started < run.started) {
                continue;
            }
            found.push_back(child);
        }
        if (found.empty()) {
            return;
        }
        // Each is an unreaped child, so neither its id nor the group it leads can be another's.
        for (const pid_t child : found) {
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
        }
        // What they leave running comes to the program as they end, for the next turn.
        for (const pid_t child : found) {
            int status = 0;
            while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
            }
        }
    }
}

void ProgramChildren::watchAdopted() {
    const pid_t ownGroup = getpgrp();
    for (const pid_t child : snapshot()) {
        if (launched_.contains(child) || watched_.contains(child)) {
            continue;
        }
        const auto stat = readStat(child);
        if (!stat || stat->group == ownGroup) {
            continue;  // started by the program's own code, which reaps it
        }
        const int handle = openHandle(child);
        if (handle == -1) {
            continue;
        }
        // Reaped when it ends; one that cannot be watched stays a zombie till the program ends.
        if (ChildWatcher::shared().watch(handle, [this, child](int ended) {
                siginfo_t info;
                std::memset(&info, 0, sizeof info);
                std::lock_guard lock(lock_);
                waitid(P_PIDFD, static_cast<id_t>(ended), &info, WEXITED | WNOHANG);
                watched_.erase(child);
            })) {
            watched_.insert(child);
        }
    }
}

}  // namespace vz
