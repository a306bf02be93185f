#include "platform/posix/PosixFileStore.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vz {

namespace {

// "<what>: <the error number's text>".
std::string failure(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::shared_ptr<PosixFileStore> PosixFileStore::shared() {
    static auto store = std::make_shared<PosixFileStore>();
    return store;
}

Expected<std::string, FileStore::ReadError> PosixFileStore::read(const std::string& path) const {
    std::string bytes;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        return unexpected(
            ReadError{err == ENOENT ? ReadError::Kind::missing : ReadError::Kind::failed,
                      failure("cannot open " + path, err)});
    }
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            return unexpected(
                ReadError{ReadError::Kind::failed, failure("cannot read " + path, err)});
        }
        if (n == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

Expected<void, std::string> PosixFileStore::writeAtomically(const std::string& path,
                                                            std::string_view bytes, unsigned mode) {
    const std::string folder = parentOf(path);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    std::string tempPath = folder + "/." + name + ".tmp-XXXXXX";
    std::vector<char> templ(tempPath.begin(), tempPath.end());
    templ.push_back('\0');
    int fd = ::mkostemp(templ.data(), O_CLOEXEC);  // created with mode 0600
    if (fd < 0) {
        return unexpected(failure("cannot create a temporary file in " + folder, errno));
    }
    tempPath = templ.data();
    auto fail = [&](const std::string& what) -> Expected<void, std::string> {
        int err = errno;
        ::close(fd);
        ::unlink(tempPath.c_str());
        return unexpected(failure(what, err));
    };
    const std::size_t half = bytes.size() / 2;
    if (!writeAll(fd, bytes.data(), half)) {
        return fail("cannot write " + tempPath);
    }
    if (probe_) {
        probe_(WriteStage::halfWritten);
    }
    if (!writeAll(fd, bytes.data() + half, bytes.size() - half)) {
        return fail("cannot write " + tempPath);
    }
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) {
        return fail("cannot set the mode of " + tempPath);
    }
    if (::fsync(fd) != 0) {
        return fail("cannot flush " + tempPath);
    }
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tempPath.c_str());
        return unexpected(failure("cannot close " + tempPath, err));
    }
    if (probe_) {
        probe_(WriteStage::beforeRename);
    }
    if (::rename(tempPath.c_str(), path.c_str()) != 0) {
        int err = errno;
        ::unlink(tempPath.c_str());
        return unexpected(failure("cannot replace " + path, err));
    }
    // Make the rename itself durable.
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

Expected<void, std::string> PosixFileStore::move(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) {
        return unexpected(failure("cannot move " + from + " to " + to, errno));
    }
    return {};
}

Expected<void, std::string> PosixFileStore::remove(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return unexpected(failure("cannot remove " + path, errno));
    }
    return {};
}

Expected<void, std::string> PosixFileStore::makeDirectories(const std::string& path,
                                                            unsigned mode) {
    if (path.empty()) {
        return unexpected(std::string("cannot make a folder without a path"));
    }
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        const std::string part = path.substr(0, pos);
        if (::mkdir(part.c_str(), static_cast<mode_t>(mode)) != 0 && errno != EEXIST) {
            return unexpected(failure("cannot make the folder " + part, errno));
        }
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        return unexpected(failure(path + " is not a folder", ENOTDIR));
    }
    return {};
}

bool PosixFileStore::exists(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

bool PosixFileStore::isDirectory(const std::string& path) const {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace vz
