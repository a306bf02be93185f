/*
 * Implements the assist's rules. Whether to ask depends on the word count and the best typed
 * score. Candidate titles are packed into a character budget, and a plain-text answer is parsed
 * into titles and mapped back to candidates. The time-limited wait goes through a shared Box: the
 * work's callback, the timer and cancelling all call deliver, and only the first call fills the
 * slot. answer then hands the caller's callback to the box, which posts it to the main loop once,
 * either at delivery or at once if the delivery came first.
 */
#include "core/search/MenuAsk.hpp"

#include <algorithm>
#include <mutex>
#include <set>
#include <string_view>

#include "core/base/Text.hpp"
#include "core/search/MenuSearch.hpp"

namespace vz {

namespace {

// The range runs from line feed through carriage return, so vertical tab and form feed also split
// lines.
bool isLineBreak(char32_t c) {
    return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// The lines of a text, split at every line break (CR LF counts once); empty lines dropped.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    const auto scalars = Text::codePoints(text);
    std::vector<char32_t> line;
    for (std::size_t i = 0; i < scalars.size(); ++i) {
        if (!isLineBreak(scalars[i])) {
            line.push_back(scalars[i]);
            continue;
        }
        // A CR followed by an LF is consumed as one break. The empty check below also drops the
        // line between two breaks in a row, so a run of breaks never yields an empty title.
        if (scalars[i] == U'\r' && i + 1 < scalars.size() && scalars[i + 1] == U'\n') {
            ++i;
        }
        if (!line.empty()) {
            out.push_back(Text::fromCodePoints(line));
            line.clear();
        }
    }
    if (!line.empty()) {
        out.push_back(Text::fromCodePoints(line));
    }
    return out;
}

// The line without one leading list marker — "-", "*" or "•", or digits followed by "." or ")" —
// and the white space after it; unchanged when no white space follows the marker.
std::vector<char32_t> withoutListMarker(std::vector<char32_t> line) {
    std::size_t at = 0;
    if (!line.empty() && (line[0] == U'-' || line[0] == U'*' || line[0] == U'\u2022')) {
        at = 1;
    } else {
        while (at < line.size() && Text::isDecimalDigit(line[at])) {
            ++at;
        }
        // A marker needs at least one digit and then a dot or parenthesis, so "12 apples", or a
        // line of nothing but digits, comes back whole.
        if (at == 0 || at == line.size() || (line[at] != U'.' && line[at] != U')')) {
            return line;
        }
        ++at;
    }
    std::size_t end = at;
    while (end < line.size() && Text::isWhitespaceOrNewline(line[end])) {
        ++end;
    }
    // A marker without white space after it is kept, so "-5" or "1.5" stays the title as written.
    if (end == at) {
        return line;
    }
    line.erase(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(end));
    return line;
}

bool isQuote(char32_t c) {
    return c == U'"' || c == U'\u201C' || c == U'\u201D' || c == U'\'';
}

}  // namespace

bool MenuAsk::shouldAsk(const std::string& query, const std::vector<SearchResult>& results,
                        bool available) {
    if (!available || wordCount(query) < minimumWords) {
        return false;
    }
    // With no typed results at all, none_of is true, so a long enough query that found nothing
    // always asks.
    return std::none_of(results.begin(), results.end(),
                        [](const SearchResult& r) { return r.score >= goodScore; });
}

int MenuAsk::wordCount(const std::string& query) {
    int words = 0;
    bool inWord = false;
    // Counts each step from white space into anything else, so leading, trailing and repeated
    // spaces add nothing: "  open  file " gives 2.
    for (char32_t c : Text::codePoints(query)) {
        if (Text::isWhitespaceOrNewline(c)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            ++words;
        }
    }
    return words;
}

MenuAsk::Titles MenuAsk::titles(const std::vector<MenuItemInfo>& items, int budget) {
    Titles out;
    std::set<std::string> taken;
    std::size_t total = 0;
    // Candidates already leave out disabled, screened-out, parent and repeated-path items; the set
    // here drops repeats of the same trimmed title.
    for (const auto& item : MenuSearch::candidates(items)) {
        std::string title = Text::trimmingWhitespaceAndNewlines(item.title);
        if (title.empty() || taken.contains(title)) {
            continue;
        }
        const std::size_t length = Text::characterCount(title);
        // Stops at the first title that does not fit instead of looking for shorter ones, so the
        // result is a prefix of the distinct titles in menu order: with budget 10 and titles of 6
        // and 5 characters, only the first goes. A negative budget acts as zero.
        if (total + length > static_cast<std::size_t>(std::max(budget, 0))) {
            break;
        }
        total += length;
        taken.insert(title);
        out.push_back(std::move(title));
    }
    return out;
}

std::vector<SearchResult> MenuAsk::suggestions(const Titles& titles,
                                               const std::vector<MenuItemInfo>& items,
                                               const std::vector<SearchResult>& shown) {
    // ids starts with the shown results, so an answered title already on screen is skipped. The
    // insert below also keeps two answered titles from mapping to one candidate.
    const auto candidates = MenuSearch::candidates(items);
    std::set<std::string> ids;
    for (const auto& result : shown) {
        ids.insert(result.id());
    }
    std::vector<SearchResult> out;
    for (const auto& answered : titles) {
        // The limit is checked before each title, so titles that map to nothing do not count
        // toward the three.
        if (out.size() >= static_cast<std::size_t>(limit)) {
            break;
        }
        const std::string title = Text::trimmingWhitespaceAndNewlines(answered);
        if (title.empty()) {
            continue;
        }
        // Matching compares exact trimmed text, not folded text, so an answered title that differs
        // only in case maps to nothing.
        const auto found = std::find_if(candidates.begin(), candidates.end(), [&](const auto& c) {
            return Text::trimmingWhitespaceAndNewlines(c.title) == title;
        });
        if (found == candidates.end()) {
            continue;
        }
        SearchResult result = MenuSearch::result(*found, 0);
        if (ids.insert(result.id()).second) {
            out.push_back(std::move(result));
        }
    }
    return out;
}

MenuAsk::Titles MenuAsk::parse(const std::string& text) {
    Titles out;
    for (const auto& raw : lines(text)) {
        // White space is trimmed before the marker goes and quotes after it, so ` - "Save As" `
        // yields Save As.
        auto line = withoutListMarker(Text::codePoints(Text::trimmingWhitespace(raw)));
        std::size_t begin = 0;
        std::size_t end = line.size();
        while (begin < end && isQuote(line[begin])) {
            ++begin;
        }
        while (end > begin && isQuote(line[end - 1])) {
            --end;
        }
        // A line made only of quotes leaves nothing and is skipped.
        if (begin == end) {
            continue;
        }
        out.push_back(Text::fromCodePoints(
            std::vector<char32_t>(line.begin() + static_cast<std::ptrdiff_t>(begin),
                                  line.begin() + static_cast<std::ptrdiff_t>(end))));
    }
    return out;
}

// ---- Waiting within a time limit -------------------------------------------------------------

// What the work, the timer and the caller share; every look at the slot is under the lock.
struct MenuAsk::Wait::Box {
    explicit Box(MainLoop& loop) : loop(loop) {}

