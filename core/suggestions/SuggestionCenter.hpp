#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/Clock.hpp"
#include "core/base/Defaults.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Published.hpp"
#include "core/configuration/PersistenceQueue.hpp"
#include "core/suggestions/SuggestGate.hpp"
#include "core/suggestions/SuggestState.hpp"
#include "core/suggestions/Suggestion.hpp"
#include "core/suggestions/UsageLog.hpp"
#include "core/suggestions/UsageSource.hpp"
#include "platform/api/ScreenReader.hpp"

namespace vz {

// Stores the log (an empty one removes its key): the write that recorders hand the persistence
// queue under the log's key, with a copy of the log.
void saveUsageLog(const UsageLog& log, Defaults& defaults);

// The one live owner of the suggestion machinery: the usage log every run is recorded into, the
// suggestion state, and the card offered under the strip. It decides nothing about whether to
// suggest; it shows a card it is given, notes it as shown, lets it expire after 12 seconds unless
// the pointer holds it or a screen reader runs, carries out Not Now, and saves every change
// through the persistence queue. A main-thread object; the strip model owns it.
class SuggestionCenter {
  public:
    // How long an untouched card stays, on the monotonic clock.
    static constexpr double expiryDelay = 12;

    // Loads the log and the state and prunes the log at the clock's date (the pruned log is not
    // written back). `loop` and `screenReader` must outlive the centre; `defaults` must outlive
    // the writes scheduled on `persistence`.
    SuggestionCenter(Defaults& defaults, PersistenceQueue& persistence, bool enabled,
                     MainLoop& loop, const Clock& clock, const ScreenReader& screenReader);
    ~SuggestionCenter();
    SuggestionCenter(const SuggestionCenter&) = delete;
    SuggestionCenter& operator=(const SuggestionCenter&) = delete;

    // The card on show; none when no card is offered.
    Published<std::optional<Suggestion>> card;
    // Recorders change it in place and then schedule its save.
    UsageLog log;
    Published<SuggestState> state;
    // Runs are recorded only while set: suggestions or shortcut tips are switched on.
    bool enabled = false;
    Defaults& defaults;
    PersistenceQueue& persistence;
    // Called after the card appeared or went away.
    std::function<void()> onChanged;

    // Notes the card as shown (a tip also as coached), saves the state, shows it and starts its
    // expiry. A card already shown is replaced.
    void show(const Suggestion& suggestion, Date now);
    // Hides the card: cancels its expiry and clears the hold.
    void dismiss();
    // The card's Not Now: an offer is snoozed (see `Suggester::notNow`) and the state saved; a tip
    // changes nothing. Then the card is dismissed.
    void notNow(Date now);
    // Hides the card when the gate no longer allows cards.
    void recheck(const SuggestGate& gate);
    // Empties the log and resets the state except the refused and coached commands; hides the
    // card and saves both.
    void clear();
    // Schedules the save of the state as it is now.
    void saveState();
    // (Re)starts the card's 12 seconds, unless the card is held or a screen reader runs.
    void startExpiry();
    // The pointer rests on the card (true) or left it; leaving starts fresh 12 seconds.
    void setHeld(bool held);

    bool held() const { return held_; }
    // Whether the card's expiry is pending.
    bool expiring() const { return expiry_.isActive(); }

    // Records one run when `enabled`, and schedules the save of the log when that changed it.
    bool record(const MenuItemInfo& item, const std::string& bundleID, UsageSource source,
                Date now);

  private:
    void changed();

    MainLoop& loop_;
    const ScreenReader& screenReader_;
    Timer expiry_;
    bool held_ = false;
};

}  // namespace vz
