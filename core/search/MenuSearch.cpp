/*
 * Ranks menu items against a typed query. candidates filters the scanned items. Folded folds and
 * trims the query and the titles and indexes their characters. scoreFolded tries an exact match, a
 * prefix, a word prefix, a substring and a subsequence in that order and returns the first that
 * matches. ranked scores every candidate with one reused Folded for titles, keeps the best by
 * score with menu order breaking ties, and turns them into results with breadcrumbs and shortcut
 * text, while the remaining functions move a list selection and label the search field.
 */
#include "core/search/MenuSearch.hpp"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "core/accessibility/MenuPicker.hpp"
#include "core/accessibility/MenuScreening.hpp"
#include "core/base/Text.hpp"
#include "core/design/WindowText.hpp"

namespace vz {

namespace {

// A text folded for matching, with its characters (grapheme clusters). One is made per query
// and one reused for every title, so that ranking a scan allocates next to nothing. Plain ASCII
// without a CR LF pair, which is most menu titles, has one character per byte; text of letters
// that fold one by one has one per scalar; anything else asks the grapheme rules.
class Folded {
  public:
    Folded() = default;
    explicit Folded(std::string_view text) { assign(text); }

    // The text folded and trimmed of white space and line breaks.
    void assign(std::string_view text) {
        // ASCII is lowercased byte by byte without calling Text::folded; any other text goes
        // through it whole.
        if (Text::isAscii(text)) {
            text_.assign(text);
            for (char& c : text_) {
                if (c >= 'A' && c <= 'Z') {
                    c = static_cast<char>(c - 'A' + 'a');
                }
            }
        } else {
            text_ = Text::folded(text);
        }
        trim();
        measure();
    }

    // A menu title in its normal form (without its trailing ellipsis), folded and trimmed.
    void assignTitle(std::string_view title) {
        std::string_view rest = Text::trimmingWhitespaceAndNewlines(title, storage_);
        if (rest.ends_with(ellipsis)) {
            rest.remove_suffix(ellipsis.size());
            rest = Text::trimmingWhitespace(rest, storage2_);
        }
        if (rest.ends_with(threeDots)) {
            rest.remove_suffix(threeDots.size());
            // The second trim writes into whichever buffer rest does not already point into, so it
            // never overwrites the text it is reading.
            std::string& other = rest.data() == storage2_.data() ? storage_ : storage2_;
            rest = Text::trimmingWhitespace(rest, other);
        }
        assign(rest);
    }

    const std::string& text() const { return text_; }
    bool empty() const { return text_.empty(); }
    // In per-byte mode each byte is a character and ends_ stays empty. Otherwise ends_[i] is the
    // byte offset just past character i, so begin(i) is ends_[i - 1].
    std::size_t count() const { return perByte_ ? text_.size() : ends_.size(); }
    std::size_t begin(std::size_t i) const { return perByte_ ? i : (i == 0 ? 0 : ends_[i - 1]); }
    std::size_t end(std::size_t i) const { return perByte_ ? i + 1 : ends_[i]; }
    std::string_view at(std::size_t i) const {
        return std::string_view(text_).substr(begin(i), end(i) - begin(i));
    }
    bool isBoundary(std::size_t offset) const {
        return perByte_ || offset == 0 || std::binary_search(ends_.begin(), ends_.end(), offset);
    }
    // The index of the character that starts at a boundary.
    std::size_t indexAt(std::size_t offset) const {
        if (perByte_ || offset == 0) {
            return offset;
        }
        // upper_bound finds the first end past the offset; at a boundary that is the number of
        // characters ending at or before it, which is the index of the one starting there: ends
        // {2, 5} and offset 2 give 1.
        return static_cast<std::size_t>(std::upper_bound(ends_.begin(), ends_.end(), offset) -
                                        ends_.begin());
    }
    // A letter or a number starts the character.
    bool isWordCharacter(std::size_t i) const {
        if (perByte_) {
            const char c = text_[i];
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        }
        const char32_t first = Text::firstCodePoint(at(i));
        return Text::isLetter(first) || Text::isNumber(first);
    }
    bool isWhitespace(std::size_t i) const {
        if (perByte_) {
            return Text::isAsciiSpaceOrNewline(text_[i]);
        }
        return Text::isWhitespaceOrNewline(Text::firstCodePoint(at(i)));
    }

  private:
    static constexpr std::string_view ellipsis = "\u2026";
    static constexpr std::string_view threeDots = "...";

    void trim() {
        std::size_t from = 0;
        std::size_t to = text_.size();
        while (from < to && Text::isAsciiSpaceOrNewline(text_[from])) {
            ++from;
        }
        while (to > from && Text::isAsciiSpaceOrNewline(text_[to - 1])) {
            --to;
        }
        // The substring is taken only when something was trimmed, so the common untrimmed title is
        // not copied.
        if (to - from != text_.size()) {
            text_ = text_.substr(from, to - from);
        }
        // Non-ASCII text gets a second trim by the full white-space rules, which the byte loops
        // above do not apply.
        if (!Text::isAscii(text_)) {
            text_ = Text::trimmingWhitespaceAndNewlines(text_);
        }
    }

