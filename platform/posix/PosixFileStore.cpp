#include "platform/posix/PosixFileStore.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/api/OutsideFile.hpp"

namespace vz {

namespace {

// "<what>: <the error number's text>".
std::string failure(const std::string& what, int err) {
    return what + ": " + std::strerror(err);
}

// "32 MB", "256 KB", "100 bytes".
std::string sizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MB";
    }
    if (bytes >= (std::size_t{1} << 10) && bytes % (std::size_t{1} << 10) == 0) {
        return std::to_string(bytes >> 10) + " KB";
    }
    return std::to_string(bytes) + " bytes";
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

Expected<std::string, FileStore::ReadError> PosixFileStore::read(const std::string& path,
                                                                 std::size_t most) const {
    using Kind = ReadError::Kind;
    auto read = OutsideFile::read(path, most);
    if (read) {
        return std::move(*read);
    }
    const OutsideFile::Error error = read.error();
    switch (error.failure) {
        case OutsideFile::Failure::missing:
            return unexpected(
                ReadError{Kind::missing, failure("cannot open " + path, error.number)});
        case OutsideFile::Failure::notRegular:
            return unexpected(ReadError{Kind::failed, path + " is not a regular file"});
        case OutsideFile::Failure::tooLarge:
            return unexpected(ReadError{Kind::failed, path + " is larger than " + sizeText(most)});
        case OutsideFile::Failure::unreadable:
            break;
    }
    return unexpected(ReadError{Kind::failed, failure("cannot read " + path, error.number)});
}

std::optional<std::uint64_t> PosixFileStore::fileSize(const std::string& path) const {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(info.st_size);
}

Expected<std::string, std::string> PosixFileStore::linkTarget(const std::string& path) const {
    // As many links as the system itself follows in one path.
    constexpr int maxLinks = 40;
    // The end of a chain named from its real folder ("…/config/../dotfiles/x" is "…/dotfiles/x").
    const auto named = [&path](const std::string& end) {
        if (end == path) {
            return end;
        }
        char* folder = ::realpath(parentOf(end).c_str(), nullptr);
        if (folder == nullptr) {
            return end;
        }
        std::string real = folder;
        std::free(folder);
        return (real == "/" ? std::string() : real) + end.substr(end.find_last_of('/'));
    };
    std::string at = path;
    for (int followed = 0; followed <= maxLinks; ++followed) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return named(at);  // nothing there yet: a write makes it
            }
            return unexpected(failure("cannot look at " + at, errno));
        }
        if (!S_ISLNK(info.st_mode)) {
            return named(at);
        }
        std::vector<char> link(PATH_MAX + 1);
        const ssize_t length = ::readlink(at.c_str(), link.data(), link.size());
        if (length < 0) {
            return unexpected(failure("cannot read the link " + at, errno));
        }
        if (static_cast<std::size_t>(length) >= link.size()) {
            return unexpected(failure("cannot read the link " + at, ENAMETOOLONG));
        }
        const std::string next(link.data(), static_cast<std::size_t>(length));
        if (next.empty()) {
            return unexpected(failure("cannot follow the link " + at, ENOENT));
        }
        at = next.front() == '/' ? next : parentOf(at) + "/" + next;
    }
    return unexpected(failure("cannot follow the links of " + path, ELOOP));
}

Expected<void, std::string> PosixFileStore::writeAtomically(const std::string& given,
                                                            std::string_view bytes, unsigned mode) {
    // Through a link (settings kept in another folder and linked here) the file it leads to is
    // replaced, in its own folder; the link stays.
    const auto target = linkTarget(given);
    if (!target) {
        return unexpected("cannot write " + given + ": " + target.error());
    }
    const std::string& path = *target;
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

void PosixFileStore::removeLeftoverTemporaries(const std::string& given) {
    // Writes through a link leave theirs beside the file it leads to.
    const std::string path = linkTarget(given).value_or(given);
    const std::string folder = parentOf(path);
    // The names writeAtomically gives its temporary files: ".<name>.tmp-" and six characters.
    // (Appended piece by piece: GCC 12 at -O3 warns falsely about `"." + text`.)
    std::string prefix = ".";
    prefix += std::string_view(path).substr(path.find_last_of('/') + 1);
    prefix += ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return;
    }
    const int dirFD = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() != prefix.size() + 6 || !name.starts_with(prefix)) {
            continue;
        }
        struct stat info {};
        if (::fstatat(dirFD, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode)) {
            ::unlinkat(dirFD, entry->d_name, 0);
        }
    }
    ::closedir(dir);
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

Expected<void, std::string> PosixFileStore::restrictFolder(const std::string& path, unsigned mode) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return unexpected(failure("cannot open the folder " + path, errno));
    }
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return unexpected(failure("cannot look at the folder " + path, errno));
    }
    if (info.st_uid == ::geteuid() && (info.st_mode & 07777 & ~mode) != 0) {
        if (::fchmod(fd, static_cast<mode_t>(info.st_mode & 07777 & mode)) != 0) {
            return unexpected(failure("cannot restrict the folder " + path, errno));
        }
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
