/*
 * Keeps a bounded list of usage records per app command. `record` screens a run against window
 * titles, the fixed-command allowlist, menu screening, path shape and excluded menus. It
 * canonicalizes or unquotes the path, then updates the matching record or appends one, and prunes.
 * Lookups match by bundle id and either identifier or path. `prune` drops faded records and keeps
 * the highest-scoring ones up to `capacity`. JSON round-trips the list under "records".
 */
#include "core/suggestions/UsageLog.hpp"

#include <algorithm>

#include "core/accessibility/FixedCommandAllowlist.hpp"
#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/base/Json.hpp"
#include "core/configuration/MenuPreset.hpp"

namespace vz {

namespace {

// Appends `now`, drops the dates `window` or more before it, and keeps the last `runsKept`.
void addRun(std::vector<Date>& runs, Date now, double window) {
    // `now` itself always survives the filter. Example: window 604800, runs at 0 and 200000, now
    // 700000: the run at 0 is 700000 old and is dropped. The list stays oldest first as long as
    // `now` never goes back.
    runs.push_back(now);
    std::erase_if(runs, [&](Date d) { return now - d >= window; });
    if (runs.size() > UsageLog::runsKept) {
        // Trims from the front, keeping the newest `runsKept` dates.
        runs.erase(runs.begin(), runs.end() - static_cast<std::ptrdiff_t>(UsageLog::runsKept));
    }
}

bool matches(const UsageRecord& record, const std::string& bundleID,
             const std::vector<std::string>& path, const std::optional<std::string>& identifier) {
    if (record.bundleID != bundleID) {
        return false;
    }
    // When both sides carry an identifier it alone decides, so equal paths with different
    // identifiers do not match. Otherwise the paths are compared by `sameSlot`.
    if (identifier && record.identifier) {
        return *identifier == *record.identifier;
    }
    return MenuPreset::sameSlot(path, record.path);
}

}  // namespace

const MenuLocalization::TextSet& UsageLog::excludedMenus() {
    // Compared with `MenuLocalization::englishKeyOf` of the path's first title; a path under any
    // of these menus is not recorded.
    static const MenuLocalization::TextSet menus = {
        "window", "history",  "bookmarks", "favorites", "favourites", "tab",
        "tabs",   "services", "profiles",  "profile",   "people",     "accounts"};
    return menus;
}

bool UsageLog::isRecordablePath(const std::vector<std::string>& path, const std::string& bundleID) {
    // The allowlist decides first: a listed command passes, and a path it covers for this app
    // without listing is refused before any general check.
    if (FixedCommandAllowlist::contains(bundleID, path)) {
        return true;
    }
    if (FixedCommandAllowlist::covers(bundleID, path)) {
        return false;
    }
    // Example: ["File", "Export", "PDF"] has three titles and is refused, as is an empty path.
    if (path.empty() || path.size() > 2) {
        return false;
    }
    if (excludedMenus().contains(MenuLocalization::englishKeyOf(path.front()))) {
        return false;
    }
    // One personal-list title anywhere refuses the whole path.
    MenuScreening screening;
    return std::none_of(path.begin(), path.end(), [&](const std::string& title) {
        return screening.isPersonalListTitle(title);
    });
}

bool UsageLog::isRecordable(const MenuItemInfo& item, const std::string& bundleID) {
    if (item.isWindowTitle) {
        return false;
    }
    if (FixedCommandAllowlist::contains(bundleID, item.path)) {
        // An allowlisted command skips the path-shape and excluded-menu checks. It is still
        // refused when it sits in the last section with a section index above 0, fails `isSafe`,
        // carries a user-content identifier, or has quoted text in any title.
        const bool laterLastSection = item.inLastSection && item.section && *item.section > 0;
        const bool quoted =
            std::any_of(item.path.begin(), item.path.end(),
                        [](const std::string& t) { return MenuPicker::hasQuotedText(t); });
        return !laterLastSection && MenuScreening().isSafe(item) &&
               !MenuPicker::isUserContentIdentifier(item) && !quoted;
    }
    if (FixedCommandAllowlist::covers(bundleID, item.path)) {
        return false;
    }
    return MenuScreening().isAllowed(item) && isRecordablePath(item.path, bundleID);
}

bool UsageLog::record(const MenuItemInfo& item, const std::string& bundleID, UsageSource source,
                      Date now) {
    // Refusing an empty bundle id here keeps every stored record tied to an app.
    if (bundleID.empty() || item.isWindowTitle || !isRecordable(item, bundleID)) {
        return false;
    }
    // The allowlist's canonical path is preferred; otherwise the unquoted path is what the record
    // stores and matches against.
    std::vector<std::string> path = FixedCommandAllowlist::canonicalPath(bundleID, item.path)
                                        .value_or(MenuPicker::unquotedPath(item.path));
    const std::optional<std::string> shortcut = item.shortcutText();

    auto existing = std::find_if(records.begin(), records.end(), [&](const UsageRecord& r) {
        return matches(r, bundleID, path, item.identifier);
    });
    if (existing != records.end()) {
        UsageRecord& r = *existing;
        // The score is valued at `now` through `scoreAt` before 1 is added (2.5 becomes 3.5),
        // while `count` is the plain total of runs.
        r.score = r.scoreAt(now) + 1;
        r.count += 1;
        r.lastUsed = now;
        // The path is replaced with the latest form, so a record matched by identifier follows a
        // changed path.
        r.path = std::move(path);
        // The identifier and shortcut are overwritten only when this run has one, so a run without
        // them keeps the stored values.
        if (item.identifier) {
            r.identifier = item.identifier;
        }
        if (shortcut) {
            r.shortcut = shortcut;
        }
        // Strip runs roll over `stripWindow` and search runs over `window`; a run from another
        // source changes only score, count and date.
        if (source == UsageSource::strip) {
            if (!r.stripRuns) {
                r.stripRuns.emplace();
            }
            addRun(*r.stripRuns, now, stripWindow);
        } else if (source == UsageSource::search) {
            addRun(r.searchRuns, now, window);
        }
    } else {
        UsageRecord r;
        r.bundleID = bundleID;
        r.path = std::move(path);
        r.identifier = item.identifier;
        r.shortcut = shortcut;
        r.count = 1;
        r.score = 1.0;
        r.lastUsed = now;
        // A new record starts at score 1 and count 1, with a run list only for its source;
        // `stripRuns` stays absent otherwise.
        if (source == UsageSource::search) {
            r.searchRuns = {now};
        }
        if (source == UsageSource::strip) {
            r.stripRuns = std::vector<Date>{now};
        }
        records.push_back(std::move(r));
    }
    // Pruning after each run keeps the list within `capacity`.
    prune(now);
    return true;
}

std::optional<std::size_t> UsageLog::find(const std::string& bundleID,
                                          const std::vector<std::string>& path,
                                          const std::optional<std::string>& identifier) const {
    // The path is unquoted so callers may pass raw titles; stored paths are already unquoted or
    // canonical.
    const std::vector<std::string> unquoted = MenuPicker::unquotedPath(path);
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (matches(records[i], bundleID, unquoted, identifier)) {
            return i;
        }
    }
    return std::nullopt;
}

