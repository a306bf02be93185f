#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/PinScope.hpp"
#include "core/base/Lifetime.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Published.hpp"
#include "core/base/PublishedView.hpp"
#include "core/base/Signal.hpp"
#include "core/search/MenuAsk.hpp"
#include "core/search/PinOutcome.hpp"
#include "core/search/SearchResult.hpp"
#include "core/search/SearchSnapshot.hpp"

namespace vz {

// The model of the search panel: the menus being searched, the query, the ranked results, the
// selection and the line shown after a pin. Every change of the query re-ranks at once; when the
// query reads like a request and typing found nothing good, the language model is asked (after
// a pause in typing, within a time limit) and its suggestions are added below the typed results.
// Pinning goes through a function the panel controller installs.
//
// A main-thread object. An answer of the model that arrives after the query changed, after the
// search ended or after the state is gone changes nothing.
class MenuSearchState {
  public:
    using AddPin = std::function<PinOutcome(const SearchResult&, PinScope)>;
    using IsPinned = std::function<bool(const SearchResult&, PinScope)>;
    using AskAvailable = std::function<bool()>;

    explicit MenuSearchState(MainLoop& loop);
    ~MenuSearchState();
    MenuSearchState(const MenuSearchState&) = delete;
    MenuSearchState& operator=(const MenuSearchState&) = delete;

    // ---- Published state ----------------------------------------------------------------------

    PublishedView<std::optional<SearchSnapshot>> snapshot() { return PublishedView(snapshot_); }
    PublishedView<std::string> query() { return PublishedView(query_); }
    // The typed results, followed by the assist's suggestions once they arrive.
    PublishedView<std::vector<SearchResult>> results() { return PublishedView(results_); }
    // The selected row of `results`.
    PublishedView<std::optional<int>> selection() { return PublishedView(selection_); }
    // The sentence shown after a pin attempt, and whether it is an error.
    PublishedView<std::optional<std::string>> message() { return PublishedView(message_); }
    PublishedView<bool> messageIsError() { return PublishedView(messageIsError_); }
    // The row of the first suggestion; none while there are none.
    PublishedView<std::optional<int>> suggestedStart() { return PublishedView(suggestedStart_); }
    // An ask is waiting or running.
    PublishedView<bool> suggesting() { return PublishedView(suggesting_); }

    // Told after every change of any of the above, and after a pin (so that rows read their
    // pinned marks again).
    Signal<> changed;

    // ---- Functions the panel controller installs ----------------------------------------------

    // Pins a result; answers `noApp` until installed.
    AddPin addPin = [](const SearchResult&, PinScope) { return PinOutcome{PinOutcome::noApp}; };
    // Whether a result is pinned in a scope; false until installed.
    IsPinned isPinned = [](const SearchResult&, PinScope) { return false; };
    // The language model's ask; none: the assist is off.
    MenuAsk::Ask ask;
    // Whether the language model can answer now; false until installed.
    AskAvailable askAvailable = [] { return false; };

    // ---- Operations ---------------------------------------------------------------------------

    // Starts a search over the menus: empty query, no message, the first result selected.
    void begin(SearchSnapshot snapshot);
    // Clears the search when the panel closes; a pending ask ends without suggestions.
    void end();
    // The field's text; a text that differs from the current one re-ranks.
    void setQuery(std::string query);
    // Moves the selection by rows (-1 up, 1 down); stops at either end.
    void move(int step);
    // Selects a row (a click on it); none, or an index of `results`.
    void select(std::optional<int> row);
    // Pins the selected result; nothing without a selection.
    void pinSelection(PinScope scope);
    // Pins one result and shows the outcome as the message.
    void pin(const SearchResult& result, PinScope scope);

    // Whether an ask is pending (waiting out the pause or waiting for the model).
    bool isAsking() const { return askPending_; }

  private:
    template <class T>
    void publish(Published<T>& published, T value) {
        if (published.setIfChanged(std::move(value))) {
            changed.emit();
        }
    }

    void refresh();
    void cancelAsk();
    void scheduleAsk();
    void applyAnswer(std::uint64_t generation, const std::string& askedQuery,
                     const std::vector<MenuItemInfo>& items, const MenuAsk::Titles& answer);

    // Wraps a continuation so that it does nothing once the state is gone.
    template <class Fn>
    auto guarded(Fn fn) {
        return lifetime_.guard(std::move(fn));
    }

    // The titles offered to the model for the current snapshot, worked out on first use.
    const MenuAsk::Titles& askTitles();

    MainLoop& loop_;
    Lifetime lifetime_;
    std::optional<MenuAsk::Titles> askTitles_;

    Published<std::optional<SearchSnapshot>> snapshot_;
    Published<std::string> query_;
    Published<std::vector<SearchResult>> results_;
    Published<std::optional<int>> selection_;
    Published<std::optional<std::string>> message_;
    Published<bool> messageIsError_{false};
    Published<std::optional<int>> suggestedStart_;
    Published<bool> suggesting_{false};

    // The pending ask: the pause before it, then the wait for the answer. Each refresh starts a
    // new generation; an answer of an older one is dropped.
    bool askPending_ = false;
    std::uint64_t askGeneration_ = 0;
    Timer askPause_;
    MenuAsk::Wait askWait_;
};

}  // namespace vz
