#include "platform/posix/PosixProcessLauncher.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>

#include "platform/posix/ChildWatcher.hpp"
#include "platform/posix/ProgramChildren.hpp"

extern char** environ;

namespace vz {

namespace {

constexpr double killGrace = 0.3;
constexpr auto pollStep = std::chrono::milliseconds(20);

bool holdsNul(const std::string& text) {
    return text.find('\0') != std::string::npos;
}

// The program's arguments (its path first) and its variables as "NAME=value"; EINVAL when any
// of them, or the working folder, holds a NUL byte.
Expected<std::pair<std::vector<std::string>, std::vector<std::string>>, int> commandTexts(
    const ProcessLauncher::Request& request) {
    std::vector<std::string> argv{request.executable};
    argv.insert(argv.end(), request.arguments.begin(), request.arguments.end());
    std::vector<std::string> envp;
    if (request.environment) {
        for (const auto& [name, value] : *request.environment) {
            envp.push_back(name + "=" + value);
        }
    }
    const auto anyNul = [](const std::vector<std::string>& texts) {
        return std::any_of(texts.begin(), texts.end(), holdsNul);
    };
    if (anyNul(argv) || anyNul(envp) ||
        (request.workingDirectory && holdsNul(*request.workingDirectory))) {
        return unexpected(EINVAL);
    }
    return std::pair{std::move(argv), std::move(envp)};
}

// NUL-terminated copies of the texts, and the null-terminated list of pointers to them.
struct CStrings {
    std::vector<std::string> storage;
    std::vector<char*> pointers;

