/*
 * Keeps one defaults domain in a JSON file: the constructor reads the file into memory once, calls
 * change the in-memory map under a mutex and bump a change counter, and a writer thread serializes
 * the whole map and writes it atomically whenever the written counter trails. synchronize and
 * whenStored wait on that pair of counters, and problems go to a handler guarded by its own mutex.
 * Values that fail to parse are kept as raw JSON text and written back untouched. Other domains
 * are read and written straight through the file store, outside the writer thread.
 */
#include "core/base/FileDefaults.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <vector>

#include "core/base/Json.hpp"

namespace vz {

namespace {

constexpr unsigned kFileMode = 0600;
constexpr unsigned kFolderMode = 0700;

// None when the text is not JSON within the nesting bound or is not an object; otherwise every
// member that converts, and each member that does not is recorded by key as its compact JSON text
// when `unreadable` is given, else dropped.
std::optional<DefaultsValue::Dictionary> parseDomain(
    const std::string& bytes, std::map<std::string, std::string>* unreadable) {
    const auto json = Json::parse(bytes);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    DefaultsValue::Dictionary values;
    for (const auto& [key, item] : json->items()) {
        if (auto value = DefaultsValue::fromJson(item)) {
            values.emplace(key, std::move(*value));
        } else if (unreadable) {
            unreadable->emplace(key, item.dump());
        }
    }
    return values;
}

std::string serialize(const DefaultsValue::Dictionary& values,
                      const std::map<std::string, std::string>& unreadable) {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [key, raw] : unreadable) {
        // Kept as it was read, so it parses again within the same bounds.
        json[key] = Json::parse(raw).value_or(nullptr);
    }
    // Values go in after the kept raw members, so a key in both is written with its value.
    for (const auto& [key, value] : values) {
        json[key] = value.toJson();
    }
    // Tab-indented, keys in sorted order since nlohmann's object is a std::map; text that is not
    // valid UTF-8 is replaced rather than throwing, and the file ends with a newline.
    return json.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

bool FileDefaults::isValidDomainName(const std::string& name) {
    // Keeps a name a single path component under the folder: no "/" passes the loop below, and the
    // leading-dot rule shuts out ".", ".." and hidden names. "a.b-c_1" passes; "../x" and "" do
    // not.
    if (name.empty() || name.size() > 200 || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '.' || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

std::string FileDefaults::folderFor(const std::map<std::string, std::string>& environment,
                                    const std::string& home) {
    auto xdg = environment.find("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME such as "cfg" is ignored like an empty or unset one, giving
    // "<home>/.config/vuviduzo".
    if (xdg != environment.end() && xdg->second.starts_with('/')) {
        return xdg->second + "/vuviduzo";
    }
    return home + "/.config/vuviduzo";
}

Expected<std::shared_ptr<FileDefaults>, Problem> FileDefaults::open(
    std::shared_ptr<FileStore> files, std::string folder, std::string domain) {
    if (!isValidDomainName(domain)) {
        return unexpected(Problem{"“" + domain + "” is not a valid settings domain name."});
    }
    if (auto made = files->makeDirectories(folder, kFolderMode); !made) {
        return unexpected(Problem{"The settings folder cannot be made: " + made.error()});
    }
    // A folder made earlier, or by hand, may be open to others.
    if (auto restricted = files->restrictFolder(folder, kFolderMode); !restricted) {
        std::fprintf(stderr, "vuviduzo: the settings folder stays readable by others: %s\n",
                     restricted.error().c_str());
    }
    // Built with new because the constructor is private, out of make_shared's reach.
    std::shared_ptr<FileDefaults> defaults(
        new FileDefaults(std::move(files), std::move(folder), std::move(domain)));
    return defaults;
}

FileDefaults::FileDefaults(std::shared_ptr<FileStore> files, std::string folder, std::string domain)
    : files_(std::move(files)), folder_(std::move(folder)), domain_(std::move(domain)) {
    // Loaded before the writer thread starts, so load runs alone and needs no lock.
    path_ = pathFor(domain_);
    load();
    writer_ = std::thread([this] { writerLoop(); });
}

FileDefaults::~FileDefaults() {
    // Order matters: pending changes are written first, then the writer is stopped and joined;
    // only then can the counters be forced equal with no write racing them.
    synchronize();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();
    // Every change was written (or nothing is); no caller is left waiting.
    std::unique_lock lock(mutex_);
    writtenCount_ = changeCount_;
    answerWaiters(lock, lastError_);
}

std::string FileDefaults::pathFor(const std::string& name) const {
    return folder_ + "/" + name + ".json";
}

void FileDefaults::load() {
    // A write killed before its rename leaves its temporary file; nothing writes this domain yet.
    files_->removeLeftoverTemporaries(path_);
    auto read = files_->read(path_);
    // A missing file is simply an empty domain, with no problem reported.
    if (!read && read.error().missing()) {
        return;
    }
    std::string why = read ? std::string() : read.error().message;
    if (read) {
        if (auto values = parseDomain(*read, &unreadable_)) {
            values_ = std::move(*values);
            return;
        }
        unreadable_.clear();
        why = "it does not hold settings";
    }
    // Keep the unreadable file for the user; start this domain empty.
    auto aside = setAside();
    if (aside) {
        movedAside_ = *aside;
        std::fprintf(stderr,
                     "vuviduzo: settings file %s could not be read: %s. It was moved to %s; "
                     "settings start empty.\n",
                     path_.c_str(), why.c_str(), aside->c_str());
        openingProblem_ = DefaultsProblem{DefaultsProblem::Kind::setAside, path_, why, *aside};
        return;
    }
    // From here on changes stay in memory only: the writer counts them as written rather than
    // overwrite a file it could not read.
    readOnly_ = true;
    lastError_ = "The settings file " + path_ +
                 " can be neither read nor moved aside; changes are not saved.";
    std::fprintf(stderr, "vuviduzo: %s\n", lastError_->c_str());
    openingProblem_ = DefaultsProblem{DefaultsProblem::Kind::sessionOnly, path_,
                                      "the settings file " + path_ + " can be neither read (" +
                                          why + ") nor moved aside (" + aside.error() + ")",
                                      std::nullopt};
}

Expected<std::string, std::string> FileDefaults::setAside() {
    // A link stays where it is: the regular file it leads to is set aside beside itself (so the
    // next write makes that file again, through the link). A link to anything else (a device, a
    // pipe, a folder) or to nowhere (a loop) is set aside itself; what it leads to is left alone.
    std::string from = path_;
    if (auto target = files_->linkTarget(path_);
        target && *target != path_ && files_->fileSize(*target).has_value()) {
        from = *target;
    }
    // The first free name wins: with "x.json.unreadable-1" taken the file goes to
    // "x.json.unreadable-2"; after 999 taken names it gives up.
    for (int n = 1; n < 1000; ++n) {
        std::string aside = from + ".unreadable-" + std::to_string(n);
        if (files_->exists(aside)) {
            continue;
        }
        if (auto moved = files_->move(from, aside); !moved) {
            return unexpected(moved.error());
        }
        return aside;
    }
    return unexpected("there is no free name to move " + from + " to");
}

std::optional<DefaultsValue> FileDefaults::value(const std::string& key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

void FileDefaults::changed() {
    // Each change only bumps the counter and the writer writes the whole map later, so several
    // quick changes may share one write.
    ++changeCount_;
    wake_.notify_one();
}

void FileDefaults::set(const std::string& key, DefaultsValue value) {
    std::lock_guard lock(mutex_);
    values_.insert_or_assign(key, std::move(value));
    unreadable_.erase(key);
    changed();
}

void FileDefaults::remove(const std::string& key) {
    std::lock_guard lock(mutex_);
    // Counts as a change only if either map held the key, so removing an absent key starts no
    // write.
    bool had = values_.erase(key) + unreadable_.erase(key) > 0;
    if (had) {
        changed();
    }
}

DefaultsValue::Dictionary FileDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return values_;
}

std::optional<DefaultsValue::Dictionary> FileDefaults::persistentDomain(
    const std::string& name) const {
    // The own domain is answered from memory, including changes not yet written; any other name is
    // read from its file on each call, with unreadable values left out.
    if (name == domain_) {
        return dictionaryRepresentation();
    }
    if (!isValidDomainName(name)) {
        return std::nullopt;
    }
    auto read = files_->read(pathFor(name));
    if (!read) {
        return std::nullopt;
    }
    return parseDomain(*read, nullptr);
}

void FileDefaults::removePersistentDomain(const std::string& name) {
    // The own domain is emptied rather than its file deleted: the writer then writes an empty
    // object.
    if (name == domain_) {
        std::lock_guard lock(mutex_);
        values_.clear();
        unreadable_.clear();
        changed();
        return;
    }
    // Invalid names are ignored, and so is any failure to remove the file.
    if (isValidDomainName(name)) {
        (void)files_->remove(pathFor(name));
    }
}

void FileDefaults::setPersistentDomain(const DefaultsValue::Dictionary& values,
                                       const std::string& name) {
    if (name == domain_) {
        std::lock_guard lock(mutex_);
        values_ = values;
        unreadable_.clear();
        changed();
        return;
    }
    // Written on the caller's thread, not through the writer, and a failure raises no problem.
    if (isValidDomainName(name)) {
        (void)files_->writeAtomically(pathFor(name), serialize(values, {}), kFileMode);
    }
}

void FileDefaults::synchronize() {
    std::unique_lock lock(mutex_);
    // Returns once the writer has caught up with every change, whether the write worked or not,
    // since a failed write still advances writtenCount_; in session-only mode it returns at once.
    written_.wait(lock, [this] { return readOnly_ || writtenCount_ >= changeCount_; });
}

std::optional<std::string> FileDefaults::movedAsidePath() const {
    std::lock_guard lock(mutex_);
    return movedAside_;
}

std::optional<std::string> FileDefaults::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

void FileDefaults::whenStored(StoredHandler done) {
    std::unique_lock lock(mutex_);
    if (readOnly_ || writtenCount_ >= changeCount_) {
        // The last write held every change so far: its outcome is theirs.
        const auto error = lastError_;
        lock.unlock();
        done(error);
        return;
    }
    waiters_.push_back(Waiter{changeCount_, std::move(done)});
}

void FileDefaults::observeProblems(std::function<void(const DefaultsProblem&)> handler) {
    // Holding problemMutex_ waits out a report in progress, which is what lets the replaced
    // handler stop once this returns.
    std::lock_guard lock(problemMutex_);
    problemHandler_ = std::move(handler);
    // Set only while the domain was opened.
    if (problemHandler_ && openingProblem_) {
        // The opening problem is never cleared, so each new handler hears it again.
        problemHandler_(*openingProblem_);
    }
}

void FileDefaults::report(const DefaultsProblem& problem) {
    std::lock_guard lock(problemMutex_);
    if (problemHandler_) {
        problemHandler_(problem);
    }
}

void FileDefaults::answerWaiters(std::unique_lock<std::mutex>& lock,
                                 std::optional<std::string> error) {
    std::vector<StoredHandler> due;
    // With waiters marked 3 and 5 and writtenCount_ at 4, only the first is answered; the other
    // stays for a later write.
    std::erase_if(waiters_, [&](Waiter& waiter) {
        if (waiter.mark > writtenCount_) {
            return false;
        }
        due.push_back(std::move(waiter.done));
        return true;
    });
    if (due.empty()) {
        return;
    }
    // Callbacks run without the mutex so they may call back into set or whenStored; they are
    // already removed from waiters_, so none is answered twice.
    lock.unlock();
    for (auto& done : due) {
        done(error);
    }
    lock.lock();
}

void FileDefaults::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || writtenCount_ < changeCount_; });
        // Nothing pending, or session-only: pending changes are counted as written without
        // touching the file, and waiters get lastError_.
        if (writtenCount_ >= changeCount_ || readOnly_) {
            if (stopping_) {
                return;
            }
            writtenCount_ = changeCount_;
            answerWaiters(lock, lastError_);
            written_.notify_all();
            continue;
        }
        // The snapshot is taken under the lock and written without it, so set never waits on the
        // disk. A change made during the write raises changeCount_ past target: serialized at 3, a
        // set during the write makes 4, writtenCount_ becomes 3 and the loop writes again.
        const std::uint64_t target = changeCount_;
        const std::string bytes = serialize(values_, unreadable_);
        lock.unlock();
        auto written = files_->writeAtomically(path_, bytes, kFileMode);
        lock.lock();
        std::optional<DefaultsProblem> problem;
        if (written) {
            lastError_.reset();
        } else {
            // The next change writes the whole domain again. A failure that goes on is said once.
            if (lastError_ != written.error()) {
                std::fprintf(stderr, "vuviduzo: settings not saved: %s\n", written.error().c_str());
            }
            lastError_ = written.error();
            problem = DefaultsProblem{DefaultsProblem::Kind::notSaved, path_, written.error(),
                                      std::nullopt};
        }
        if (problem) {
            // Told before anyone waiting hears of the write.
            lock.unlock();
            report(*problem);
            lock.lock();
        }
        writtenCount_ = target;
        answerWaiters(lock, lastError_);
        written_.notify_all();
    }
}

}  // namespace vz