std::optional<UsageRecord> UsageLog::record(const std::string& bundleID,
                                            const std::vector<std::string>& path,
                                            const std::optional<std::string>& identifier) const {
    if (auto i = find(bundleID, path, identifier)) {
        return records[*i];
    }
    return std::nullopt;
}

double UsageLog::score(const std::string& bundleID, const std::vector<std::string>& path,
                       Date now) const {
    // No identifier is passed, so a button is scored by path; an unknown command scores 0.
    if (auto i = find(bundleID, path, std::nullopt)) {
        return records[*i].scoreAt(now);
    }
    return 0;
}

int UsageLog::searchRuns(const std::string& bundleID, const std::vector<std::string>& path,
                         const std::optional<std::string>& identifier, Date now) const {
    auto i = find(bundleID, path, identifier);
    if (!i) {
        return 0;
    }
    const auto& runs = records[*i].searchRuns;
    // Same half-open window as the suggester's count: a future date is not counted.
    return static_cast<int>(std::count_if(runs.begin(), runs.end(),
                                          [&](Date d) { return d <= now && now - d < window; }));
}

void UsageLog::prune(Date now) {
    // Faded records go first. Only when still over capacity are the rest ranked by score, highest
    // first.
    std::erase_if(records, [&](const UsageRecord& r) { return r.scoreAt(now) < pruneFloor; });
    if (records.size() <= capacity) {
        return;
    }
    std::vector<std::pair<double, UsageRecord>> scored;
    scored.reserve(records.size());
    for (auto& r : records) {
        // Each score is computed once before sorting, and the records are moved out and back
        // rather than copied.
        scored.emplace_back(r.scoreAt(now), std::move(r));
    }
    // A stable sort keeps list order among equal scores, so the earlier record survives the cut.
    // Example: capacity 2 and scores 3, 1, 1 keep the record scoring 3 and the first record
    // scoring 1.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    scored.resize(capacity);
    records.clear();
    for (auto& [score, r] : scored) {
        records.push_back(std::move(r));
    }
}

void UsageLog::dropUnrecordable() {
    // Removes every record whose stored path no longer passes `isRecordablePath` for its app.
    std::erase_if(records,
                  [](const UsageRecord& r) { return !isRecordablePath(r.path, r.bundleID); });
}

nlohmann::ordered_json UsageLog::toJSON() const {
    auto list = nlohmann::ordered_json::array();
    for (const auto& r : records) {
        list.push_back(r.toJSON());
    }
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    json["records"] = std::move(list);
    return json;
}

std::optional<UsageLog> UsageLog::fromJSON(const nlohmann::json& json) {
    const auto* list = Json::member(json, "records");
    // A missing or non-array "records" member makes the whole value unreadable.
    if (!list || !list->is_array()) {
        return std::nullopt;
    }
    // A log we write never holds more than `capacity` records, each with at most `runsKept` dates
    // per run list. Every record is read, so one bad record still makes the value unreadable,
    // but only the first `capacity` are kept (and the last dates of each list, see UsageRecord).
    UsageLog log;
    log.records.reserve(std::min(list->size(), capacity));
    for (const auto& element : *list) {
        auto r = UsageRecord::fromJSON(element);
        if (!r) {
            return std::nullopt;
        }
        if (log.records.size() < capacity) {
            log.records.push_back(std::move(*r));
        }
    }
    return log;
}

}  // namespace vz