    explicit CStrings(std::vector<std::string> texts) : storage(std::move(texts)) {
        pointers.reserve(storage.size() + 1);
        for (auto& text : storage) {
            pointers.push_back(text.data());
        }
        pointers.push_back(nullptr);
    }
    char* const* data() { return pointers.data(); }
};

// Closes a descriptor once, on every path.
struct FD {
    int fd = -1;
    explicit FD(int value) : fd(value) {}
    FD(const FD&) = delete;
    FD& operator=(const FD&) = delete;
    ~FD() { reset(); }
    void reset() {
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
    }
};

using Steady = std::chrono::steady_clock;

// How a child ended, from waitpid's status.
std::optional<ProcessLauncher::Exit> exitOf(std::optional<int> status) {
    using Exit = ProcessLauncher::Exit;
    if (!status) {
        return std::nullopt;
    }
    if (WIFSIGNALED(*status)) {
        return Exit{Exit::Kind::signalled, WTERMSIG(*status)};
    }
    return Exit{Exit::Kind::exited, WEXITSTATUS(*status)};
}

// A file in memory for a child's standard error: `room` bytes long, none of them in use until
// written, and sealed at that length, so that what the child and everything it starts write
// there can never take more. -1 when it cannot be made.
int errorFile(std::size_t room) {
    const int fd = memfd_create("standard error", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (fd == -1) {
        return -1;
    }
    if (ftruncate(fd, static_cast<off_t>(room)) == -1 ||
        fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) == -1) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// The start of what was written to the file, up to its first unwritten byte.
std::string errorsIn(int fd, std::size_t limit) {
    std::string text(limit, '\0');
    ssize_t got = 0;
    do {
        got = ::pread(fd, text.data(), limit, 0);
    } while (got == -1 && errno == EINTR);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

Steady::time_point deadlineAfter(double seconds) {
    return Steady::now() + std::chrono::duration_cast<Steady::duration>(
                               std::chrono::duration<double>(seconds > 0 ? seconds : 0));
}

}  // namespace

PosixProcessLauncher::PosixProcessLauncher(bool endsDescendants)
    : endsDescendants_(endsDescendants) {}

std::shared_ptr<PosixProcessLauncher> PosixProcessLauncher::shared() {
    static const auto launcher = std::make_shared<PosixProcessLauncher>();
    return launcher;
}

std::shared_ptr<PosixProcessLauncher> PosixProcessLauncher::forCommands() {
    static const auto launcher = std::make_shared<PosixProcessLauncher>(true);
    return launcher;
}

ProcessLauncher::Spawned PosixProcessLauncher::spawn(const Request& request) {
    return endsDescendants_ ? spawnKept(request) : spawnWithOutput(request, -1);
}

namespace {

// What the keeper does runs in the child of a fork of a program with many threads: only calls
// that are safe after such a fork (system calls, no allocation, no locks).

[[noreturn]] void failStart(int reportFD, int error) {
    while (::write(reportFD, &error, sizeof error) == -1 && errno == EINTR) {
    }
    _exit(127);
}

// The children of this single-threaded process, read from its task's list; -1 when the list
// cannot be read.
int readChildren(pid_t* out, int capacity) {
    char path[64] = "/proc/self/task/";
    std::size_t at = std::strlen(path);
    char digits[16];
    int count = 0;
    for (auto pid = static_cast<unsigned>(getpid()); pid > 0 || count == 0; pid /= 10) {
        digits[count++] = static_cast<char>('0' + pid % 10);
        if (pid < 10) {
            break;
        }
    }
    while (count > 0) {
        path[at++] = digits[--count];
    }
    std::memcpy(path + at, "/children", 10);
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd == -1) {
        return -1;
    }
    char buffer[4096];
    ssize_t length = 0;
    do {
        length = ::read(fd, buffer, sizeof buffer - 1);
    } while (length == -1 && errno == EINTR);
    ::close(fd);
    if (length < 0) {
        return -1;
    }
    int found = 0;
    long value = -1;
    for (ssize_t i = 0; i <= length && found < capacity; ++i) {
        const char c = i < length ? buffer[i] : ' ';
        if (c >= '0' && c <= '9') {
            value = (value < 0 ? 0 : value * 10) + (c - '0');
        } else if (value > 0) {
            out[found++] = static_cast<pid_t>(value);
            value = -1;
        }
    }
    return found;
}

// Kills and reaps every process this one has adopted, and those they leave in turn.
void endAdopted() {
    pid_t children[512];
    for (;;) {
        const int count = readChildren(children, 512);
        if (count < 0) {
            return;  // cannot say which: leave them
        }
        for (int i = 0; i < count; ++i) {
            ::kill(children[i], SIGKILL);
        }
        int status = 0;
        pid_t ended;
        do {
            ended = waitpid(-1, &status, count > 0 ? 0 : WNOHANG);
        } while (ended == -1 && errno == EINTR);
        if (ended == -1 || (ended == 0 && count == 0)) {
            return;  // no child left
        }
    }
}

// The keeper tells the command's start on `startFD`: the error number of a start that failed, or
// nothing at all once the command runs (the pipe then closes unwritten). It gives up its own end
// before the command may run, so that a command that stops its keeper at once cannot keep the
// program waiting for the start. `reportFD` says at the end that the keeper ended its run itself.
[[noreturn]] void keepRun(const char* path, char* const* argv, char* const* envp,
                          const char* directory, int reportFD, int startFD) {
    // Nothing of the program's signal handling applies here.
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal) {
        ::sigaction(signal, &standard, nullptr);
    }
    sigset_t none;
    sigemptyset(&none);
    sigset_t handled;
    sigemptyset(&handled);
    sigaddset(&handled, SIGCHLD);
    sigaddset(&handled, SIGTERM);
    sigprocmask(SIG_SETMASK, &handled, nullptr);
    setpgid(0, 0);
    prctl(PR_SET_CHILD_SUBREAPER, 1);

    // The two descriptors move out of the way; everything else but the three streams closes.
    const int start = fcntl(startFD, F_DUPFD_CLOEXEC, 100);
    if (start == -1) {
        failStart(startFD, errno);
    }
    const int report = fcntl(reportFD, F_DUPFD_CLOEXEC, start + 1);
    if (report == -1) {
        failStart(start, errno);
    }
    const int null = ::open("/dev/null", O_RDWR);
    if (null == -1) {
        failStart(start, errno);
    }
    for (int stream = 0; stream < 3; ++stream) {
        if (null != stream && dup2(null, stream) == -1) {
            failStart(start, errno);
        }
    }
    if (null > 2) {
        ::close(null);
    }
    close_range(3, static_cast<unsigned>(start) - 1, 0);
    close_range(static_cast<unsigned>(start) + 1, static_cast<unsigned>(report) - 1, 0);
    close_range(static_cast<unsigned>(report) + 1, ~0U, 0);

    // The command waits until the keeper has let go of the start pipe; only then does it run.
    int go[2];
    if (pipe2(go, O_CLOEXEC) == -1) {
        failStart(start, errno);
    }
    const pid_t command = fork();
    if (command == -1) {
        failStart(start, errno);
    }
    if (command == 0) {
        ::close(go[1]);
        char ignored = 0;
        while (::read(go[0], &ignored, 1) == -1 && errno == EINTR) {
        }
        ::close(go[0]);
        setpgid(0, 0);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        if (directory && chdir(directory) == -1) {
            failStart(start, errno);
        }
        execve(path, argv, envp);
        failStart(start, errno);
    }
    setpgid(command, command);
    ::close(start);
    ::close(go[0]);
    ::close(go[1]);

    int status = 0;
    for (bool ended = false; !ended;) {
        const int signal = sigwaitinfo(&handled, nullptr);
        if (signal == SIGTERM) {
            ::kill(-command, SIGTERM);
        }
        int childStatus = 0;
        for (pid_t reaped; (reaped = waitpid(-1, &childStatus, WNOHANG)) > 0;) {
            if (reaped == command) {
                status = childStatus;
                ended = true;
            }
        }
    }
    // The group id stays taken while a member lives, so this reaches only the command's own.
    ::kill(-command, SIGKILL);
    endAdopted();
    // One more byte: everything of the run has ended. A keeper that ends without it was stopped
    // from outside, and the program ends what it left.
    const char done = 1;
    while (::write(report, &done, 1) == -1 && errno == EINTR) {
    }

    if (WIFSIGNALED(status)) {
        const int signal = WTERMSIG(status);
        const struct rlimit noCore {};
        setrlimit(RLIMIT_CORE, &noCore);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        sigprocmask(SIG_UNBLOCK, &only, nullptr);
        ::kill(getpid(), signal);
        _exit(128 + signal);
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 127);
}

}  // namespace

ProcessLauncher::Spawned PosixProcessLauncher::spawnKept(const Request& request) {
    auto texts = commandTexts(request);
    if (!texts) {
        return unexpected(texts.error());
    }
    auto& [argv, envp] = *texts;
    CStrings arguments(std::move(argv));
    CStrings variables(std::move(envp));
    char* const* environment = request.environment ? variables.data() : environ;
    const char* directory = request.workingDirectory ? request.workingDirectory->c_str() : nullptr;

    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == -1) {
        return unexpected(errno);
    }
    FD readEnd(ends[0]);
    FD writeEnd(ends[1]);
    int startEnds[2];
    if (pipe2(startEnds, O_CLOEXEC) == -1) {
        return unexpected(errno);
    }
    FD startRead(startEnds[0]);
    FD startWrite(startEnds[1]);
    // Taken before the keeper exists, so none of its run is in it.
    auto before = ProgramChildren::snapshot();
    int forkError = 0;
    const pid_t keeper = ProgramChildren::shared().launch(
        [&] {
            const pid_t forked = fork();
            if (forked == 0) {
                keepRun(request.executable.c_str(), arguments.data(), environment, directory,
                        writeEnd.fd, startWrite.fd);
            }
            forkError = errno;
            return forked;
        },
        /*keeper=*/true);
    if (keeper == -1) {
        return unexpected(forkError);
    }
    writeEnd.reset();
    startWrite.reset();
    Keeper kept{
        .report = -1, .started = ProgramChildren::startTime(keeper), .before = std::move(before)};
    // The error number of a start that failed, or nothing once the command runs. A keeper that
    // ends before it tells is watched and reaped like one that runs.
    int error = 0;
    ssize_t got = 0;
    do {
        got = ::read(startRead.fd, &error, sizeof error);
    } while (got == -1 && errno == EINTR);
    const bool failed = got == static_cast<ssize_t>(sizeof error) && error != 0;
    kept.report = std::exchange(readEnd.fd, -1);
    {
        std::lock_guard lock(keepersLock_);
        keepers_[keeper] = std::move(kept);
    }
    if (failed) {
        reap(keeper);
        return unexpected(error);
    }
    lookBefore(keeper);
    return static_cast<std::int32_t>(keeper);
}

