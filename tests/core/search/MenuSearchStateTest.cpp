/*
 * Checks MenuSearchState, which runs one search session over a SearchSnapshot. begin() loads the
 * items and ranks every query, setQuery() re-ranks and resets the selection, and end() clears
 * everything. When a wordy query finds nothing good, the state waits for a pause in typing on its
 * loop, asks the model with the snapshot's titles, and appends the matching answer titles after
 * the typed results. FakeModel fills the ask and askAvailable hooks and only records requests, so
 * each test decides when, and whether, an answer is delivered. Pinning goes through the addPin
 * hook and ends in a message.
 */
#include "core/search/MenuSearchState.hpp"

#include <gtest/gtest.h>

#include "core/base/ManualLoop.hpp"
#include "core/search/MenuSearch.hpp"
#include "tests/core/search/SearchItems.hpp"

namespace vz {
namespace {

using test::searchItem;
using test::titles;

// Six candidates in menu order. bundleID can be overridden to build a snapshot for an app without
// one.
SearchSnapshot snapshot(std::optional<std::string> bundleID = "com.example.notes") {
    return SearchSnapshot(
        MenuTarget{42, "Notes", std::move(bundleID)},
        {searchItem({"Edit", "Copy"}), searchItem({"Edit", "Paste"}),
         searchItem({"View", "Zoom In"}), searchItem({"View", "Zoom Out"}),
         searchItem({"Format", "Font", "Bigger"}), searchItem({"View", "Show Word Count"})});
}

// A language model that answers only when the test says so.
struct FakeModel {
    // One recorded ask: the query and titles it was sent with, the stop token the state can
    // trigger, and the deliver callback a test calls to answer.
    struct Request {
        std::string query;
        MenuAsk::Titles titles;
        std::stop_token stop;
        MenuAsk::Deliver deliver;
    };
    std::vector<Request> requests;
    bool available = true;

    // Both hooks capture this FakeModel, so it has to outlive every ask a state makes through
    // them.
    void install(MenuSearchState& state) {
        state.ask = [this](const std::string& query, const MenuAsk::Titles& titles,
                           std::stop_token stop, MenuAsk::Deliver deliver) {
            requests.push_back(Request{query, titles, std::move(stop), std::move(deliver)});
        };
        state.askAvailable = [this] { return available; };
    }
};

// Matches nothing in the snapshot's titles.
constexpr const char* request = "make the words larger";

class MenuSearchStateTest : public ::testing::Test {
  protected:
    ManualLoop loop;
    // The state puts its pause timers, time limits and answers on this loop, so none of them run
    // until the test advances or runs the loop.
    MenuSearchState state{loop};
    FakeModel model;

    void SetUp() override { model.install(state); }

