/*
 * Tells broken access apart from scan outcomes in two ways. record keeps failing pids across calls
 * and reports the broken state only once. verdict judges one batch of counts and keeps no state.
 */
#include "core/accessibility/AccessHealth.hpp"

#include <algorithm>

namespace vz {

bool AccessHealth::record(std::optional<std::int32_t> pid, bool trusted, std::optional<int> items) {
    if (trusted && !pid) {
        return false;
    }
    // With threshold 3, the third distinct failing pid returns true. A repeated pid or a fourth
    // one returns false, because notified stays set until a success or untrusted call clears it.
    if (trusted && (!items || *items < 1)) {
        failedApps.insert(*pid);
        if (!isBroken() || notified) {
            return false;
        }
        notified = true;
        return true;
    }
    failedApps.clear();
    notified = false;
    return false;
}

AccessHealth::Verdict AccessHealth::verdict(bool trusted,
                                            const std::vector<std::optional<int>>& items) {
    if (!trusted) {
        return Verdict::notAllowed;
    }
    if (items.empty()) {
        return Verdict::ok;
    }
    // No threshold here: a non-empty batch with no count of at least 1 is broken, even if it holds
    // a single scan.
    bool anyRead = std::any_of(items.begin(), items.end(), [](const std::optional<int>& count) {
        return count && *count >= 1;
    });
    return anyRead ? Verdict::ok : Verdict::broken;
}

}  // namespace vz
