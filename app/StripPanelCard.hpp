#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/StripPanelState.hpp"
#include "core/base/Clock.hpp"
#include "core/suggestions/SuggestGate.hpp"
#include "core/suggestions/Suggestion.hpp"

namespace vz {

class StripArranger;
class StripModel;

// The suggestion cards under the strip: shows a suggestion after a run (a card, or with the
// user's automatic adding a button added at once with an undo offer), opening the strip for it;
// carries out the card's Return (add, or close a tip) and Escape ("Not Now"); and takes a card
// away when it may no longer stay or its app went from the front. A card that opened the strip
// by itself takes no keys and its announcement names none. Main thread only.
class StripPanelCard {
  public:
    // What the card asks of the strip panel.
    class Host {
      public:
        virtual ~Host() = default;
        // Opens the strip (an explicit opening).
        virtual void show(bool force) = 0;
        // The card took the strip's keys or let go of them.
        virtual void cardKeysChanged() = 0;
        // Says the text to assistive technology, at a priority.
        virtual void announce(const std::string& text, int priority) = 0;
    };

    // The priority of a card's announcement (medium).
    static constexpr int announcementPriority = 50;
    static constexpr const char* tipKeysHint = " Return or Escape closes it.";
    static constexpr const char* cardKeysHint = " Return adds, Escape for not now.";

    // Everything given must outlive the card presenter.
    StripPanelCard(StripModel& model, StripArranger& arranger, const Clock& clock,
                   const StripPanelState& state, Host& host);

    // Whether cards may stay now; none (or unset) once the shell is gone.
    void setGate(std::function<std::optional<SuggestGate>()> gate) { gate_ = std::move(gate); }

    // Shows a suggestion after a run. With `autoAdd` a suggestion that replaces nothing is added
    // at once and offered for undoing; otherwise it shows as a card. Nothing shows when the strip
    // cannot open (a paused app, no display, an app covering it).
    void open(const Suggestion& suggestion, bool autoAdd);
    // Return, keypad Enter and the footer's add button: adds the card's command (a tip closes).
    void accept();
    // Escape on a card: "Not Now".
    void notNow();
    // The pointer poll: a card that may no longer stay goes.
    void recheck();
    // The app in front changed: a card for another app goes.
    void frontmostChanged();

    // A card is on show.
    bool shown() const;
    // The card opened the strip (the user did not): it takes no keys until the user opens it.
    bool opened() const { return opened_; }
    void clearOpened();
    // Whether Return and Escape go to the card now.
    bool takesKeys() const;

  private:
    StripModel& model_;
    StripArranger& arranger_;
    const Clock& clock_;
    const StripPanelState& state_;
    Host& host_;
    std::function<std::optional<SuggestGate>()> gate_;
    bool opened_ = false;
};

}  // namespace vz
