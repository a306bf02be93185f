#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>
#include "core/base/Expected.hpp"

#include "core/base/Defaults.hpp"
#include "core/base/Problem.hpp"
#include "platform/api/FileStore.hpp"

namespace vz {

// A defaults domain kept in one JSON file, "<folder>/<domain>.json", readable by its owner only.
// Changes are held in memory at once and written behind by a writer thread, each write atomic, so
// that the file always holds a whole earlier or later state. A file that cannot be read as a
// domain is moved aside (never overwritten) and its keys read as absent; a single value that
// cannot be read is kept in the file as it is until its key is set again. A symbolic link in the
// file's place stays: writes go through it, and an unreadable file it leads to is set aside
// beside itself. What goes wrong is handed to the problem handler.
class FileDefaults final : public Defaults {
  public:
    static Expected<std::shared_ptr<FileDefaults>, Problem> open(
        std::shared_ptr<FileStore> files, std::string folder, std::string domain = standardDomain);

    // "$XDG_CONFIG_HOME/vuviduzo", or "<home>/.config/vuviduzo" when that is not set or relative.
    static std::string folderFor(const std::map<std::string, std::string>& environment,
                                 const std::string& home);
    // Whether a name can be a domain (and so a file name): letters, digits, ".", "_" and "-",
    // not starting with ".".
    static bool isValidDomainName(const std::string& name);

    ~FileDefaults() override;

    const std::string& domainName() const override { return domain_; }
    std::optional<DefaultsValue> value(const std::string& key) const override;
    void set(const std::string& key, DefaultsValue value) override;
    void remove(const std::string& key) override;
    DefaultsValue::Dictionary dictionaryRepresentation() const override;
    std::optional<DefaultsValue::Dictionary> persistentDomain(
        const std::string& name) const override;
    void removePersistentDomain(const std::string& name) override;
    void setPersistentDomain(const DefaultsValue::Dictionary& values,
                             const std::string& name) override;
    void synchronize() override;
    void whenStored(std::function<void(std::optional<std::string>)> done) override;
    void observeProblems(std::function<void(const DefaultsProblem&)> handler) override;

    const std::string& path() const { return path_; }
    // Where an unreadable file was moved when the domain was opened.
    std::optional<std::string> movedAsidePath() const;
    // The last write error, if the last write failed.
    std::optional<std::string> lastError() const;

  private:
    FileDefaults(std::shared_ptr<FileStore> files, std::string folder, std::string domain);
    using StoredHandler = std::function<void(std::optional<std::string>)>;
    // A caller waiting for the write of the changes up to its mark.
    struct Waiter {
        std::uint64_t mark;
        StoredHandler done;
    };

    void load();
    // Sets an unreadable file aside; where it went, or why it could not be.
    Expected<std::string, std::string> setAside();
    void changed();  // with mutex_ held
    void writerLoop();
    // Answers the waiters whose changes the writes up to `writtenCount_` held (with mutex_ held;
    // unlocks it while they run).
    void answerWaiters(std::unique_lock<std::mutex>& lock, std::optional<std::string> error);
    void report(const DefaultsProblem& problem);
    std::string pathFor(const std::string& name) const;

    std::shared_ptr<FileStore> files_;
    std::string folder_;
    std::string domain_;
    std::string path_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    DefaultsValue::Dictionary values_;
    std::map<std::string, std::string> unreadable_;  // key -> the stored JSON text, kept as is
    std::uint64_t changeCount_ = 0;
    std::uint64_t writtenCount_ = 0;
    bool readOnly_ = false;  // the file could be neither read nor moved aside
    bool stopping_ = false;
    std::optional<std::string> movedAside_;
    std::optional<std::string> lastError_;
    std::vector<Waiter> waiters_;
    // What opening met, told to the problem handler when one is set.
    std::optional<DefaultsProblem> openingProblem_;

    // Apart from mutex_, so that a handler may read values while it runs.
    std::mutex problemMutex_;
    std::function<void(const DefaultsProblem&)> problemHandler_;
    std::thread writer_;
};

}  // namespace vz