    // Lets the pause before an ask run out.
    void pause() { loop.advance(MenuAsk::debounce); }
};

TEST_F(MenuSearchStateTest, BeginRanksEveryQueryAndEndClears) {
    state.begin(snapshot());
    // With an empty query every candidate shows in menu order, and the first row is selected.
    EXPECT_EQ(titles(state.results().get()),
              (std::vector<std::string>{"Copy", "Paste", "Zoom In", "Zoom Out", "Bigger",
                                        "Show Word Count"}));
    EXPECT_EQ(state.selection().get(), 0);

    state.setQuery("zo");
    EXPECT_EQ(titles(state.results().get()), (std::vector<std::string>{"Zoom In", "Zoom Out"}));
    state.move(1);
    state.move(1);
    // From row 0 of two rows, two moves down stop at row 1.
    EXPECT_EQ(state.selection().get(), 1) << "the selection stops at the last row";
    state.setQuery("zoom o");
    EXPECT_EQ(titles(state.results().get()), (std::vector<std::string>{"Zoom Out"}));
    EXPECT_EQ(state.selection().get(), 0) << "a new query selects the first row";

    state.setQuery("qqq");
    EXPECT_TRUE(state.results()->empty());
    // No results means no selection, and moving cannot create one.
    EXPECT_EQ(state.selection().get(), std::nullopt);
    state.move(-1);
    EXPECT_EQ(state.selection().get(), std::nullopt);

    // A new opening starts afresh.
    state.begin(snapshot());
    // A second begin() drops the "qqq" left from before and shows all six items again.
    EXPECT_EQ(state.query().get(), "");
    EXPECT_EQ(state.results()->size(), 6u);

    state.end();
    EXPECT_EQ(state.snapshot().get(), std::nullopt);
    EXPECT_EQ(state.query().get(), "");
    EXPECT_TRUE(state.results()->empty());
    EXPECT_EQ(state.selection().get(), std::nullopt);
}

TEST_F(MenuSearchStateTest, AsksOnlyAfterAPauseForAWordyQueryThatFoundNothingGood) {
    state.begin(snapshot());
    // None of these asks. "zoom" and "show word count" find good typed results, and "larger words"
    // has only two words.
    for (const char* query : {"zoom", "larger words", "show word count"}) {
        state.setQuery(query);
        EXPECT_FALSE(state.suggesting().get()) << query;
    }
    pause();
    EXPECT_TRUE(model.requests.empty());

    // Three words and nothing good typed: the model is asked once the typing pauses.
    state.setQuery("make the words");
    // suggesting() is true as soon as the query qualifies, before the pause has run out and before
    // any request exists.
    EXPECT_TRUE(state.suggesting().get());
    loop.advance(0.3);
    state.setQuery(request);  // typing on cancels the pending ask and starts a new pause
    EXPECT_TRUE(state.suggesting().get());
    loop.advance(0.3);
    EXPECT_TRUE(model.requests.empty());
    // The request goes out 0.4 s after the last setQuery and not at 0.3 s, so each change restarts
    // the pause. The titles sent are all six snapshot titles in menu order.
    loop.advance(0.1);
    ASSERT_EQ(model.requests.size(), 1u);
    EXPECT_EQ(model.requests[0].query, request);
    EXPECT_EQ(model.requests[0].titles, (MenuAsk::Titles{"Copy", "Paste", "Zoom In", "Zoom Out",
                                                         "Bigger", "Show Word Count"}));

    // Setting the same text again changes nothing, the pending ask included.
    state.setQuery(request);
    // isAsking() stays true and the first request's stop token is untouched.
    EXPECT_TRUE(state.isAsking());
    EXPECT_FALSE(model.requests[0].stop.stop_requested());

    // No model now: nothing is asked.
    model.available = false;
    state.setQuery(std::string(request) + " please");
    EXPECT_FALSE(state.suggesting().get());
    // A different query refreshes the results, and that refresh stops the running ask even though
    // no new one starts.
    EXPECT_TRUE(model.requests[0].stop.stop_requested()) << "the refresh stopped the old ask";
}

TEST_F(MenuSearchStateTest, SuggestionsFollowTheTypedResultsAndTheFirstIsSelectedWhenAlone) {
    state.begin(snapshot());
    state.setQuery(request);
    pause();
    ASSERT_EQ(model.requests.size(), 1u);
    // Invented matches no item and is dropped. With no typed results, the suggestions start at row
    // 0, row 0 is selected, and a nested item keeps its full breadcrumb.
    model.requests[0].deliver({"Bigger", "Invented", "Zoom In"});
    loop.runPending();
    EXPECT_FALSE(state.suggesting().get());
    EXPECT_EQ(titles(state.results().get()), (std::vector<std::string>{"Bigger", "Zoom In"}));
    EXPECT_EQ(state.suggestedStart().get(), 0);
    EXPECT_EQ(state.selection().get(), 0);
    EXPECT_EQ(state.results().get()[0].breadcrumb, "Format \u203A Font");

    // With typed results the selection stays on the first of them, and a suggestion already
    // shown is not added twice.
    state.setQuery("sw wd ct");  // a weak match of "Show Word Count"
    ASSERT_EQ(titles(state.results().get()), (std::vector<std::string>{"Show Word Count"}));
    // A weak typed match does not stop an ask, because its score is below MenuAsk::goodScore. The
    // refresh has already dropped the earlier suggestions.
    ASSERT_LT(state.results().get()[0].score, MenuAsk::goodScore);
    EXPECT_EQ(state.suggestedStart().get(), std::nullopt) << "a refresh drops the suggestions";
    pause();
    ASSERT_EQ(model.requests.size(), 2u);
    model.requests[1].deliver({"Show Word Count", "Copy"});
    loop.runPending();
    EXPECT_EQ(titles(state.results().get()), (std::vector<std::string>{"Show Word Count", "Copy"}));
    // Show Word Count is already shown, so only Copy is appended. suggestedStart is 1, just after
    // the one typed result, and the selection stays on row 0.
    EXPECT_EQ(state.suggestedStart().get(), 1);
    EXPECT_EQ(state.selection().get(), 0);

    // An answer of titles already shown adds nothing.
    state.setQuery("sw  wd ct");
    pause();
    ASSERT_EQ(model.requests.size(), 3u);
    model.requests[2].deliver({"Show Word Count"});
    loop.runPending();
    EXPECT_EQ(state.suggestedStart().get(), std::nullopt);
    EXPECT_FALSE(state.suggesting().get());
}

TEST_F(MenuSearchStateTest, AStaleAnswerIsDropped) {
    state.begin(snapshot());
    state.setQuery(request);
    pause();
    ASSERT_EQ(model.requests.size(), 1u);

    state.setQuery("zoom");
    // The first answer arrives after the query has moved on to "zoom", so it is ignored and the
    // typed results stand.
    model.requests[0].deliver({"Bigger"});
    loop.runPending();
    EXPECT_EQ(titles(state.results().get()), (std::vector<std::string>{"Zoom In", "Zoom Out"}));
    EXPECT_EQ(state.suggestedStart().get(), std::nullopt);

    // Back to the same text: a new ask, and the old answer still counts for nothing.
    state.setQuery(request);
    pause();
    ASSERT_EQ(model.requests.size(), 2u);
    // The text matches again, but request 0 belongs to an earlier ask and is ignored. Only request
    // 1's answer is shown, and suggesting stays true until it arrives.
    model.requests[0].deliver({"Copy"});
    loop.runPending();
    EXPECT_TRUE(state.results()->empty());
    EXPECT_TRUE(state.suggesting().get());
    model.requests[1].deliver({"Paste"});
    loop.runPending();
    EXPECT_EQ(titles(state.results().get()), (std::vector<std::string>{"Paste"}));

    // Ending the search during an ask stops it at once; its answer never arrives.
    state.setQuery(std::string(request) + " again");
    pause();
    ASSERT_EQ(model.requests.size(), 3u);
    // end() stops suggesting at once. A delivery after that, followed by a full time limit,
    // changes nothing.
    state.end();
    EXPECT_FALSE(state.suggesting().get());
    model.requests[2].deliver({"Copy"});
    loop.advance(MenuAsk::timeout);
    EXPECT_TRUE(state.results()->empty());
}

TEST_F(MenuSearchStateTest, AModelThatNeverAnswersIsGivenUpAfterTheTimeLimit) {
    state.begin(snapshot());
    state.setQuery(request);
    pause();
    ASSERT_EQ(model.requests.size(), 1u);
    // suggesting stays true until exactly MenuAsk::timeout after the request. Then the ask is
    // given up with no results and the model's token is stopped.
    loop.advance(MenuAsk::timeout - 0.01);
    EXPECT_TRUE(state.suggesting().get());
    loop.advance(0.01);
    EXPECT_FALSE(state.suggesting().get());
    EXPECT_FALSE(state.isAsking());
    EXPECT_TRUE(state.results()->empty());
    EXPECT_TRUE(model.requests[0].stop.stop_requested());
}

TEST_F(MenuSearchStateTest, AStateGoneBeforeTheAnswerIsLeftAlone) {
    auto own = std::make_unique<MenuSearchState>(loop);
    model.install(*own);
    own->begin(snapshot());
    own->setQuery(request);
    pause();
    ASSERT_EQ(model.requests.size(), 1u);
    // The state is destroyed while its ask is pending. Delivering and running past the time limit
    // must not reach it, so the test passes as long as nothing crashes.
    own.reset();
    model.requests[0].deliver({"Copy"});
    loop.advance(MenuAsk::timeout);
    SUCCEED();
}

TEST_F(MenuSearchStateTest, PinningShowsTheOutcome) {
    std::vector<std::pair<std::string, PinScope>> pinned;
    state.begin(snapshot());
    state.setQuery("qqq");
    state.pinSelection(PinScope::app);
    // With no row selected, pinning does nothing and sets no message.
    EXPECT_EQ(state.message().get(), std::nullopt) << "nothing is selected";

    // Without a pin function every pin is refused.
    state.setQuery("paste");
    state.pinSelection(PinScope::global);
    // addPin is still empty here, so the pin is refused with the no-app message, shown as an
    // error, even for the global scope.
    EXPECT_EQ(state.message().get(),
              "This app cannot have its own pins. Use ⌘Return to pin everywhere.");
    EXPECT_TRUE(state.messageIsError().get());

    int announcements = 0;
    // Counts announcements of changed, so the test can check that a pin is announced.
    auto counted = state.changed.connect([&] { ++announcements; });
    state.addPin = [&](const SearchResult& result, PinScope scope) {
        pinned.emplace_back(result.title(), scope);
        // The first pin succeeds and every later one reports the pins as full at 6, so two pins
        // produce both kinds of message.
        return pinned.size() == 1 ? PinOutcome{PinOutcome::pinned} : PinOutcome::makeFull(6);
    };
    state.pinSelection(PinScope::app);
    EXPECT_EQ(pinned, (std::vector<std::pair<std::string, PinScope>>{{"Paste", PinScope::app}}));
    EXPECT_EQ(state.message().get(), "Pinned “Paste” for Notes.");
    EXPECT_FALSE(state.messageIsError().get());
    EXPECT_GE(announcements, 1);

    // pin() takes a result directly, unlike pinSelection, and leaves the selection where it was.
    state.pin(state.results().get()[0], PinScope::global);
    EXPECT_EQ(state.message().get(),
              "Pins are full (6). Remove a pin in Settings, then try again.");
    EXPECT_TRUE(state.messageIsError().get());
    EXPECT_EQ(state.selection().get(), 0) << "pinning keeps the selection";

    // The message stays while typing, until the next opening.
    state.setQuery("copy");
    EXPECT_TRUE(state.message().get());
    state.begin(snapshot());
    EXPECT_EQ(state.message().get(), std::nullopt);
}

}  // namespace
}  // namespace vz
