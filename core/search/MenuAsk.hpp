#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/MainLoop.hpp"
#include "core/search/SearchResult.hpp"

namespace vz {

// The language-model assist of menu search: when a query reads like a request in the user's own
// words and typing found nothing good, the model is asked which of the app's menu titles do what
// the user wants, and up to three of them are added below the typed results. These are the
// assist's rules — when to ask, what to send, how to read the answer and map it back to menu
// items, and how to wait for it within a time limit — free of any model.
struct MenuAsk {
    MenuAsk() = delete;

    // The fewest words in a query for which the model is asked.
    static constexpr int minimumWords = 3;
    // A typed result with this score or more makes asking unnecessary.
    static constexpr int goodScore = 600;
    // The most suggestions taken from one answer.
    static constexpr int limit = 3;
    // The wait after the last query change before asking (seconds).
    static constexpr double debounce = 0.4;
    // The longest wait for an answer (seconds).
    static constexpr double timeout = 1.5;
    // The most characters of menu titles sent in one request.
    static constexpr int titleBudget = 6000;

    using Titles = std::vector<std::string>;
    // Hands over an answer; may be called on any thread, and only its first call counts.
    using Deliver = std::function<void(Titles)>;
    // Work that produces titles: it starts at once on the main thread, must not block, and
    // delivers once, from any thread, when it has an answer. The token asks it to stop.
    using Work = std::function<void(std::stop_token, Deliver)>;
    // The model's ask: which of `titles` fit the request; delivers the titles it chose (an empty
    // list when it has nothing), as a Work does.
    using Ask = std::function<void(const std::string& request, const Titles& titles,
                                   std::stop_token, Deliver)>;

    // Whether to ask for this query: the model is available, the query has at least three words
    // and no typed result scores 600 or more.
    static bool shouldAsk(const std::string& query, const std::vector<SearchResult>& results,
                          bool available);
    // The number of words: the pieces between white space, empty pieces dropped.
    static int wordCount(const std::string& query);

    // The distinct, trimmed titles of the items' search candidates, in menu order, until the
    // next one would take the total past `budget` characters.
    static Titles titles(const std::vector<MenuItemInfo>& items, int budget);

    // The model's titles as new results (score 0), in the answer's order: each mapped to the
    // first candidate of exactly that title, none already among `shown` or repeated, at most
    // three.
    static std::vector<SearchResult> suggestions(const Titles& titles,
                                                 const std::vector<MenuItemInfo>& items,
                                                 const std::vector<SearchResult>& shown);

    // The titles of a plain-text answer: one per non-empty line, without a leading list marker
    // ("-", "*", "•", "1." or "1)" and the space after it) and without surrounding quotes.
    static Titles parse(const std::string& text);

    // The state of one time-limited wait.
    enum class AnswerSlot {
        // Nothing yet, nobody waiting.
        empty,
        // The caller waits for the answer.
        waiting,
        // The answer is in; later deliveries are dropped.
        done,
    };

    // A wait in progress. Dropping or cancelling it ends the wait at once with an empty answer
    // and asks the work to stop; whatever the work still delivers is dropped. Main thread only.
    class Wait {
      public:
        struct Box;

        Wait() = default;
        Wait(std::shared_ptr<Box> box, Timer timer);
        Wait(Wait&&) noexcept = default;
        Wait& operator=(Wait&& other) noexcept;
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;
        ~Wait();

        void cancel();
        // The state of the wait's slot.
        AnswerSlot slot() const;

      private:
        std::shared_ptr<Box> box_;
        Timer timer_;
    };

    // Starts `work` and races it against a timer of `timeout` seconds on the loop: `done` gets
    // the work's titles, or an empty list when the time ran out first or the wait was cancelled,
    // once, on the main loop. A work that never answers blocks nothing.
    [[nodiscard]] static Wait answer(MainLoop& loop, double timeout, Work work,
                                     std::function<void(Titles)> done);
};

}  // namespace vz
