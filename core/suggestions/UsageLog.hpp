#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/accessibility/MenuLocalization.hpp"
#include "core/base/Date.hpp"
#include "core/suggestions/UsageRecord.hpp"
#include "core/suggestions/UsageSource.hpp"

namespace vz {

// Which menu commands the user runs in which app, how often and how recently. Each run adds one
// to a score that halves every fourteen days; records that decay below a floor are dropped, and
// at most `capacity` records are kept. Only commands that are safe, stable and not the user's own
// content are recorded. A plain value; its holder uses it on the main thread.
struct UsageLog {
    static constexpr double halfLife = 1'209'600;  // 14 days
    // How long search run dates count.
    static constexpr double window = 604'800;  // 7 days
    // How long strip run dates are kept.
    static constexpr double stripWindow = 86'400;  // 1 day
    static constexpr double pruneFloor = 0.05;
    static constexpr std::size_t capacity = 300;
    // The most run dates kept per source.
    static constexpr std::size_t runsKept = 8;

    std::vector<UsageRecord> records;

    UsageLog() = default;
    explicit UsageLog(std::vector<UsageRecord> records) : records(std::move(records)) {}

    bool isEmpty() const { return records.empty(); }
    void clear() { records.clear(); }

    // The lower-case English titles of the menus whose items are never recorded.
    static const MenuLocalization::TextSet& excludedMenus();

    // Whether a run of this scanned item in this app may be recorded.
    static bool isRecordable(const MenuItemInfo& item, const std::string& bundleID);
    // The part of that test that needs only a stored path.
    static bool isRecordablePath(const std::vector<std::string>& path, const std::string& bundleID);

    // Records one run; false (and no change) when the bundle id is empty or the item may not be
    // recorded. The log is pruned at `now` afterwards.
    bool record(const MenuItemInfo& item, const std::string& bundleID, UsageSource source,
                Date now);
    // The record of a command: by identifier when both carry one, else by a path of the same
    // slot (so a toggle's two titles share one record). The path is looked up without quoted
    // text.
    std::optional<UsageRecord> record(const std::string& bundleID,
                                      const std::vector<std::string>& path,
                                      const std::optional<std::string>& identifier) const;
    // The command's decayed score at `now`; 0 without a record.
    double score(const std::string& bundleID, const std::vector<std::string>& path, Date now) const;
    // The command's runs from the cheat sheet within `window` before `now`.
    int searchRuns(const std::string& bundleID, const std::vector<std::string>& path,
                   const std::optional<std::string>& identifier, Date now) const;

    // Drops records decayed below the floor, then, beyond capacity, keeps the highest scores
    // (sorted highest first, ties in their order).
    void prune(Date now);
    // Drops the records whose paths the current rules no longer allow.
    void dropUnrecordable();

    // The stored form: {"records": [...]}.
    nlohmann::ordered_json toJSON() const;
    // None when "records" is missing or any record cannot be read.
    static std::optional<UsageLog> fromJSON(const nlohmann::json& json);

    bool operator==(const UsageLog&) const = default;

  private:
    // The index of the first record of the app that matches the path or identifier.
    std::optional<std::size_t> find(const std::string& bundleID,
                                    const std::vector<std::string>& path,
                                    const std::optional<std::string>& identifier) const;
};

}  // namespace vz
