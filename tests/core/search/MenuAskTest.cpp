/*
 * Checks the parts that let menu search turn to a language model. These are the rule for when to
 * ask, the menu titles sent along within a character budget, how a plain-text answer becomes
 * titles, how those titles are matched back to menu items, and the timed wait for the answer. The
 * wait tests run on a ManualLoop, so time passes only when a test advances it. Answers reach the
 * done callback only when that loop runs.
 */
#include "core/search/MenuAsk.hpp"

#include <gtest/gtest.h>

#include <thread>

#include "core/base/ManualLoop.hpp"
#include "core/search/MenuSearch.hpp"
#include "tests/core/search/SearchItems.hpp"

namespace vz {
namespace {

using test::searchItem;

// Wraps one Edit › Copy item at a chosen score, so a case can put its best typed result just under
// or at the line for a good match.
SearchResult scored(int score) {
    return MenuSearch::result(searchItem({"Edit", "Copy"}), score);
}

TEST(MenuAsk, AsksForRequestsInWordsWhenTypingFoundNothingGood) {
    struct Case {
        const char* query;
        std::vector<SearchResult> results;
        bool available;
        bool asks;
    };
    // Asking needs three things at once: at least three words (counted after runs of spaces and
    // tabs collapse), an available model, and no good typed result. The second and fifth cases
    // bracket the good line: a best score of 599 still asks, while a 600 anywhere in the list
    // stops it.
    const Case cases[] = {
        {"make text bigger", {}, true, true},
        {"make  text\tbigger ", {scored(599)}, true, true},
        {"make bigger", {}, true, false},                              // two words
        {"make text bigger", {}, false, false},                        // no model
        {"make text bigger", {scored(10), scored(600)}, true, false},  // a good typed result
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuAsk::shouldAsk(c.query, c.results, c.available), c.asks) << c.query;
    }
}

TEST(MenuAsk, TitlesAreDistinctTrimmedAndStopAtTheBudget) {
    const std::vector<MenuItemInfo> items = {
        searchItem({"Edit", " Copy "}),
        searchItem({"Format", "Copy"}),  // the same title in another menu
        searchItem({"Edit", "Paste"}),
    };
    // The Format copy of Copy is sent once, and " Copy " is trimmed before comparing, so the two
    // entries give one title.
    EXPECT_EQ(MenuAsk::titles(items, MenuAsk::titleBudget), (MenuAsk::Titles{"Copy", "Paste"}));

    const std::vector<MenuItemInfo> long_ = {
        searchItem({"A", std::string(4000, 'a')}), searchItem({"B", std::string(3000, 'b')}),
        searchItem({"C", std::string(10, 'c')}),  // short enough, but the list ended before it
    };
    // The list ends at the first title that does not fit. 4000 characters fit a budget of 6000,
    // but 4000 + 3000 passes it, so B is left out and C is never reached, even though its 10
    // characters would fit.
    EXPECT_EQ(MenuAsk::titles(long_, 6000), (MenuAsk::Titles{std::string(4000, 'a')}));
    // Characters, not bytes: 3 Thai characters of 9 bytes fit a budget of 3.
    EXPECT_EQ(
        MenuAsk::titles({searchItem({"View", "\u0E17\u0E35\u0E48\u0E19\u0E35\u0E48\u0E01"})}, 3)
            .size(),
        1u);
}

TEST(MenuAsk, ParsesPlainTextAnswers) {
    struct Case {
        const char* text;
        MenuAsk::Titles titles;
    };
    // Each line loses at most one list marker (a number followed by . or ), a dash, a star or a
    // bullet), and only when a space follows it. Quotation marks, straight or curly, are stripped.
    // Lines left empty are dropped, and \r\n and the Unicode line separator split lines just as \n
    // does.
    const Case cases[] = {
        {"1. Copy\n\n- “Paste”", {"Copy", "Paste"}},
        {"\"\u201C\u201D'", {}},  // only quotation marks
        {"2)", {"2)"}},           // a marker needs the space after it
        {"* Zoom In\r\n\u2022 Zoom Out\u2028  12) Actual Size  ",
         {"Zoom In", "Zoom Out", "Actual Size"}},
        {"- - Dash", {"- Dash"}},      // one marker only
        {"\u0663. Three", {"Three"}},  // digits of any script
        {"1.Copy", {"1.Copy"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MenuAsk::parse(c.text), c.titles) << c.text;
    }
}

TEST(MenuAsk, SuggestionsAreNewCandidatesInTheAnswersOrder) {
    const std::vector<MenuItemInfo> items = {
        searchItem({"Edit", "Cut"}),    searchItem({"Edit", "Copy"}),
        searchItem({"Edit", "Paste"}),  searchItem({"Edit", "Select All"}),
        searchItem({"Format", "Copy"}),  // a second "Copy": the first one
                                         // is taken
    };
    const std::vector<SearchResult> shown = {MenuSearch::result(items[2], 850)};
    // Suggestions follow the answer's order. Paste is dropped because it is already shown, and
    // Nonexistent matches no item. " Copy" is trimmed and takes the first Copy item, the one under
    // Edit. The later "Copy" and "copy" add nothing, which leaves three suggestions.
    const auto suggested = MenuAsk::suggestions(
        {"Paste", "Nonexistent", " Copy", "Cut", "Copy", "Select All", "copy"}, items, shown);
    ASSERT_EQ(suggested.size(), 3u);
    EXPECT_EQ(suggested[0].path(), (std::vector<std::string>{"Edit", "Copy"}));
    EXPECT_EQ(suggested[1].title(), "Cut");
    EXPECT_EQ(suggested[2].title(), "Select All");
    // A suggestion has score 0, since no typed match ranked it, and carries the breadcrumb of the
    // item it matched.
    for (const auto& s : suggested) {
        EXPECT_EQ(s.score, 0);
        EXPECT_EQ(s.breadcrumb, "Edit");
    }
    // An answer naming only results already shown gives no suggestions at all.
    EXPECT_TRUE(MenuAsk::suggestions({"Paste"}, items, shown).empty());
}

// Drives MenuAsk::answer on a ManualLoop. The done callback keeps the last titles and counts its
// calls, so a test can tell a single answer from a second, late one.
class MenuAskWait : public ::testing::Test {
  protected:
    ManualLoop loop;
    std::optional<MenuAsk::Titles> got;
    int answers = 0;
    std::function<void(MenuAsk::Titles)> done = [this](MenuAsk::Titles titles) {
        got = std::move(titles);
        ++answers;
    };

    // Work that answers after `delay` seconds of the loop's time.
    MenuAsk::Work after(double delay, MenuAsk::Titles titles) {
        // The lambda holds deliver by value, so the delivery scheduled on the loop still has it
        // after the work function returns.
        return [this, delay, titles](std::stop_token, MenuAsk::Deliver deliver) {
            loop.after(delay, [deliver, titles] { deliver(titles); });
        };
    }
};

TEST_F(MenuAskWait, TheFirstOfAnswerAndTimeLimitWins) {
    // The work answers at 0.2 s, inside the time limit, so its titles win and the wait reports the
    // done slot.
    auto quick = MenuAsk::answer(loop, MenuAsk::timeout, after(0.2, {"Copy"}), done);
    loop.advance(0.2);
    EXPECT_EQ(got, (MenuAsk::Titles{"Copy"}));
    EXPECT_EQ(quick.slot(), MenuAsk::AnswerSlot::done);

    got.reset();
    auto slow = MenuAsk::answer(loop, MenuAsk::timeout, after(3, {"Paste"}), done);
    // This work would answer at 3 s, but the empty answer arrives at 1.5 s of loop time and not at
    // 1.49 s, which brackets MenuAsk::timeout. The later Paste never reaches done, so answers
    // counts 2 over both waits.
    loop.advance(1.49);
    EXPECT_FALSE(got);
    loop.advance(0.01);
    EXPECT_EQ(got, MenuAsk::Titles{});
    loop.advance(2);
    EXPECT_EQ(got, MenuAsk::Titles{}) << "the late answer is dropped";
    EXPECT_EQ(answers, 2);
}

TEST_F(MenuAskWait, CancellingAnswersEmptyAtOnceAndStopsTheWork) {
    std::stop_token token;
    auto wait = MenuAsk::answer(
        loop, MenuAsk::timeout,
        [&](std::stop_token stop, MenuAsk::Deliver) { token = std::move(stop); }, done);
    EXPECT_EQ(wait.slot(), MenuAsk::AnswerSlot::waiting);
    EXPECT_FALSE(token.stop_requested());
    // After cancel() and one run of the loop's pending tasks, done has received the empty answer
    // and the work's token is stopped. Advancing well past the time limit then brings no second
    // call.
    wait.cancel();
    loop.runPending();
    EXPECT_EQ(got, MenuAsk::Titles{});
    EXPECT_TRUE(token.stop_requested());
    loop.advance(5);
    EXPECT_EQ(answers, 1);
}

TEST_F(MenuAskWait, AnAnswerFromAnotherThreadIsHandedOverOnTheLoop) {
    std::thread worker;
    auto wait = MenuAsk::answer(
        loop, MenuAsk::timeout,
        [&](std::stop_token, MenuAsk::Deliver deliver) {
            // The worker thread gets its own copy of deliver and calls it off the loop.
            worker = std::thread([deliver] { deliver({"Zoom In"}); });
        },
        done);
    // waitForPosted returns true once the worker's delivery has been posted to the loop, and the
    // check below shows done has received it. The thread must be joined before it is destroyed, as
    // std::thread requires.
    ASSERT_TRUE(loop.waitForPosted());
    worker.join();
    EXPECT_EQ(got, (MenuAsk::Titles{"Zoom In"}));

    // A worker that never answers holds up nothing: the limit ends the wait, and the worker is
    // told to stop.
    std::stop_token token;
    got.reset();
    auto stuck = MenuAsk::answer(
        loop, MenuAsk::timeout,
        [&](std::stop_token stop, MenuAsk::Deliver) { token = std::move(stop); }, done);
    // Advancing by exactly MenuAsk::timeout ends the wait with an empty answer and stops the stuck
    // worker's token.
    loop.advance(MenuAsk::timeout);
    EXPECT_EQ(got, MenuAsk::Titles{});
    EXPECT_TRUE(token.stop_requested());
}

TEST_F(MenuAskWait, AnAnswerGivenWhileStartingIsKept) {
    auto wait = MenuAsk::answer(
        loop, MenuAsk::timeout,
        [](std::stop_token, MenuAsk::Deliver deliver) { deliver({"Undo"}); }, done);
    // The work delivers while answer() is still starting it. The answer is kept, but done sees it
    // only after runPending.
    EXPECT_FALSE(got) << "answers arrive on the loop";
    loop.runPending();
    EXPECT_EQ(got, (MenuAsk::Titles{"Undo"}));
}

}  // namespace
}  // namespace vz
