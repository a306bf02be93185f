#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/RunningApplications.hpp"
#include "platform/desktop/DesktopEntries.hpp"
#include "platform/desktop/DesktopEntryCatalog.hpp"

namespace vz {

// The processes of this desktop as running applications: the bundle id of a process is the id
// of the desktop entry it was started from, its name the entry's name (else the process's own
// short name). Read from /proc, and from the class of the process's windows where the window
// system tells it; what is learnt of a process is kept for as long as it runs. The entries are
// the catalog's, read on its thread and again when their folders change.
class DesktopRunningApplications final : public RunningApplications {
  public:
    // Over this machine's processes and the desktop entries of the XDG data directories.
    DesktopRunningApplications();
    // Over the processes under `processRoot` (a /proc of its own in tests) and the entries of
    // `folders`.
    DesktopRunningApplications(std::string processRoot, std::vector<std::string> folders,
                               std::string locale, std::int32_t ownPid);

    // The entries' catalog (tests: to wait for a change to be read).
    const DesktopEntryCatalog& catalog() const { return *catalog_; }

    std::optional<RunningApplication> application(std::int32_t pid) const override;
    std::int32_t currentProcessIdentifier() const override { return ownPid_; }

    // The instance and class names of the process's windows, as the window system tells them;
    // the process is named afresh when they change.
    void setWindowClasses(std::int32_t pid, std::vector<std::string> classes);
    // The installed entry with this id, or read from this file; none when there is none.
    std::optional<DesktopEntries::Entry> installed(const std::string& id) const;
    std::optional<DesktopEntries::Entry> installedAt(const std::string& path) const;
    // Every installed entry, as last read.
    std::shared_ptr<const DesktopEntries> installedEntries() const;

  private:
    // What /proc tells of a process; none when there is no such process.
    std::optional<DesktopEntries::Process> read(std::int32_t pid, std::string& startTime,
                                                std::string& shortName) const;

    std::string root_;
    std::int32_t ownPid_;
    std::unique_ptr<DesktopEntryCatalog> catalog_;

    mutable std::mutex mutex_;
    struct Known {
        std::string startTime;
        RunningApplication application;
        // The catalog's reading it was named by: a process no entry named is named again once
        // the entries were read again (an app installed since).
        std::uint64_t reading = 0;
    };
    mutable std::map<std::int32_t, Known> known_;
    mutable std::map<std::int32_t, std::vector<std::string>> classes_;
};

}  // namespace vz
