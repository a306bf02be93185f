/*
 * Wraps the machine's real POSIX file store and forwards every call to it, except that
 * writeAtomically fails while full or readOnly is set and move fails while readOnly is set. Tests
 * flip the two public flags to make saves fail as on a full or read-only disk, then clear them so
 * the same store succeeds again. The flags are atomic, so setting them from another thread is not
 * a data race.
 */
#pragma once

#include <atomic>
#include <string>

#include "platform/posix/PosixFileStore.hpp"

namespace vz::testing {

// The machine's file system, whose writes fail while `full` is set, as on a full disk, and whose
// moves fail while `readOnly` is set (any user, root too, meets them).
class FailingFileStore final : public FileStore {
  public:
    std::atomic<bool> full{false};
    std::atomic<bool> readOnly{false};

    using FileStore::read;
    // The using declaration above keeps FileStore's other read overloads callable on this class,
    // which declaring this override alone would hide.
    Expected<std::string, ReadError> read(const std::string& path,
                                          std::size_t most) const override {
        return disk_.read(path, most);
    }
    std::optional<std::uint64_t> fileSize(const std::string& path) const override {
        return disk_.fileSize(path);
    }
    Expected<void, std::string> writeAtomically(const std::string& path, std::string_view bytes,
                                                unsigned mode) override {
        // With both flags set, full is checked first, so the message ends in "No space left on
        // device".
        if (full || readOnly) {
            return unexpected("cannot create a temporary file beside " + path + ": " +
                              (full ? "No space left on device" : "Read-only file system"));
        }
        return disk_.writeAtomically(path, bytes, mode);
    }
    void removeLeftoverTemporaries(const std::string& path) override {
        disk_.removeLeftoverTemporaries(path);
    }
    Expected<std::string, std::string> linkTarget(const std::string& path) const override {
        return disk_.linkTarget(path);
    }
    Expected<void, std::string> move(const std::string& from, const std::string& to) override {
        if (readOnly) {
            return unexpected("cannot move " + from + " to " + to + ": Read-only file system");
        }
        return disk_.move(from, to);
    }
    // Removing, making folders and restricting them ignore both flags and always reach the disk.
    Expected<void, std::string> remove(const std::string& path) override {
        return disk_.remove(path);
    }
    Expected<void, std::string> makeDirectories(const std::string& path, unsigned mode) override {
        return disk_.makeDirectories(path, mode);
    }
    Expected<void, std::string> restrictFolder(const std::string& path, unsigned mode) override {
        return disk_.restrictFolder(path, mode);
    }
    bool exists(const std::string& path) const override { return disk_.exists(path); }
    bool isDirectory(const std::string& path) const override { return disk_.isDirectory(path); }

  private:
    PosixFileStore disk_;
};

}  // namespace vz::testing
