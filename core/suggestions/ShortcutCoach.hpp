#pragma once

#include <optional>
#include <string>

#include "core/base/Date.hpp"
#include "core/suggestions/SuggestGate.hpp"
#include "core/suggestions/SuggestState.hpp"
#include "core/suggestions/Suggestion.hpp"
#include "core/suggestions/UsageLog.hpp"

namespace vz {

// When to tell the user that a command they keep clicking on the strip has a keyboard shortcut:
// at its fifth strip click within a day, once per command, within the pacing shared with
// suggestions. Everything it remembers lives in the usage log (strip run dates) and the
// suggestion state (shown dates, coached commands).
struct ShortcutCoach {
    ShortcutCoach() = delete;

    // Strip runs within the window that earn a tip.
    static constexpr int threshold = 5;
    static constexpr double window = 86'400;
    static constexpr std::size_t runsKept = UsageLog::runsKept;

    // The record's strip runs not after `now` and less than a day before it.
    static int runs(const UsageRecord& record, Date now);
    // The tip to show now for the command, or none.
    static std::optional<Suggestion> tip(const UsageItemKey& key, const std::string& appName,
                                         const UsageLog& log, const SuggestState& state,
                                         bool enabled, const SuggestGate& gate, Date now);
    // The tip was shown: it counts against the shared caps, and the command gets no other.
    static void noteShown(const UsageItemKey& key, SuggestState& state, Date now);
};

}  // namespace vz