    // The first value wins: it goes to the waiting caller (on the main loop) or is kept until
    // the caller comes; later values are dropped. The loop is touched only under the lock and
    // only before the slot is done, and the owner of the wait finishes it before the loop ends.
    void deliver(Titles titles) {
        {
            std::lock_guard lock(mutex);
            // The switch runs under the lock, so a timer firing on the loop and work delivering
            // from another thread cannot both claim the slot.
            switch (slot) {
                case AnswerSlot::done:
                    return;
                case AnswerSlot::waiting:
                    // The callback is posted rather than called, so it runs on the main loop
                    // whichever thread delivered.
                    loop.post([resume = std::move(waiting), titles = std::move(titles)]() mutable {
                        resume(std::move(titles));
                    });
                    waiting = nullptr;
                    break;
                case AnswerSlot::empty:
                    answer = std::move(titles);
                    break;
            }
            slot = AnswerSlot::done;
        }
        // Only the first delivery gets here. The stop is requested after the lock is released, so
        // stop callbacks the work registered, which run inside request_stop, can call deliver
        // without meeting a held lock.
        stop.request_stop();
    }

    // The caller comes to wait: resumed at once when the answer is in.
    void await(std::function<void(Titles)> resume) {
        std::lock_guard lock(mutex);
        if (slot == AnswerSlot::done) {
            // When the answer is already in, the stored titles are moved into the post, and the
            // slot stays done.
            loop.post([resume = std::move(resume), titles = std::move(answer)]() mutable {
                resume(std::move(titles));
            });
            return;
        }
        slot = AnswerSlot::waiting;
        waiting = std::move(resume);
    }

    AnswerSlot state() {
        std::lock_guard lock(mutex);
        return slot;
    }

    MainLoop& loop;
    std::mutex mutex;
    AnswerSlot slot = AnswerSlot::empty;
    std::function<void(Titles)> waiting;
    Titles answer;
    std::stop_source stop;
};

MenuAsk::Wait::Wait(std::shared_ptr<Box> box, Timer timer)
    : box_(std::move(box)), timer_(std::move(timer)) {}

MenuAsk::Wait& MenuAsk::Wait::operator=(Wait&& other) noexcept {
    if (this != &other) {
        // The old wait is cancelled first, so assigning over a Wait ends its pending request with
        // an empty answer instead of leaving it open.
        cancel();
        box_ = std::move(other.box_);
        timer_ = std::move(other.timer_);
    }
    return *this;
}

MenuAsk::Wait::~Wait() {
    cancel();
}

void MenuAsk::Wait::cancel() {
    // After the timer is cancelled, an empty delivery ends the wait if nothing has come yet; after
    // an answer, it is dropped.
    timer_.cancel();
    if (box_) {
        box_->deliver({});
    }
}

MenuAsk::AnswerSlot MenuAsk::Wait::slot() const {
    // A default-made or moved-from Wait has no box and reports done.
    return box_ ? box_->state() : AnswerSlot::done;
}

MenuAsk::Wait MenuAsk::answer(MainLoop& loop, double timeout, Work work,
                              std::function<void(Titles)> done) {
    auto box = std::make_shared<Wait::Box>(loop);
    // Work starts synchronously and may deliver before the timer exists. Without work, an empty
    // answer is delivered at once.
    if (work) {
        work(box->stop.get_token(), [box](Titles titles) { box->deliver(std::move(titles)); });
    } else {
        box->deliver({});
    }
    // The timer's callback and the work's Deliver each hold the box, so it stays alive after the
    // Wait is gone and a late call only finds the slot done.
    Timer timer = loop.schedule(timeout, [box] { box->deliver({}); });
    // await comes after the work and the timer have started, so an answer that was delivered
    // synchronously is already in the slot and is posted at once.
    box->await(std::move(done));
    return Wait(std::move(box), std::move(timer));
}

}  // namespace vz