ProcessLauncher::Spawned PosixProcessLauncher::spawnWatched(const Request& request, double limit,
                                                            bool keepsErrorOutput,
                                                            WatchCompletion told) {
    if (endsDescendants_) {
        return unexpected(ENOSYS);  // a keeper's run is ended by the runner that waits for it
    }
    FD errors(keepsErrorOutput ? errorFile(errorOutputRoom) : -1);
    if (keepsErrorOutput && errors.fd == -1) {
        return unexpected(errno);
    }
    const auto spawned = spawnWithOutput(request, -1, errors.fd);
    if (!spawned) {
        return spawned;
    }
    const pid_t pid = *spawned;
    const int handle = ProgramChildren::openHandle(pid);
    if (handle == -1) {
        const int error = errno;
        ::kill(-pid, SIGKILL);
        ProgramChildren::shared().reap(pid);
        return unexpected(error);
    }
    // Both answers come on the watcher's thread, one after the other: only the first tells.
    struct Watch {
        WatchCompletion told;
        FD errors{-1};
    };
    auto watch = std::make_shared<Watch>();
    watch->told = std::move(told);
    watch->errors.fd = std::exchange(errors.fd, -1);
    const auto deadline = deadlineAfter(limit);
    const bool watched = ChildWatcher::shared().watch(
        handle,
        [pid, watch](int) {
            auto exit = exitOf(ProgramChildren::shared().reap(pid));
            if (auto told = std::exchange(watch->told, {})) {
                told(Watched{.kind = Watched::Kind::ended,
                             .exit = exit,
                             .errorOutput = watch->errors.fd == -1
                                                ? std::string()
                                                : errorsIn(watch->errors.fd, keptErrorOutput)});
            }
            watch->errors.reset();
        },
        deadline,
        [watch] {
            if (auto told = std::exchange(watch->told, {})) {
                told(Watched{
                    .kind = Watched::Kind::stillRunning, .exit = std::nullopt, .errorOutput = {}});
            }
            watch->errors.reset();
        });
    if (!watched) {
        ::kill(-pid, SIGKILL);
        ProgramChildren::shared().reap(pid);
        return unexpected(EAGAIN);
    }
    return spawned;
}

