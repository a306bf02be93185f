/*
 * Decides whether a shortcut tip is due for a strip command and records that one was shown. runs
 * counts recent strip clicks from the usage record, and tip checks the gate, the coached list, the
 * recorded shortcut and the shared caps before building the suggestion. noteShown must follow each
 * shown tip so the caps count it and the command is not coached again.
 */
#include "core/suggestions/ShortcutCoach.hpp"

#include <algorithm>

#include "core/suggestions/Suggester.hpp"

namespace vz {

// Dates after now do not count. With a window of 86400, a run 86400 seconds ago no longer counts,
// while one 86399 seconds ago does.
int ShortcutCoach::runs(const UsageRecord& record, Date now) {
    if (!record.stripRuns) {
        return 0;
    }
    const auto& dates = *record.stripRuns;
    return static_cast<int>(std::count_if(dates.begin(), dates.end(),
                                          [&](Date d) { return d <= now && now - d < window; }));
}

std::optional<Suggestion> ShortcutCoach::tip(const UsageItemKey& key, const std::string& appName,
                                             const UsageLog& log, const SuggestState& state,
                                             bool enabled, const SuggestGate& gate, Date now) {
    if (!enabled || !gate.allows() || key.bundleID.empty() || state.isCoached(key)) {
        return std::nullopt;
    }
    // A command with no recorded, non-empty shortcut has nothing to teach.
    const auto record = log.record(key.bundleID, key.path, std::nullopt);
    if (!record || !record->shortcut || record->shortcut->empty()) {
        return std::nullopt;
    }
    const int count = runs(*record, now);
    if (count < threshold || !Suggester::capsAllow(state.shown, now)) {
        return std::nullopt;
    }
    return Suggestion{key, appName, count, std::nullopt, record->shortcut};
}

// The shown date counts even for a key that cannot be recorded; such a key is only left out of
// coached. A key that is already coached is not added twice.
void ShortcutCoach::noteShown(const UsageItemKey& key, SuggestState& state, Date now) {
    Suggester::noteShown(state, now);
    if (!SuggestState::isRecordable(key) || state.isCoached(key)) {
        return;
    }
    if (!state.coached) {
        state.coached.emplace();
    }
    state.coached->push_back(key);
}

}  // namespace vz
