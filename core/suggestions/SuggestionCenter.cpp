/*
 * Holds the live card and the suggestion state and sends each change to storage. `show` notes the
 * card as shown, saves, publishes it and arms a main-loop timer whose firing calls `dismiss`.
 * `dismiss` cancels that timer and clears the hold; `notNow`, `recheck` and `clear` go through it.
 * Saves are scheduled on the persistence queue under the log or state key with a copy of the
 * value, so the write does not read the live object later.
 */
#include "core/suggestions/SuggestionCenter.hpp"

#include "core/suggestions/ShortcutCoach.hpp"
#include "core/suggestions/Suggester.hpp"
#include "core/suggestions/UsageStore.hpp"

namespace vz {

void saveUsageLog(const UsageLog& log, Defaults& defaults) {
    UsageStore::save(log, defaults);
}

SuggestionCenter::SuggestionCenter(Defaults& defaults, PersistenceQueue& persistence, bool enabled,
                                   MainLoop& loop, const Clock& clock,
                                   const ScreenReader& screenReader)
    : log(UsageStore::loadLog(defaults)),
      state(UsageStore::loadState(defaults)),
      enabled(enabled),
      defaults(defaults),
      persistence(persistence),
      loop_(loop),
      screenReader_(screenReader) {
    // The pruned log stays in memory; it reaches storage only with the next scheduled log save.
    log.prune(clock.now());
}

SuggestionCenter::~SuggestionCenter() {
    // The timer's callback captures `this`, so it must not fire after destruction.
    expiry_.cancel();
}

void SuggestionCenter::show(const Suggestion& suggestion, Date now) {
    // A tip is noted through ShortcutCoach with its key; an offer only adds `now` to the shared
    // shown dates that `capsAllow` counts.
    state.modify([&](SuggestState& s) {
        if (suggestion.isTip()) {
            ShortcutCoach::noteShown(suggestion.key, s, now);
        } else {
            Suggester::noteShown(s, now);
        }
    });
    saveState();
    card.set(suggestion);
    startExpiry();
    changed();
}

void SuggestionCenter::dismiss() {
    expiry_.cancel();
    held_ = false;
    // The hold and timer are cleared even with no card; `onChanged` fires only when a card
    // actually went away.
    if (!card.get()) {
        return;
    }
    card.set(std::nullopt);
    changed();
}

void SuggestionCenter::notNow(Date now) {
    const auto& shown = card.get();
    if (!shown) {
        return;
    }
    // A tip's Not Now snoozes nothing and saves nothing.
    if (!shown->isTip()) {
        const UsageItemKey key = shown->key;
        state.modify([&](SuggestState& s) { Suggester::notNow(key, s, now); });
        saveState();
    }
    dismiss();
}

void SuggestionCenter::recheck(const SuggestGate& gate) {
    if (card.get() && !gate.allows()) {
        dismiss();
    }
}

void SuggestionCenter::clear() {
    state.modify([&](SuggestState& s) { UsageStore::clear(log, s); });
    dismiss();
    // Both values are saved after clearing, the log as a copy taken now.
    persistence.schedule(UsageStore::logKey,
                         [copy = log, &store = defaults] { saveUsageLog(copy, store); });
    saveState();
}

void SuggestionCenter::saveState() {
    persistence.schedule(UsageStore::stateKey, [copy = state.get(), &store = defaults] {
        UsageStore::save(copy, store);
    });
}

void SuggestionCenter::startExpiry() {
    expiry_.cancel();
    // No timer runs while held or while a screen reader runs, so such a card stays until dismissed
    // some other way. The cancel above makes every restart a full 12 seconds.
    if (held_ || screenReader_.isRunning()) {
        return;
    }
    expiry_ = loop_.schedule(expiryDelay, [this] { dismiss(); });
}

void SuggestionCenter::setHeld(bool held) {
    held_ = held;
    if (held) {
        expiry_.cancel();
    } else if (card.get()) {
        startExpiry();
    }
}

bool SuggestionCenter::record(const MenuItemInfo& item, const std::string& bundleID,
                              UsageSource source, Date now) {
    // When recording is off or the log refuses the run, no save is scheduled and false is
    // returned.
    if (!enabled || !log.record(item, bundleID, source, now)) {
        return false;
    }
    persistence.schedule(UsageStore::logKey,
                         [copy = log, &store = defaults] { saveUsageLog(copy, store); });
    return true;
}

void SuggestionCenter::changed() {
    if (onChanged) {
        onChanged();
    }
}

}  // namespace vz
