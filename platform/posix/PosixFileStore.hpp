#pragma once

#include <functional>
#include <memory>

#include "platform/api/FileStore.hpp"

namespace vz {

// The machine's file system.
class PosixFileStore final : public FileStore {
  public:
    // Stages of an atomic write, reported to the probe (tests use it to stop a write midway).
    enum class WriteStage { halfWritten, beforeRename };
    using Probe = std::function<void(WriteStage)>;

    explicit PosixFileStore(Probe probe = {}) : probe_(std::move(probe)) {}
    static std::shared_ptr<PosixFileStore> shared();

    using FileStore::read;
    Expected<std::string, ReadError> read(const std::string& path, std::size_t most) const override;
    std::optional<std::uint64_t> fileSize(const std::string& path) const override;
    Expected<void, std::string> writeAtomically(const std::string& path, std::string_view bytes,
                                                unsigned mode) override;
    void removeLeftoverTemporaries(const std::string& path) override;
    Expected<std::string, std::string> linkTarget(const std::string& path) const override;
    Expected<void, std::string> move(const std::string& from, const std::string& to) override;
    Expected<void, std::string> remove(const std::string& path) override;
    Expected<void, std::string> makeDirectories(const std::string& path, unsigned mode) override;
    Expected<void, std::string> restrictFolder(const std::string& path, unsigned mode) override;
    bool exists(const std::string& path) const override;
    bool isDirectory(const std::string& path) const override;

  private:
    Probe probe_;
};

}  // namespace vz
