#include "app/InstanceLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vz {

std::string InstanceLock::pathFor(const std::map<std::string, std::string>& environment,
                                  const std::string& settingsFolder) {
    auto runtime = environment.find("XDG_RUNTIME_DIR");
    if (runtime != environment.end() && runtime->second.starts_with('/')) {
        return runtime->second + "/" + fileName;
    }
    return settingsFolder + "/" + fileName;
}

InstanceLock InstanceLock::acquire(const std::string& path) {
    auto unavailable = [&](const std::string& what, int err) {
        InstanceLock lock(State::unavailable, -1);
        lock.error_ = what + " " + path + ": " + std::strerror(err);
        return lock;
    };
    // The settings folder, and on a new account even the configuration folder above it, may not
    // exist before the first start: every missing folder of the path is made, for this user only.
    for (auto slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
            return unavailable("cannot make the folder of", errno);
        }
    }
    // Never through a link, and never anything but a plain file of this user's.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        return unavailable("cannot open", errno);
    }
    InstanceLock lock(State::held, fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int err = errno;
        lock.release();
        return unavailable("cannot look at", err);
    }
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        lock.release();
        return unavailable("not a file of this user's:", EPERM);
    }
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const int err = errno;
        if (err != EWOULDBLOCK) {
            lock.release();
            return unavailable("cannot lock", err);
        }
        lock.state_ = State::heldElsewhere;
        char text[32] = {};
        const auto count = ::pread(fd, text, sizeof text - 1, 0);
        char* end = nullptr;
        const long pid = count > 0 ? std::strtol(text, &end, 10) : 0;
        if (pid > 0 && end && (*end == '\n' || *end == '\0')) {
            lock.holder_ = pid;
        }
        lock.release();
        return lock;
    }
    // For the message another start shows; the lock itself is what counts.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const auto written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    return lock;
}

InstanceLock::InstanceLock(InstanceLock&& other) noexcept
    : state_(other.state_),
      fd_(other.fd_),
      holder_(std::move(other.holder_)),
      error_(std::move(other.error_)) {
    other.fd_ = -1;
}

InstanceLock& InstanceLock::operator=(InstanceLock&& other) noexcept {
    if (this != &other) {
        release();
        state_ = other.state_;
        fd_ = other.fd_;
        holder_ = std::move(other.holder_);
        error_ = std::move(other.error_);
        other.fd_ = -1;
    }
    return *this;
}

InstanceLock::~InstanceLock() {
    release();
}

void InstanceLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor of the file drops the lock
        fd_ = -1;
    }
}

std::string InstanceLock::alreadyRunningMessage() const {
    std::string message = "Vuviduzo is already running";
    if (holder_) {
        message += " (process " + std::to_string(*holder_) + ")";
    }
    return message + "; this copy stops without changing anything.";
}

}  // namespace vz
