#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/api/Expected.hpp"

namespace vz {

// The file operations the stores need. Paths are absolute. A failure carries a sentence that
// says what could not be done and why.
class FileStore {
  public:
    // Why a file could not be read.
    struct ReadError {
        enum class Kind { missing, failed };
        Kind kind = Kind::failed;
        std::string message;

        bool missing() const { return kind == Kind::missing; }
    };

    // The most a read takes in; far above any file the program keeps.
    static constexpr std::size_t maxReadSize = std::size_t{32} << 20;

    virtual ~FileStore() = default;

    // The bytes of a regular file (a link to one is followed) of at most `most` bytes, read
    // without ever waiting on it: anything else (a folder, a pipe, a device, a larger file) fails
    // with `failed` and a message that says why.
    virtual Expected<std::string, ReadError> read(const std::string& path,
                                                  std::size_t most) const = 0;
    // The same, for a file the program keeps: at most `maxReadSize` bytes.
    Expected<std::string, ReadError> read(const std::string& path) const {
        return read(path, maxReadSize);
    }
    // The size in bytes of the file a path names (a link is followed), looked at without opening
    // it; none when it cannot be told.
    virtual std::optional<std::uint64_t> fileSize(const std::string& /*path*/) const {
        return std::nullopt;
    }
    // Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over
    // `path`, so that `path` holds either its old or its new content, never part of either. The
    // file is given `mode`. On failure `path` is untouched. A symbolic link at `path` stays: the
    // write goes to where its chain of links ends (`linkTarget`), the temporary file beside that.
    virtual Expected<void, std::string> writeAtomically(const std::string& path,
                                                        std::string_view bytes, unsigned mode) = 0;
    // Removes what writes of `path` that were killed before their rename left behind (beside the
    // file its links lead to). Only for a path that nothing is writing now.
    virtual void removeLeftoverTemporaries(const std::string& path) = 0;
    // The file `path` stands for: `path` itself, or the end of the chain of symbolic links it
    // names (a relative link is read from its own folder). The end need not exist: a write makes
    // it. Fails on a loop of links, or a chain longer than the system follows.
    virtual Expected<std::string, std::string> linkTarget(const std::string& path) const {
        return path;
    }
    virtual Expected<void, std::string> move(const std::string& from, const std::string& to) = 0;
    // Removing a file that does not exist succeeds.
    virtual Expected<void, std::string> remove(const std::string& path) = 0;
    // Makes the folder and its parents; new folders get `mode`.
    virtual Expected<void, std::string> makeDirectories(const std::string& path, unsigned mode) = 0;
    // Takes every permission outside `mode` away from a folder this user owns; a folder of
    // another owner is left as it is. Fails when this user's folder could not be changed.
    virtual Expected<void, std::string> restrictFolder(const std::string& path, unsigned mode) = 0;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool isDirectory(const std::string& path) const = 0;
};

}  // namespace vz