void PosixProcessLauncher::lookBefore(std::int32_t pid) {
    auto children = ProgramChildren::snapshot();
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == -1 ||
        info.si_pid == pid) {
        return;  // ended, or not to be watched: the look may hold what it left
    }
    std::lock_guard lock(keepersLock_);
    if (auto found = keepers_.find(pid); found != keepers_.end()) {
        found->second.before = std::move(children);
    }
}

ProcessLauncher::Spawned PosixProcessLauncher::spawnWithOutput(const Request& request, int outputFD,
                                                               int errorFD) {
    auto texts = commandTexts(request);
    if (!texts) {
        return unexpected(texts.error());
    }
    auto& [argv, envp] = *texts;

    posix_spawnattr_t attributes;
    if (int error = posix_spawnattr_init(&attributes)) {
        return unexpected(error);
    }
    posix_spawn_file_actions_t actions;
    if (int error = posix_spawn_file_actions_init(&actions)) {
        posix_spawnattr_destroy(&attributes);
        return unexpected(error);
    }

    sigset_t all;
    sigfillset(&all);
    sigset_t none;
    sigemptyset(&none);
    int error = posix_spawnattr_setflags(
        &attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    if (!error)
        error = posix_spawnattr_setpgroup(&attributes, 0);
    if (!error)
        error = posix_spawnattr_setsigdefault(&attributes, &all);
    if (!error)
        error = posix_spawnattr_setsigmask(&attributes, &none);

    if (!error)
        error = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (!error) {
        error = outputFD >= 0
                    ? posix_spawn_file_actions_adddup2(&actions, outputFD, 1)
                    : posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    if (!error) {
        error = errorFD >= 0
                    ? posix_spawn_file_actions_adddup2(&actions, errorFD, 2)
                    : posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    if (!error && request.workingDirectory) {
        error = posix_spawn_file_actions_addchdir_np(&actions, request.workingDirectory->c_str());
    }
    // Nothing of the parent's beyond the three streams reaches the child.
    if (!error)
        error = posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    pid_t pid = 0;
    if (!error) {
        CStrings arguments(std::move(argv));
        CStrings variables(std::move(envp));
        ProgramChildren::shared().launch(
            [&] {
                error =
                    posix_spawn(&pid, request.executable.c_str(), &actions, &attributes,
                                arguments.data(), request.environment ? variables.data() : environ);
                return error ? pid_t{-1} : pid;
            },
            /*keeper=*/false);
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error) {
        return unexpected(error);
    }
    return static_cast<std::int32_t>(pid);
}

ProcessLauncher::Poll PosixProcessLauncher::poll(std::int32_t pid) {
    {
        std::unique_lock lock(keepersLock_);
        if (keepers_.contains(pid)) {
            lock.unlock();
            lookBefore(pid);
        }
    }
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == -1) {
        return errno == EINTR ? Poll::interrupted : Poll::unwatchable;
    }
    return info.si_pid == pid ? Poll::ended : Poll::running;
}

std::optional<ProcessLauncher::Exit> PosixProcessLauncher::reap(std::int32_t pid) {
    std::optional<Keeper> kept;
    {
        std::lock_guard lock(keepersLock_);
        if (auto found = keepers_.find(pid); found != keepers_.end()) {
            kept = std::move(found->second);
            keepers_.erase(found);
        }
    }
    std::function<ProgramChildren::Run()> run;
    if (kept) {
        // Read once the keeper has ended: its last byte says it ended its run itself.
        run = [&kept] {
            char done = 0;
            ssize_t got = 0;
            do {
                got = ::read(kept->report, &done, 1);
            } while (got == -1 && errno == EINTR);
            ::close(kept->report);
            return ProgramChildren::Run{.started = kept->started,
                                        .before = std::move(kept->before),
                                        .endedItsRun = got == 1};
        };
    }
    return exitOf(ProgramChildren::shared().reap(pid, run));
}

void PosixProcessLauncher::signalGroup(std::int32_t pid, Signal signal) {
    // kill(-1) or kill(-0) would reach every process or this program's own group.
    if (pid <= 1) {
        return;
    }
    {
        // A keeper passes SIGTERM on to its child's group itself. A kill ends the keeper, however
        // it is (even stopped), after a last look at the program's children while it still
        // runs; reaping it then ends everything of its run.
        std::unique_lock lock(keepersLock_);
        if (keepers_.contains(pid)) {
            lock.unlock();
            if (signal == Signal::kill) {
                lookBefore(pid);
            }
            ::kill(pid, signal == Signal::kill ? SIGKILL : SIGTERM);
            return;
        }
    }
    ::kill(-pid, signal == Signal::kill ? SIGKILL : SIGTERM);
}

ProcessLauncher::Captured PosixProcessLauncher::runCapturingOutput(const Request& request,
                                                                   double timeout) {
    Captured captured;
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) == -1) {
        captured.error = errno;
        return captured;
    }
    FD readEnd(ends[0]);
    FD writeEnd(ends[1]);
    const auto spawned = spawnWithOutput(request, writeEnd.fd);
    writeEnd.reset();
    if (!spawned) {
        captured.error = spawned.error();
        return captured;
    }
    const auto pid = *spawned;
    const auto deadline = deadlineAfter(timeout);

    bool finished = false;
    bool tooMuch = false;
    std::string output;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd watch{readEnd.fd, POLLIN, 0};
        const int ready = ::poll(&watch, 1, static_cast<int>(left.count()));
        if (ready == -1 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            break;
        }
        char buffer[4096];
        const auto count = ::read(readEnd.fd, buffer, sizeof buffer);
        if (count > 0) {
            output.append(buffer, static_cast<std::size_t>(count));
            if (output.size() > maxCapturedOutput) {
                tooMuch = true;
                break;
            }
            continue;
        }
        if (count == -1 && errno == EINTR) {
            continue;
        }
        finished = true;  // end of file (or an error that ends reading)
        break;
    }
    readEnd.reset();

    if (tooMuch) {
        // No list is this long: the tool is broken or hostile, and waits for nothing.
        signalGroup(pid, Signal::kill);
        reap(pid);
        captured.kind = Captured::Kind::tooMuchOutput;
        return captured;
    }

    // The output is complete; the child still has the rest of the time limit to exit.
    while (finished) {
        const auto state = poll(pid);
        if (state == Poll::ended || state == Poll::unwatchable) {
            break;
        }
        if (Steady::now() >= deadline) {
            finished = false;
            break;
        }
        if (state == Poll::running) {
            std::this_thread::sleep_for(pollStep);
        }
    }

    if (!finished) {
        signalGroup(pid, Signal::terminate);
        const auto grace = deadlineAfter(killGrace);
        for (;;) {
            const auto state = poll(pid);
            if (state == Poll::ended || state == Poll::unwatchable || Steady::now() >= grace) {
                break;
            }
            if (state == Poll::running) {
                std::this_thread::sleep_for(pollStep);
            }
        }
        signalGroup(pid, Signal::kill);
        reap(pid);
        captured.kind = Captured::Kind::timedOut;
        return captured;
    }
    signalGroup(pid, Signal::kill);
    captured.kind = Captured::Kind::exited;
    captured.exit = reap(pid);
    captured.output = std::move(output);
    return captured;
}

