/*
 * Tells which desktop entry a running process was started from. It reads the process's stat, exe
 * link, command line and launcher variables under a process root and matches them against the
 * latest reading of a DesktopEntryCatalog it owns. Answers are cached per pid with the process's
 * start time and the catalog reading they came from, under one mutex shared with the window
 * classes callers set. Lookups of installed entries go straight to the catalog's latest snapshot.
 */
#include "platform/desktop/DesktopRunningApplications.hpp"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/api/OutsideFile.hpp"

namespace vz {

namespace {

// The most read of a process's file: its command line and environment are bounded by the
// system's limit on arguments (a few megabytes at the very most).
constexpr std::size_t largestProcessFile = std::size_t{8} << 20;

// Reads at most largestProcessFile bytes; none when the file cannot be read.
std::optional<std::string> slurp(const std::string& path) {
    auto text = OutsideFile::read(path, largestProcessFile);
    return text ? std::optional(std::move(*text)) : std::nullopt;
}

// Splits at each NUL: a trailing NUL adds no empty last item, empty text gives none, and "a\0\0b"
// gives "a", "", "b".
std::vector<std::string> nulSeparated(const std::string& text) {
    std::vector<std::string> out;
    std::string::size_type start = 0;
    while (start < text.size()) {
        auto end = text.find('\0', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

// Copies only the two variables standardFolders is given from this process's environment, leaving
// unset ones out.
std::map<std::string, std::string> currentEnvironment() {
    std::map<std::string, std::string> out;
    for (const char* key : {"XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
        if (const char* value = std::getenv(key)) {
            out.emplace(key, value);
        }
    }
    return out;
}

std::string currentLocale() {
    for (const char* key : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(key); value && *value) {
            return value;
        }
    }
    return {};
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    return home ? home : "";
}

}  // namespace

DesktopRunningApplications::DesktopRunningApplications()
    : DesktopRunningApplications(
          "/proc", DesktopEntries::standardFolders(currentEnvironment(), homeFolder()),
          currentLocale(), static_cast<std::int32_t>(::getpid())) {}

DesktopRunningApplications::DesktopRunningApplications(std::string processRoot,
                                                       std::vector<std::string> folders,
                                                       std::string locale, std::int32_t ownPid)
    : root_(std::move(processRoot)),
      ownPid_(ownPid),
      catalog_(std::make_unique<DesktopEntryCatalog>(std::move(folders), std::move(locale))) {}

// Fills startTime and shortName as side outputs. None only when stat cannot be read or holds no
// parenthesised name; a missing exe link, cmdline or environ leaves that part empty.
std::optional<DesktopEntries::Process> DesktopRunningApplications::read(
    std::int32_t pid, std::string& startTime, std::string& shortName) const {
    const std::string folder = root_ + "/" + std::to_string(pid);
    auto stat = slurp(folder + "/stat");
    if (!stat) {
        return std::nullopt;
    }
    // "pid (name) state ppid …": the name may hold spaces and parentheses, so the fields
    // after it are counted from the last ")". The start time is field 22.
    const auto open = stat->find('(');
    const auto close = stat->rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return std::nullopt;
    }
    shortName = stat->substr(open + 1, close - open - 1);
    std::istringstream fields(stat->substr(close + 1));
    std::string field;
    // The first field after ")" is the state, field 3, so counting starts there; a stat with fewer
    // fields leaves startTime empty.
    for (int n = 3; n <= 22 && fields >> field; ++n) {
        if (n == 22) {
            startTime = field;
        }
    }
    DesktopEntries::Process process;
    process.pid = pid;
    std::error_code error;
    process.executable = std::filesystem::read_symlink(folder + "/exe", error).string();
    process.commandLine = nulSeparated(slurp(folder + "/cmdline").value_or(""));
    // Keeps only these three variables, which name the entry a process was started from; a
    // variable without "=" is skipped.
    for (const std::string& variable : nulSeparated(slurp(folder + "/environ").value_or(""))) {
        const auto equals = variable.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        const std::string key = variable.substr(0, equals);
        if (key == "GIO_LAUNCHED_DESKTOP_FILE" || key == "GIO_LAUNCHED_DESKTOP_FILE_PID" ||
            key == "FLATPAK_ID") {
            process.environment.emplace(key, variable.substr(equals + 1));
        }
    }
    return process;
}

std::optional<RunningApplication> DesktopRunningApplications::application(std::int32_t pid) const {
    if (pid <= 0) {
        return std::nullopt;
    }
    std::string startTime;
    std::string shortName;
    auto process = read(pid, startTime, shortName);
    // The process files are read before the lock is taken, so a slow read holds up no other
    // caller.
    std::lock_guard lock(mutex_);
    // A pid whose stat is gone forgets its cached answer and window classes.
    if (!process) {
        known_.erase(pid);
        classes_.erase(pid);
        return std::nullopt;
    }
    if (auto classes = classes_.find(pid); classes != classes_.end()) {
        process->windowClasses = classes->second;
    }
    const std::uint64_t reading = catalog_->readings();
    // A cached answer holds only while the start time matches, so a reused pid is matched afresh.
    // An answer without a bundle id is tried again once the catalog has read again, since a new
    // entry may fit.
    if (auto found = known_.find(pid);
        found != known_.end() && found->second.startTime == startTime &&
        (found->second.application.bundleIdentifier || found->second.reading == reading)) {
        return found->second.application;
    }
    const auto entries = catalog_->entries();
    auto entry = entries->forProcess(*process);
    RunningApplication app;
    app.processIdentifier = pid;
    if (entry) {
        app.bundleIdentifier = entry->id;
        app.localizedName = entry->name;
    }
    // Without an entry, or with a launcher-named id no folder holds (empty name), the name from
    // stat is used.
    if (app.localizedName.empty()) {
        app.localizedName = shortName;
    }
    known_[pid] = Known{startTime, app, reading};
    return app;
}

void DesktopRunningApplications::setWindowClasses(std::int32_t pid,
                                                  std::vector<std::string> classes) {
    // New classes drop the cached answer so that the next lookup matches by them; the same classes
    // keep it.
    std::lock_guard lock(mutex_);
    auto& known = classes_[pid];
    if (known != classes) {
        known = std::move(classes);
        known_.erase(pid);
    }
}

std::optional<DesktopEntries::Entry> DesktopRunningApplications::installed(
    const std::string& id) const {
    const auto entries = catalog_->entries();
    const DesktopEntries::Entry* entry = entries->find(id);
    return entry ? std::optional(*entry) : std::nullopt;
}

std::optional<DesktopEntries::Entry> DesktopRunningApplications::installedAt(
    const std::string& path) const {
    // Entries read from text have an empty path, so an empty path must match none of them.
    if (path.empty()) {
        return std::nullopt;
    }
    const auto entries = catalog_->entries();
    for (const DesktopEntries::Entry& entry : entries->entries()) {
        if (entry.path == path) {
            return entry;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const DesktopEntries> DesktopRunningApplications::installedEntries() const {
    return catalog_->entries();
}

}  // namespace vz
