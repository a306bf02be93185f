#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/Date.hpp"
#include "core/suggestions/UsageSource.hpp"

namespace vz {

class Defaults;
class PersistenceQueue;

// The suggestions and the usage log behind them, as the strip model sees them. Main thread only.
class SuggestionCenter {
  public:
    // The defaults key of the usage log.
    static constexpr const char* usageLogKey = "usage.v1.log";

    // Builds the centre over the defaults and persistence queue it saves through, with the
    // suggestions or shortcut tips switched on or off.
    using Factory =
        std::function<std::unique_ptr<SuggestionCenter>(Defaults&, PersistenceQueue&, bool)>;

    virtual ~SuggestionCenter() = default;

    // Suggestions or shortcut tips are on.
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Whether a card is shown, and whether that card is a shortcut tip (else a button suggestion).
    virtual bool hasCard() const = 0;
    virtual bool cardIsShortcutTip() const = 0;
    // Hides the card.
    virtual void dismiss() = 0;
    // Adds one run of the command to the usage log; false (nothing changed) when the bundle id is
    // empty or the command is not one that is recorded.
    virtual bool record(const MenuItemInfo& item, const std::string& bundleID, UsageSource source,
                        Date now) = 0;
    // Schedules a write of the usage log as it is now under `usageLogKey` on the persistence
    // queue.
    virtual void scheduleLogSave() = 0;
};

}  // namespace vz