void PosixProcessLauncher::stop(std::int32_t pid) {
    signalGroup(pid, Signal::terminate);
    const auto grace = deadlineAfter(killGrace);
    for (;;) {
        const auto state = poll(pid);
        if (state == Poll::ended || state == Poll::unwatchable || Steady::now() >= grace) {
            break;
        }
        if (state == Poll::running) {
            std::this_thread::sleep_for(pollStep);
        }
    }
    signalGroup(pid, Signal::kill);
    reap(pid);
}

ProcessLauncher::CapturedStreams PosixProcessLauncher::runCapturingStreams(const Request& request,
                                                                           double timeout,
                                                                           std::size_t limit) {
    using Kind = CapturedStreams::Kind;
    CapturedStreams captured;
    int outEnds[2];
    if (pipe2(outEnds, O_CLOEXEC) == -1) {
        captured.error = errno;
        return captured;
    }
    FD outRead(outEnds[0]);
    FD outWrite(outEnds[1]);
    int errEnds[2];
    if (pipe2(errEnds, O_CLOEXEC) == -1) {
        captured.error = errno;
        return captured;
    }
    FD errRead(errEnds[0]);
    FD errWrite(errEnds[1]);
    const auto spawned = spawnWithOutput(request, outWrite.fd, errWrite.fd);
    outWrite.reset();
    errWrite.reset();
    if (!spawned) {
        captured.error = spawned.error();
        return captured;
    }
    const auto pid = *spawned;
    const auto deadline = deadlineAfter(timeout);

    // Both pipes are read as data arrives, so neither can fill up while the other is waited on.
    struct Stream {
        FD* fd;
        std::string* text;
        bool open = true;
    };
    Stream streams[2] = {{&outRead, &captured.output}, {&errRead, &captured.errorOutput}};
    Kind ending = Kind::exited;
    while (streams[0].open || streams[1].open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
        if (left.count() <= 0) {
            ending = Kind::timedOut;
            break;
        }
        pollfd watch[2];
        nfds_t count = 0;
        Stream* watched[2];
        for (auto& stream : streams) {
            if (stream.open) {
                watch[count] = pollfd{stream.fd->fd, POLLIN, 0};
                watched[count] = &stream;
                ++count;
            }
        }
        const int ready = ::poll(watch, count, static_cast<int>(left.count()));
        if (ready == -1 && errno == EINTR) {
            continue;
        }
        if (ready == -1) {
            ending = Kind::timedOut;  // the pipes cannot be watched: end it as at the limit
            break;
        }
        for (nfds_t i = 0; i < count; ++i) {
            if (watch[i].revents == 0) {
                continue;
            }
            char buffer[4096];
            const auto read = ::read(watch[i].fd, buffer, sizeof buffer);
            if (read > 0) {
                watched[i]->text->append(buffer, static_cast<std::size_t>(read));
            } else if (!(read == -1 && errno == EINTR)) {
                watched[i]->open = false;  // end of file, or an error that ends reading
            }
        }
        if (captured.output.size() > limit || captured.errorOutput.size() > limit) {
            ending = Kind::tooMuchOutput;
            break;
        }
    }
    outRead.reset();
    errRead.reset();

    // The output is complete; the child still has the rest of the time limit to exit.
    while (ending == Kind::exited) {
        const auto state = poll(pid);
        if (state == Poll::ended || state == Poll::unwatchable) {
            break;
        }
        if (Steady::now() >= deadline) {
            ending = Kind::timedOut;
            break;
        }
        if (state == Poll::running) {
            std::this_thread::sleep_for(pollStep);
        }
    }

    if (ending != Kind::exited) {
        stop(pid);
        captured.kind = ending;
        captured.output.clear();
        captured.errorOutput.clear();
        return captured;
    }
    signalGroup(pid, Signal::kill);
    captured.kind = Kind::exited;
    captured.exit = reap(pid);
    return captured;
}

}  // namespace vz
