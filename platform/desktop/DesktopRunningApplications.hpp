#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/RunningApplications.hpp"
#include "platform/desktop/DesktopEntries.hpp"

namespace vz {

// The processes of this desktop as running applications: the bundle id of a process is the id
// of the desktop entry it was started from, its name the entry's name (else the process's own
// short name). Read from /proc, and from the class of the process's windows where the window
// system tells it; what is learnt of a process is kept for as long as it runs.
class DesktopRunningApplications final : public RunningApplications {
  public:
    // Over this machine's processes and the desktop entries of the XDG data directories.
    DesktopRunningApplications();
    // Over the processes under `processRoot` (a /proc of its own in tests) and the entries of
    // `folders`.
    DesktopRunningApplications(std::string processRoot, std::vector<std::string> folders,
                               std::string locale, std::int32_t ownPid);

    std::optional<RunningApplication> application(std::int32_t pid) const override;
    std::int32_t currentProcessIdentifier() const override { return ownPid_; }

    // The instance and class names of the process's windows, as the window system tells them;
    // the process is named afresh when they change.
    void setWindowClasses(std::int32_t pid, std::vector<std::string> classes);
    // The installed entry with this id, or read from this file; none when there is none.
    std::optional<DesktopEntries::Entry> installed(const std::string& id) const;
    std::optional<DesktopEntries::Entry> installedAt(const std::string& path) const;
    // Every installed entry, read again when the last reading is older than a few seconds.
    std::vector<DesktopEntries::Entry> installedEntries() const;

  private:
    // What /proc tells of a process; none when there is no such process.
    std::optional<DesktopEntries::Process> read(std::int32_t pid, std::string& startTime,
                                                std::string& shortName) const;
    const DesktopEntries& entries(bool stale) const;

    std::string root_;
    std::vector<std::string> folders_;
    std::string locale_;
    std::int32_t ownPid_;

    mutable std::mutex mutex_;
    mutable std::optional<DesktopEntries> entries_;
    mutable std::chrono::steady_clock::time_point readAt_;
    struct Known {
        std::string startTime;
        RunningApplication application;
    };
    mutable std::map<std::int32_t, Known> known_;
    mutable std::map<std::int32_t, std::vector<std::string>> classes_;
};

}  // namespace vz
