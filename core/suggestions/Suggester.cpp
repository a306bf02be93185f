/*
 * Decides whether a command run from the cheat sheet earns a card, and keeps the pacing and
 * refusal state that decision reads. `suggestion` checks the gate, strip membership, Never,
 * snooze, pause and the rolling caps. It then needs `threshold` search runs in the last week, and
 * on a full strip it asks `leastUsed` for a swap target. `noteShown`, `notNow`, `never` and
 * `added` change only the SuggestState the caller passes in; nothing is stored here.
 */
#include "core/suggestions/Suggester.hpp"

#include <algorithm>

#include "core/accessibility/MenuPicker.hpp"

namespace vz {

namespace {

// Counts dates in the half-open window (now − window, now]; a date after `now` fails the first
// test. Example: window 86400, now 100000, dates 13600 (exactly 86400 old, out), 20000 (in),
// 100500 (future, out) give 1.
int countWithin(const std::vector<Date>& dates, Date now, double window) {
    return static_cast<int>(std::count_if(dates.begin(), dates.end(),
                                          [&](Date d) { return d <= now && now - d < window; }));
}

}  // namespace

bool Suggester::capsAllow(const std::vector<Date>& shown, Date now) {
    // Both tests are strict: any card in the last day blocks, and the third card within the last
    // seven days blocks every later one until the oldest leaves the window.
    return countWithin(shown, now, day) < dayCap && countWithin(shown, now, pause) < weekCap;
}

void Suggester::noteShown(SuggestState& state, Date now) {
    // Dates a week old or more can never count again in `capsAllow`, so dropping them keeps the
    // list bounded without changing any cap result; future dates stay because `now - d` is
    // negative for them.
    std::erase_if(state.shown, [&](Date d) { return now - d >= pause; });
    state.shown.push_back(now);
}

std::optional<Suggestion> Suggester::suggestion(const UsageItemKey& key, const std::string& appName,
                                                const UsageLog& log, const SuggestState& state,
                                                const SuggestGate& gate, bool onStrip,
                                                const std::vector<ArrangeSlot>& shown, bool full,
                                                Date now) {
    // The cheap state checks run before the log lookup. A pause blocks only while `pausedUntil` is
    // later than `now`.
    if (!gate.allows() || onStrip || key.bundleID.empty() || state.isNever(key) ||
        state.isSnoozed(key, now) || (state.pausedUntil && *state.pausedUntil > now) ||
        !capsAllow(state.shown, now)) {
        return std::nullopt;
    }
    // No identifier is passed, so the lookup matches on the app and the path alone.
    const auto record = log.record(key.bundleID, key.path, std::nullopt);
    if (!record) {
        return std::nullopt;
    }
    // Only cheat-sheet runs of the last seven days count. Example: runs 1, 3 and 6 days ago give
    // 3, which meets `threshold`; a fourth run 8 days old adds nothing.
    const int runs = countWithin(record->searchRuns, now, pause);
    if (runs < threshold) {
        return std::nullopt;
    }
    Suggestion offer{key, appName, runs, std::nullopt, std::nullopt};
    // On a full strip an offer without a button to swap out is no offer at all.
    if (full) {
        offer.swap = leastUsed(shown, key.bundleID, log, now);
        if (!offer.swap) {
            return std::nullopt;
        }
    }
    return offer;
}

std::optional<SuggestSwap> Suggester::leastUsed(const std::vector<ArrangeSlot>& slots,
                                                const std::string& bundleID, const UsageLog& log,
                                                Date now) {
    std::optional<SuggestSwap> best;
    double lowest = 0;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const ArrangeSlot& slot = slots[i];
        // Only app pins and set items may be swapped out; slots of other groups are never
        // candidates.
        if (slot.group != ArrangeGroup::appPin && slot.group != ArrangeGroup::set) {
            continue;
        }
        // Skips a slot with no ref or a ref that is not a menu path. It also skips a path that
        // fails `isRecordablePath` once unquoted, because the log can never score such a button.
        const auto* ref = slot.ref ? slot.ref->asPath() : nullptr;
        if (!ref || !UsageLog::isRecordablePath(MenuPicker::unquotedPath(ref->titles), bundleID)) {
            continue;
        }
        const double score = log.score(bundleID, ref->titles, now);
        // `<=` lets the last of equal scores win. Example: slots 1, 4 and 6 scoring 0.5, 0.2 and
        // 0.2 give slot 6. A button with no record scores 0 through `UsageLog::score`.
        if (!best || score <= lowest) {
            lowest = score;
            best = SuggestSwap{static_cast<int>(i), slot.name, slot.buttonID};
        }
    }
    return best;
}

void Suggester::added(SuggestState& state) {
    // Only the streak is reset, so two Not Now answers with an accepted offer between them do not
    // pause suggestions.
    state.notNowStreak = 0;
}

void Suggester::notNow(const UsageItemKey& key, SuggestState& state, Date now) {
    // Keys that `SuggestState::isRecordable` rejects leave the state untouched, streak included.
    if (!SuggestState::isRecordable(key)) {
        return;
    }
    // Expired snoozes and any earlier entry matching this key are removed first, so the map holds
    // no stale entries and one snooze per item.
    std::erase_if(state.snoozed, [&](const auto& entry) {
        return entry.second <= now || SuggestState::matches(entry.first, key);
    });
    state.snoozed.insert_or_assign(key, now + snooze);
    state.notNowStreak += 1;
    // Example: Not Now, Not Now sets a one-week pause and restarts the count; Not Now, Never, Not
    // Now does not pause, because `never` resets the streak.
    if (state.notNowStreak >= 2) {
        state.pausedUntil = now + pause;
        state.notNowStreak = 0;
    }
}

void Suggester::never(const UsageItemKey& key, SuggestState& state) {
    if (!SuggestState::isRecordable(key)) {
        return;
    }
    // Adding a key only once keeps the refusal list free of duplicates.
    if (!state.isNever(key)) {
        state.never.push_back(key);
    }
    state.notNowStreak = 0;
}

}  // namespace vz
