#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <string>

#include "platform/api/Expected.hpp"

namespace vz {

// The one way the program reads a file that another program or the desktop can place there (a
// desktop entry, an icon or an icon theme's index, a file to import, the desktop's own settings):
// it is looked at before it is opened (opening a device can have effects of its own), opened
// without ever waiting (a pipe would wait for a writer), read only when it is a regular file (a
// link to one is followed; a loop of links is not), and only to a bound that fits its kind: a
// larger file is refused whole, never read in part. Callable from any thread.
//
// Unlike the platform's interfaces this one has no backend to choose: it is the same system call
// sequence everywhere, so every layer shares this one definition.
struct OutsideFile {
    enum class Failure {
        // Nothing there, or a link that leads nowhere.
        missing,
        // A folder, a pipe, a socket or a device.
        notRegular,
        // Larger than the bound asked for.
        tooLarge,
        // It could not be opened or read (no permission, a loop of links, an input error).
        unreadable,
    };
    struct Error {
        Failure failure = Failure::unreadable;
        // The error number, for `missing` and `unreadable`; 0 otherwise.
        int number = 0;

        bool operator==(const Error&) const = default;
    };

    // The bytes of the regular file at `path`, when it holds at most `most` of them.
    static Expected<std::string, Error> read(const std::string& path, std::size_t most) {
        auto fail = [](Failure failure, int number = 0) {
            return unexpected(Error{failure, number});
        };
        auto failed = [&](int number) {
            return fail(
                number == ENOENT || number == ENOTDIR ? Failure::missing : Failure::unreadable,
                number);
        };
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) {
            return failed(errno);
        }
        if (!S_ISREG(info.st_mode)) {
            return fail(Failure::notRegular);
        }
        if (static_cast<unsigned long long>(info.st_size) > most) {
            return fail(Failure::tooLarge);
        }
        // Never waits, even if a pipe took the file's place since the look.
        const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) {
            return failed(errno);
        }
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        if (::fstat(fd, &info) != 0) {
            return failed(errno);
        }
        if (!S_ISREG(info.st_mode)) {
            return fail(Failure::notRegular);
        }
        if (static_cast<unsigned long long>(info.st_size) > most) {
            return fail(Failure::tooLarge);
        }
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        char buffer[16384];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return failed(errno);
            }
            if (n == 0) {
                return bytes;
            }
            // A file that grows while it is read (or one whose size the system does not tell,
            // as under /proc) is cut off at the bound, and refused.
            if (static_cast<std::size_t>(n) > most - bytes.size()) {
                return fail(Failure::tooLarge);
            }
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
};

}  // namespace vz
