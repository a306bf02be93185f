#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vz {

// The file operations the stores need. Paths are absolute.
class FileStore {
  public:
    enum class ReadStatus { ok, missing, failed };
    struct ReadResult {
        ReadStatus status = ReadStatus::missing;
        std::string bytes;
        std::string error;
    };

    // The most a read takes in; far above any file the program keeps.
    static constexpr std::size_t maxReadSize = std::size_t{32} << 20;

    virtual ~FileStore() = default;

    // Reads a regular file (a link to one is followed) of at most `maxReadSize` bytes, without
    // ever waiting on it: anything else (a folder, a pipe, a device, a larger file) is `failed`
    // and `error` says why.
    virtual ReadResult read(const std::string& path) const = 0;
    // Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over
    // `path`, so that `path` holds either its old or its new content, never part of either. The
    // file is given `mode`. On failure `path` is untouched and `error` says why.
    virtual bool writeAtomically(const std::string& path, std::string_view bytes, unsigned mode,
                                 std::string* error) = 0;
    // Removes what writes of `path` that were killed before their rename left behind. Only for a
    // path that nothing is writing now.
    virtual void removeLeftoverTemporaries(const std::string& path) = 0;
    virtual bool move(const std::string& from, const std::string& to, std::string* error) = 0;
    // Removing a file that does not exist succeeds.
    virtual bool remove(const std::string& path, std::string* error) = 0;
    // Makes the folder and its parents; new folders get `mode`.
    virtual bool makeDirectories(const std::string& path, unsigned mode, std::string* error) = 0;
    // Takes every permission outside `mode` away from a folder this user owns; a folder of
    // another owner is left as it is. False when this user's folder could not be changed.
    virtual bool restrictFolder(const std::string& path, unsigned mode, std::string* error) = 0;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool isDirectory(const std::string& path) const = 0;
};

}  // namespace vz
