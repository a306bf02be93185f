#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/base/Date.hpp"
#include "core/editing/ArrangeSlot.hpp"
#include "core/suggestions/SuggestGate.hpp"
#include "core/suggestions/SuggestState.hpp"
#include "core/suggestions/Suggestion.hpp"
#include "core/suggestions/UsageLog.hpp"

namespace vz {

// Whether to offer a command that was run often from the cheat sheet for the app's strip, and the
// pacing shared by every card: at most one a day and fewer than three a week, in windows that roll
// back from now (never calendar days). Pure functions; the state they change is handed to them.
struct Suggester {
    Suggester() = delete;

    // Search runs needed within seven days.
    static constexpr int threshold = 3;
    // Cards within the last day and the last seven days.
    static constexpr int dayCap = 1;
    static constexpr int weekCap = 3;
    static constexpr double day = 86'400;
    // How long Not Now snoozes an item.
    static constexpr double snooze = 1'209'600;
    // The pause after two Not Now answers in a row; also the week of the caps, the run count and
    // the shown dates kept.
    static constexpr double pause = 604'800;
    // Shown by the settings page.
    static constexpr const char* privacyLine =
        "Vuviduzo counts which commands you run from Vuviduzo, on this computer only. No text, "
        "titles "
        "or file names.";

    // Nothing shown within the last day and fewer than `weekCap` within the last week. Dates
    // after `now` count in neither window.
    static bool capsAllow(const std::vector<Date>& shown, Date now);
    // Forgets shown dates a week old or more and adds `now`.
    static void noteShown(SuggestState& state, Date now);

    // The offer for a command just run from the cheat sheet, or none. `onStrip`: the command is
    // already on the app's strip; `shown`: the live strip's slots; `full`: the strip has no room,
    // so the offer must swap out the least-used button (and there is none without one).
    static std::optional<Suggestion> suggestion(const UsageItemKey& key, const std::string& appName,
                                                const UsageLog& log, const SuggestState& state,
                                                const SuggestGate& gate, bool onStrip,
                                                const std::vector<ArrangeSlot>& shown, bool full,
                                                Date now);
    // The app pin or set item with a recordable menu path whose command has the lowest score
    // (the last of equal lowest ones); none without a candidate.
    static std::optional<SuggestSwap> leastUsed(const std::vector<ArrangeSlot>& slots,
                                                const std::string& bundleID, const UsageLog& log,
                                                Date now);

    // The user accepted a suggestion: the Not Now run ends.
    static void added(SuggestState& state);
    // Not Now: the item is snoozed for two weeks; two in a row pause suggestions for a week.
    static void notNow(const UsageItemKey& key, SuggestState& state, Date now);
    // Never for This: the item is refused for good.
    static void never(const UsageItemKey& key, SuggestState& state);
};

}  // namespace vz