    // Finds the characters: per byte, per scalar, or by the grapheme rules.
    void measure() {
        ends_.clear();
        // A CR LF pair is one character but two bytes, so it rules out the per-byte and per-scalar
        // modes.
        const bool crlf = text_.find("\r\n") != std::string::npos;
        perByte_ = !crlf && Text::isAscii(text_);
        if (perByte_) {
            return;
        }
        const auto* s = reinterpret_cast<const unsigned char*>(text_.data());
        bool simple = !crlf;
        // The loop stops at the first scalar outside the listed ranges, and a CR LF pair skips it
        // altogether; either way the partial ends_ is replaced by the grapheme rules' ends.
        for (std::size_t i = 0; i < text_.size() && simple;) {
            const std::size_t next = i + sequenceLength(s[i]);
            const char32_t c = Text::firstCodePoint(std::string_view(text_).substr(i, next - i));
            // Scalars that never join the one before them.
            simple = c < 0x300 || (c >= 0x370 && c < 0x483) || (c > 0x489 && c < 0x530);
            // min clamps a sequence cut short by the end of the text, so the last end never passes
            // the text's size.
            ends_.push_back(std::min(next, text_.size()));
            i = next;
        }
        if (!simple) {
            ends_ = Text::graphemeEnds(text_);
        }
    }

    static std::size_t sequenceLength(unsigned char lead) {
        // Sequence lengths by UTF-8 lead byte.
        return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }

    std::string text_;
    std::vector<std::size_t> ends_;
    bool perByte_ = true;
    // Buffers handed to assignTitle's trims, kept in the object so one Folded can be reused for
    // every title.
    std::string storage_;
    std::string storage2_;
};

std::optional<int> wordPrefixScore(const Folded& query, const Folded& title) {
    const std::string& q = query.text();
    const std::string& t = title.text();
    int word = 0;
    const std::size_t n = title.count();
    for (std::size_t i = 0; i < n;) {
        if (!title.isWordCharacter(i)) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j < n && title.isWordCharacter(j)) {
            ++j;
        }
        const std::size_t from = title.begin(i);
        const std::size_t to = title.end(j - 1);
        // A word matches when the query starts at its first byte, fits inside it and ends on a
        // character boundary, so a query holding a space never matches here.
        if (to - from >= q.size() && t.compare(from, q.size(), q) == 0 &&
            title.isBoundary(from + q.size())) {
            // Earlier words score higher, ten less per word before the match, down to 710: "as" in
            // "save as" matches the second word and gives 790.
            return 800 - std::min(10 * word, 90);
        }
        ++word;
        i = j;
    }
    return std::nullopt;
}

std::optional<int> containsScore(const Folded& query, const Folded& title) {
    const std::string& q = query.text();
    const std::string& t = title.text();
    // Every occurrence is tried, because one may start or end inside a character. The score drops
    // by one per character before the match, down to 510: "ile" in "open file" gives 594.
    for (auto at = t.find(q); at != std::string::npos; at = t.find(q, at + 1)) {
        if (title.isBoundary(at) && title.isBoundary(at + q.size())) {
            return 600 - static_cast<int>(std::min<std::size_t>(title.indexAt(at), 90));
        }
    }
    return std::nullopt;
}

std::optional<int> subsequenceScore(const Folded& query, const Folded& title) {
    int score = 300;
    std::size_t next = 0;
    std::optional<std::size_t> previous;
    const std::size_t n = title.count();
    for (std::size_t qi = 0; qi < query.count(); ++qi) {
        if (query.isWhitespace(qi)) {
            continue;
        }
        const std::string_view wanted = query.at(qi);
        std::size_t m = next;
        // Each non-space query character is sought from just past the previous match, so order
        // counts; the first one not found rejects the title.
        while (m < n && title.at(m) != wanted) {
            ++m;
        }
        if (m == n) {
            return std::nullopt;
        }
        if (m == 0 || !title.isWordCharacter(m - 1)) {
            score += 8;
        }
        if (previous) {
            // Eight points for a match at a word's start, less the gap since the previous match,
            // at most ten per gap: "ss" in "save as" gives 300 + 8 - 5 = 303.
            score -= static_cast<int>(std::min<std::size_t>(m - *previous - 1, 10));
        }
        previous = m;
        next = m + 1;
    }
    // The floor of 1 keeps a long, scattered match above zero, so it is still a hit.
    return std::max(score, 1);
}

// The score of a folded, non-empty query against a title; `folded` is the title's room to fold.
std::optional<int> scoreFolded(const Folded& query, std::string_view title, Folded& folded) {
    folded.assignTitle(title);
    if (folded.empty()) {
        return std::nullopt;
    }
    const std::string& q = query.text();
    const std::string& t = folded.text();
    // An exact match scores 1000.
    if (t == q) {
        return 1000;
    }
    if (t.starts_with(q) && folded.isBoundary(q.size())) {
        const std::size_t d = folded.count() - folded.indexAt(q.size());
        // A prefix ending on a character boundary scores 900 less the characters left after it, at
        // most 50 less: "save" in "save as" leaves 3 and gives 897.
        return 900 - static_cast<int>(std::min<std::size_t>(d, 50));
    }
    if (auto word = wordPrefixScore(query, folded)) {
        return word;
    }
    if (auto contained = containsScore(query, folded)) {
        return contained;
    }
    return subsequenceScore(query, folded);
}

}  // namespace

