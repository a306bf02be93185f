/*
 * Implements the search panel's model. begin loads a snapshot and ranks an empty query, each
 * changed query re-ranks through refresh, and refresh cancels any pending ask before scheduling a
 * new one. An ask waits out MenuAsk::debounce on the main loop, then runs the installed ask
 * function under MenuAsk::timeout. Its answer reaches applyAnswer, which drops it unless the
 * generation, the pending flag and the query still match. Every change goes through publish, which
 * emits changed only when a value really differs.
 */
#include "core/search/MenuSearchState.hpp"

#include "core/search/MenuSearch.hpp"

namespace vz {

MenuSearchState::MenuSearchState(MainLoop& loop) : loop_(loop) {}

// Cancels the pause timer and the wait so that neither step runs against a state being destroyed.
MenuSearchState::~MenuSearchState() {
    askPause_.cancel();
    askWait_.cancel();
}

void MenuSearchState::begin(SearchSnapshot snapshot) {
    // The cached ask titles belong to the previous snapshot, so they are cleared before the new
    // snapshot is published.
    askTitles_.reset();
    publish(snapshot_, std::optional<SearchSnapshot>(std::move(snapshot)));
    // setQuery returns early when the query is already empty, so refresh is called below to rank
    // the new snapshot; when the old query was not empty, ranking runs twice.
    setQuery(std::string());
    publish(message_, std::optional<std::string>());
    refresh();
}

void MenuSearchState::end() {
    // Bumping the generation drops any answer still on its way, and clearing the cache makes the
    // next begin work out titles for its own snapshot.
    cancelAsk();
    askTitles_.reset();
    publish(snapshot_, std::optional<SearchSnapshot>());
    publish(query_, std::string());
    publish(results_, std::vector<SearchResult>());
    publish(selection_, std::optional<int>());
    publish(message_, std::optional<std::string>());
}

void MenuSearchState::setQuery(std::string query) {
    // Equal text returns without re-ranking, so the selection and any pending ask survive an edit
    // that changes nothing.
    if (query == query_.get()) {
        return;
    }
    publish(query_, std::move(query));
    refresh();
}

void MenuSearchState::move(int step) {
    // With no results, moveSelection answers none, which clears the selection.
    publish(selection_,
            MenuSearch::moveSelection(selection_.get(), step, static_cast<int>(results_->size())));
}

void MenuSearchState::select(std::optional<int> row) {
    // An out-of-range row is ignored rather than clamped; none is always accepted and clears the
    // selection.
    if (row && (*row < 0 || *row >= static_cast<int>(results_->size()))) {
        return;
    }
    publish(selection_, row);
}

void MenuSearchState::pinSelection(PinScope scope) {
    const auto& row = selection_.get();
    if (!row || *row < 0 || *row >= static_cast<int>(results_->size())) {
        return;
    }
    // A copy: pinning may change what the state holds.
    const SearchResult result = results_.get()[static_cast<std::size_t>(*row)];
    pin(result, scope);
}

void MenuSearchState::pin(const SearchResult& result, PinScope scope) {
    // Without a snapshot there is no app name for the message, so nothing is pinned.
    if (!snapshot_.get()) {
        return;
    }
    const PinOutcome outcome = addPin(result, scope);
    const std::string appName = snapshot_.get()->appName;
    publish(message_,
            std::optional<std::string>(outcome.message(result.item.title, scope, appName)));
    publish(messageIsError_, outcome.isError());
    // The rows read their pinned marks again.
    changed.emit();
}

void MenuSearchState::refresh() {
    // Cancelling first bumps the generation, so an answer for the previous query is dropped even
    // if the new query has the same text.
    cancelAsk();
    // A static empty list gives the reference something to bind to when no snapshot is loaded.
    static const std::vector<MenuItemInfo> none;
    const auto& items = snapshot_.get() ? snapshot_.get()->items : none;
    // A snapshot holds search candidates only, so they are ranked without screening them again.
    auto ranked = MenuSearch::ranked(items, query_.get(), MenuSearch::limit);
    const bool any = !ranked.empty();
    publish(results_, std::move(ranked));
    // The first row is selected whenever there is one: 3 results select row 0, and no results
    // select none.
    publish(selection_, any ? std::optional<int>(0) : std::nullopt);
    scheduleAsk();
}

void MenuSearchState::cancelAsk() {
    askPause_.cancel();
    askWait_ = MenuAsk::Wait();
    ++askGeneration_;
    askPending_ = false;
    publish(suggesting_, false);
    publish(suggestedStart_, std::optional<int>());
}

const MenuAsk::Titles& MenuSearchState::askTitles() {
    // Worked out once per snapshot under MenuAsk::titleBudget. It dereferences the snapshot, so it
    // is called only after scheduleAsk has checked that one exists.
    if (!askTitles_) {
        askTitles_ = MenuAsk::titles(snapshot_.get()->items, MenuAsk::titleBudget);
    }
    return *askTitles_;
}

void MenuSearchState::scheduleAsk() {
    if (!ask || !snapshot_.get()) {
        return;
    }
    if (!MenuAsk::shouldAsk(query_.get(), results_.get(), askAvailable())) {
        return;
    }
    // An empty title list gives the model nothing to choose from, so no ask is made and suggesting
    // stays false.
    if (askTitles().empty()) {
        return;
    }
    publish(suggesting_, true);
    askPending_ = true;
    // The delayed step and the answer keep this number so they can tell whether a later refresh or
    // end superseded them.
    const std::uint64_t generation = askGeneration_;
    // The query, titles, items and ask function are captured as copies, so the answer is matched
    // against the snapshot as it stood when asked, even if a later begin replaces it.
    askPause_ = loop_.schedule(
        MenuAsk::debounce, guarded([this, generation, query = query_.get(), titles = askTitles(),
                                    items = snapshot_.get()->items, work = ask] {
            // A step that fires after a later refresh or end does nothing.
            if (generation != askGeneration_) {
                return;
            }
            askWait_ = MenuAsk::answer(
                loop_, MenuAsk::timeout,
                [work, query, titles](std::stop_token stop, MenuAsk::Deliver deliver) {
                    work(query, titles, std::move(stop), std::move(deliver));
                },
                guarded([this, generation, query, items](MenuAsk::Titles answer) {
                    applyAnswer(generation, query, items, answer);
                }));
        }));
}

void MenuSearchState::applyAnswer(std::uint64_t generation, const std::string& askedQuery,
                                  const std::vector<MenuItemInfo>& items,
                                  const MenuAsk::Titles& answer) {
    // Any one of three conditions drops the answer without touching the results: a newer
    // generation, an ask already answered or cancelled, or a query that differs from the one
    // asked.
    if (generation != askGeneration_ || !askPending_ || query_.get() != askedQuery) {
        return;
    }
    askPending_ = false;
    publish(suggesting_, false);
    auto extra = MenuAsk::suggestions(answer, items, results_.get());
    if (extra.empty()) {
        return;
    }
    // The first suggestion's row is the count of typed results. With 4 typed results and 2
    // suggestions, suggestedStart is 4 and rows 4 and 5 are suggestions.
    const int start = static_cast<int>(results_->size());
    auto combined = results_.get();
    combined.insert(combined.end(), std::make_move_iterator(extra.begin()),
                    std::make_move_iterator(extra.end()));
    publish(suggestedStart_, std::optional<int>(start));
    publish(results_, std::move(combined));
    // An existing selection is kept. Only when there is none, for instance because nothing was
    // typed-ranked, does the first suggestion become selected.
    if (!selection_.get()) {
        publish(selection_, std::optional<int>(start));
    }
}

}  // namespace vz
