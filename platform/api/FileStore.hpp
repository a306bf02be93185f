#pragma once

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

    virtual ~FileStore() = default;

    virtual ReadResult read(const std::string& path) const = 0;
    // Writes `bytes` to a temporary file beside `path`, flushes it to the disk and renames it over
    // `path`, so that `path` holds either its old or its new content, never part of either. The
    // file is given `mode`. On failure `path` is untouched and `error` says why.
    virtual bool writeAtomically(const std::string& path, std::string_view bytes, unsigned mode,
                                 std::string* error) = 0;
    virtual bool move(const std::string& from, const std::string& to, std::string* error) = 0;
    // Removing a file that does not exist succeeds.
    virtual bool remove(const std::string& path, std::string* error) = 0;
    // Makes the folder and its parents; new folders get `mode`.
    virtual bool makeDirectories(const std::string& path, unsigned mode, std::string* error) = 0;
    virtual bool exists(const std::string& path) const = 0;
    virtual bool isDirectory(const std::string& path) const = 0;
};

}  // namespace vz