std::vector<MenuItemInfo> MenuSearch::candidates(const std::vector<MenuItemInfo>& items) {
    MenuPicker::PathSet parents;
    for (const auto& item : items) {
        // Every proper prefix of an item's path is recorded, so an item whose own path is a prefix
        // of another item's path is left out below.
        for (std::size_t n = 1; n < item.path.size(); ++n) {
            parents.emplace(item.path.begin(), item.path.begin() + static_cast<std::ptrdiff_t>(n));
        }
    }
    // One screening pass over the scan: titles many items share are examined once.
    MenuScreening screening(items.size());
    MenuPicker::PathSet seen;
    std::vector<MenuItemInfo> result;
    for (const auto& item : items) {
        // Only the first item of each path is kept. Disabled items and those the screening refuses
        // are dropped, and no earlier item marks their path as seen.
        if (!item.enabled || !screening.isAllowed(item) || parents.contains(item.path) ||
            seen.contains(item.path)) {
            continue;
        }
        seen.insert(item.path);
        result.push_back(item);
    }
    return result;
}

std::optional<int> MenuSearch::score(const std::string& query, const std::string& title) {
    const Folded folded(query);
    // An empty query after folding scores 0 against any title, even an empty one; a non-empty
    // query against an empty title gives no score.
    if (folded.empty()) {
        return 0;
    }
    Folded room;
    return scoreFolded(folded, title, room);
}

std::vector<SearchResult> MenuSearch::results(const std::vector<MenuItemInfo>& items,
                                              const std::string& query, int limit) {
    // A limit of zero or less returns nothing before the candidates are computed.
    if (limit <= 0) {
        return {};
    }
    return ranked(candidates(items), query, limit);
}

std::vector<SearchResult> MenuSearch::ranked(const std::vector<MenuItemInfo>& candidates,
                                             const std::string& query, int limit) {
    if (limit <= 0) {
        return {};
    }
    const auto keep = static_cast<std::size_t>(limit);
    std::vector<SearchResult> out;
    const Folded folded(query);
    if (folded.empty()) {
        // Every title scores 0: the first candidates in menu order.
        const std::size_t count = std::min(keep, candidates.size());
        out.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(result(candidates[i], 0));
        }
        return out;
    }
    struct Hit {
        int score;
        std::size_t index;
    };
    std::vector<Hit> hits;
    hits.reserve(candidates.size());
    // One Folded is reused for every title, so its buffers keep their capacity across the scan.
    Folded room;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (auto s = scoreFolded(folded, candidates[i].title, room)) {
            hits.push_back(Hit{*s, i});
        }
    }
    const auto better = [](const Hit& a, const Hit& b) {
        // Ties go to the earlier candidate, so equal scores keep menu order. partial_sort orders
        // only the first count hits, which is all that is kept.
        return a.score != b.score ? a.score > b.score : a.index < b.index;
    };
    const std::size_t count = std::min(keep, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(count), hits.end(),
                      better);
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(result(candidates[hits[i].index], hits[i].score));
    }
    return out;
}

SearchResult MenuSearch::result(const MenuItemInfo& item, int score) {
    return SearchResult{item, breadcrumb(item.path),
                        MenuPicker::shortcutText(item.cmdChar, item.modifiers), score};
}

std::string MenuSearch::breadcrumb(const std::vector<std::string>& path) {
    std::string out;
    // Only the leading entries of the path go in, without the last one, so a path of one entry
    // gives an empty breadcrumb, and File, Export, PDF gives File and Export joined by the
    // separator.
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        if (i > 0) {
            out += " \u203A ";
        }
        out += path[i];
    }
    return out;
}

std::optional<int> MenuSearch::moveSelection(std::optional<int> current, int by, int count) {
    if (count < 1) {
        return std::nullopt;
    }
    if (!current) {
        // With nothing selected, moving up selects the last row and moving down the first.
        return by < 0 ? count - 1 : 0;
    }
    // The sum is taken as long long, so a large step cannot overflow an int. Clamping stops at
    // either end instead of wrapping: current 1, by -5, count 4 gives 0.
    const long long moved = static_cast<long long>(*current) + by;
    return static_cast<int>(std::clamp<long long>(moved, 0, count - 1));
}

std::string MenuSearch::fieldLabel(const std::optional<std::string>& appName) {
    // A missing or blank app name gives the generic label.
    const std::string name = appName ? Text::trimmingWhitespace(*appName) : std::string();
    if (name.empty()) {
        return "Search menus";
    }
    return "Search " + WindowText::possessive(name) + " menus";
}

}  // namespace vz
