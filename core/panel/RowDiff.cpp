/*
 * Works out how a new row of strip buttons differs from the old one. Each button's id is paired
 * with a key normalised by Text::nfc, and every comparison uses the key while the result lists
 * carry the raw id. Keys found in both rows are filtered into two kept lists, in row order. A
 * longest common subsequence over those lists picks the keys that stay in place, and every other
 * shared key is reported as moved. Updated buttons are found by comparing each new button with the
 * first old button of the same key; inserted and removed are the keys found in only one row.
 */
#include "core/panel/RowDiff.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "core/base/Text.hpp"

namespace vz {

namespace {

// Holds the raw id, which goes into the results, next to the key that every lookup and comparison
// uses.
struct Entry {
    std::string id;   // as the button gives it
    std::string key;  // its normal form C, for comparing
};

// Produces one entry per button, in row order, so oldIds[i] and newIds[i] line up with oldRow[i]
// and newRow[i] further down.
std::vector<Entry> entries(const std::vector<StripButton>& row) {
    std::vector<Entry> out;
    out.reserve(row.size());
    for (const auto& button : row) {
        std::string id = button.id();
        std::string key = Text::nfc(id);
        out.push_back({std::move(id), std::move(key)});
    }
    return out;
}

// Duplicate keys collapse here, so membership tests cannot tell how many buttons share a key.
std::unordered_set<std::string> keySet(const std::vector<Entry>& list) {
    std::unordered_set<std::string> out;
    for (const auto& entry : list) {
        out.insert(entry.key);
    }
    return out;
}

// The keys on one longest common subsequence.
std::unordered_set<std::string> stableKeys(const std::vector<const Entry*>& keptOld,
                                           const std::vector<const Entry*>& keptNew) {
    std::unordered_set<std::string> stable;
    const std::size_t k = keptOld.size();
    const std::size_t m = keptNew.size();
    if (k == 0 || m == 0) {
        return stable;
    }
    // table[i][j] is the longest common subsequence length of keptOld[i..] and keptNew[j..]; the
    // extra zero row and column stand for the empty suffixes.
    std::vector<std::vector<std::size_t>> table(k + 1, std::vector<std::size_t>(m + 1, 0));
    // Counting down with i-- > 0 visits k-1 to 0 without the unsigned index wrapping below zero.
    for (std::size_t i = k; i-- > 0;) {
        for (std::size_t j = m; j-- > 0;) {
            table[i][j] = keptOld[i]->key == keptNew[j]->key
                              ? table[i + 1][j + 1] + 1
                              : std::max(table[i + 1][j], table[i][j + 1]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks the table forward, taking a match when the keys are equal and otherwise skipping the
    // side that keeps the longer remainder. Example: old A B C, new C A B. At (A, C) the old skip
    // keeps 1 and the new skip keeps 2, so the new side skips C; then A and B match. Only C is
    // reported as moved.
    while (i < k && j < m) {
        if (keptOld[i]->key == keptNew[j]->key) {
            stable.insert(keptOld[i]->key);
            ++i;
            ++j;
        } else if (table[i + 1][j] >= table[i][j + 1]) {
            ++i;
        } else {
            ++j;
        }
    }
    return stable;
}

}  // namespace

RowDiff RowDiff::diff(const std::vector<StripButton>& oldRow,
                      const std::vector<StripButton>& newRow) {
    const auto oldIds = entries(oldRow);
    const auto newIds = entries(newRow);
    const auto oldSet = keySet(oldIds);
    const auto newSet = keySet(newIds);

    std::vector<const Entry*> keptOld;
    for (const auto& entry : oldIds) {
        if (newSet.contains(entry.key)) {
            keptOld.push_back(&entry);
        }
    }
    std::vector<const Entry*> keptNew;
    for (const auto& entry : newIds) {
        if (oldSet.contains(entry.key)) {
            keptNew.push_back(&entry);
        }
    }
    const auto stable = stableKeys(keptOld, keptNew);

    RowDiff out;
    // Stability is tracked by key, so if one copy of a duplicated key is stable, no copy of that
    // key is reported as moved.
    for (const Entry* entry : keptNew) {
        if (!stable.contains(entry->key)) {
            out.moved.push_back(entry->id);
        }
    }

    // Contents are compared with the first old button of each id.
    std::unordered_map<std::string, const StripButton*> firstOld;
    // try_emplace keeps the first button per key, so later old duplicates are never compared.
    for (std::size_t i = 0; i < oldRow.size(); ++i) {
        firstOld.try_emplace(oldIds[i].key, &oldRow[i]);
    }
    for (std::size_t i = 0; i < newRow.size(); ++i) {
        if (auto found = firstOld.find(newIds[i].key); found != firstOld.end()) {
            if (!(newRow[i] == *found->second)) {
                out.updated.push_back(newIds[i].id);
            }
        }
    }

    // Each occurrence is listed, so a duplicated new key appears once per button.
    for (const auto& entry : newIds) {
        if (!oldSet.contains(entry.key)) {
            out.inserted.push_back(entry.id);
        }
    }
    for (const auto& entry : oldIds) {
        if (!newSet.contains(entry.key)) {
            out.removed.push_back(entry.id);
        }
    }
    return out;
}

}  // namespace vz
