#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/Expected.hpp"

namespace vz {

// Child processes. A child started here leads a process group of its own (its group id is its
// process id), has every signal at its default action and none blocked, runs in the given folder
// with exactly the given environment, has its standard streams on the null device and inherits
// no other descriptor. The program is run by its path, never looked up along PATH, and its
// arguments go to it as they are, never through a shell. Callable from any thread.
class ProcessLauncher {
  public:
    struct Request {
        std::string executable;
        // The arguments after the program's own name.
        std::vector<std::string> arguments;
        // Exactly these variables; none: the parent's own environment.
        std::optional<std::map<std::string, std::string>> environment;
        // None: the parent's working folder.
        std::optional<std::string> workingDirectory;
    };

    // The child's process id, or the error number of a failed start (no child exists then).
    using Spawned = Expected<std::int32_t, int>;

    // What a look at a running child found, without reaping it.
    enum class Poll {
        running,
        ended,
        // The look was interrupted by a signal; look again.
        interrupted,
        // The child cannot be watched any more (any other error).
        unwatchable,
    };

    // How a reaped child ended.
    struct Exit {
        enum class Kind { exited, signalled };
        Kind kind = Kind::exited;
        // The exit status (0 to 255) or the number of the signal that ended it.
        int value = 0;
        bool operator==(const Exit&) const = default;
    };

    enum class Signal { terminate, kill };

    // The most output a run that reads it keeps: far above any list a tool prints.
    static constexpr std::size_t maxCapturedOutput = std::size_t{16} << 20;

    // What a run that reads the child's standard output found.
    struct Captured {
        // tooMuchOutput: the child printed more than `maxCapturedOutput` and was killed.
        enum class Kind { couldNotStart, timedOut, exited, tooMuchOutput };
        Kind kind = Kind::couldNotStart;
        int error = 0;             // for couldNotStart
        std::optional<Exit> exit;  // for exited; none when reaping failed
        std::string output;        // for exited
    };

    // What a run that reads both of the child's output streams found.
    struct CapturedStreams {
        enum class Kind { couldNotStart, timedOut, tooMuchOutput, exited };
        Kind kind = Kind::couldNotStart;
        int error = 0;             // for couldNotStart
        std::optional<Exit> exit;  // for exited; none when reaping failed
        std::string output;        // standard output, for exited
        std::string errorOutput;   // standard error, for exited
    };

    // What became of a child started to be watched.
    struct Watched {
        // stillRunning: it ran on past the watch's limit; it is reaped when it ends, untold.
        enum class Kind { ended, stillRunning };
        Kind kind = Kind::ended;
        std::optional<Exit> exit;  // for ended; none when reaping failed
        // For ended, when asked for: the start of what it wrote to its standard error, at most
        // `keptErrorOutput` bytes.
        std::string errorOutput;
    };
    using WatchCompletion = std::function<void(Watched watched)>;

    // How much of a watched child's standard error is kept, and how much it and whatever
    // inherits the stream from it may write there in all; a write past that fails.
    static constexpr std::size_t keptErrorOutput = 4096;
    static constexpr std::size_t errorOutputRoom = std::size_t{16} << 20;

    virtual ~ProcessLauncher() = default;

    virtual Spawned spawn(const Request& request) = 0;
    // Whether the child has ended, leaving it unreaped (its group stays reachable).
    virtual Poll poll(std::int32_t pid) = 0;
    // Waits for the child to end and reaps it; none when that fails.
    virtual std::optional<Exit> reap(std::int32_t pid) = 0;
    // Sends the signal to the whole process group led by the child.
    virtual void signalGroup(std::int32_t pid, Signal signal) = 0;

    // Starts the request and watches the child without a thread of its own, for a program that
    // hands something over and ends (or runs on, having handed it to itself). `told` is called
    // once, on the launcher's watching thread, when the child has ended and been reaped, or with
    // stillRunning `limit` seconds after the start; it must return promptly. With
    // `keepsErrorOutput`, the child's standard error is a file in memory (which the processes
    // it starts inherit) whose start `told` gets; otherwise it is the null device. A child that
    // could not be watched is killed and reaped, and the start fails. A launcher that cannot
    // watch answers ENOSYS.
    virtual Spawned spawnWatched(const Request&, double /*limit*/, bool /*keepsErrorOutput*/,
                                 WatchCompletion) {
        return unexpected(ENOSYS);
    }

    // Runs the request with its standard output read into memory, for at most `timeout` seconds.
    // A child still running then is stopped (SIGTERM, then SIGKILL to its group) and reaped; one
    // that prints more than `maxCapturedOutput` is killed at once, and its output dropped.
    virtual Captured runCapturingOutput(const Request& request, double timeout) = 0;

    // Runs the request with its standard output and standard error read into memory together
    // (both pipes are watched at once, so a child that fills one while the other is read never
    // stalls), for at most `timeout` seconds. A child still running then, or one that writes more
    // than `limit` bytes to either stream, is stopped (SIGTERM, then SIGKILL to its group) and
    // reaped. A launcher that cannot capture both streams answers couldNotStart with ENOSYS.
    virtual CapturedStreams runCapturingStreams(const Request&, double, std::size_t) {
        CapturedStreams captured;
        captured.error = ENOSYS;
        return captured;
    }
};

}  // namespace vz
