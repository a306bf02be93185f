/*
 * Splits a JSON object text into its members by scanning characters, without parsing any value,
 * and builds object text back from member texts. objectMembers walks key, colon and value in turn:
 * stringEnd skips strings, valueEnd counts brackets to find where a value stops, and only the keys
 * are parsed with nlohmann. objectText orders members by key in a std::map and pastes each value's
 * text unchanged.
 */
#include "core/base/JsonMembers.hpp"

#include <map>

#include "core/base/Json.hpp"

namespace vz {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
    while (at < text.size() && isSpace(text[at])) {
        ++at;
    }
    return at;
}

// The end of the string that opens at `at` (just past its closing quote); npos when unclosed.
std::size_t stringEnd(std::string_view text, std::size_t at) {
    // A backslash skips the character after it, so an escaped quote does not close the string; for
    // `"a\"b"` at 0 the scan passes the quote at 3 and returns 6.
    for (std::size_t i = at + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '"') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The end of the value that starts at `at`: the first ',' or '}' outside strings at the same
// level; npos when the text ends first or closes a level it did not open.
std::size_t valueEnd(std::string_view text, std::size_t at) {
    // Square and curly brackets share one counter, so nesting depth is counted but each closer is
    // not matched to its opener.
    std::size_t depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i);
            if (i == std::string_view::npos) {
                return i;
            }
            // Steps back one so the loop's increment lands just past the closing quote.
            --i;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) {
                // At depth 0 a '}' closes the enclosing object and is this value's end; a ']'
                // there closes nothing and refuses the text.
                return c == '}' ? i : std::string_view::npos;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            // For `[1,{"b":2}], "c": 3` the depth goes 1, 2, 1, 0 and the comma after ']' is
            // returned.
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<std::vector<JsonMembers::MemberText>> JsonMembers::objectMembers(
    std::string_view text) {
    std::vector<MemberText> members;
    std::size_t at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != '{') {
        return std::nullopt;
    }
    at = skipSpace(text, at + 1);
    if (at < text.size() && text[at] == '}') {
        // An empty object counts only when nothing but whitespace follows it.
        return skipSpace(text, at + 1) == text.size() ? std::optional(members) : std::nullopt;
    }
    for (;;) {
        if (at >= text.size() || text[at] != '"') {
            return std::nullopt;
        }
        const std::size_t keyEnd = stringEnd(text, at);
        if (keyEnd == std::string_view::npos) {
            return std::nullopt;
        }
        // With no callback and exceptions off, a bad key gives a discarded value, which fails the
        // string test below; a good one comes back with its escapes decoded.
        auto key = nlohmann::json::parse(text.substr(at, keyEnd - at), nullptr, false);
        if (!key.is_string()) {
            return std::nullopt;
        }
        at = skipSpace(text, keyEnd);
        if (at >= text.size() || text[at] != ':') {
            return std::nullopt;
        }
        const std::size_t start = skipSpace(text, at + 1);
        const std::size_t end = valueEnd(text, start);
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        // Trailing whitespace before the ',' or '}' is cut from the value text, and a value left
        // empty, as in `"a": ,`, refuses the whole object.
        std::size_t last = end;
        while (last > start && isSpace(text[last - 1])) {
            --last;
        }
        if (last == start) {
            return std::nullopt;
        }
        // The value is a view into `text`, so the caller must keep the text alive while the
        // members are used.
        members.push_back({key.get<std::string>(), text.substr(start, last - start)});
        if (text[end] == '}') {
            return skipSpace(text, end + 1) == text.size() ? std::optional(std::move(members))
                                                           : std::nullopt;
        }
        // A trailing comma before '}' is refused on the next round, since a key must start with a
        // quote.
        at = skipSpace(text, end + 1);
    }
}

std::string JsonMembers::objectText(
    const std::vector<std::pair<std::string, std::string>>& members) {
    // The map orders keys by std::string comparison, and insert_or_assign lets a later member of a
    // key replace an earlier one; the pointers stay valid only during this call.
    std::map<std::string, const std::string*> sorted;
    for (const auto& [key, value] : members) {
        sorted.insert_or_assign(key, &value);
    }
    std::string out = "{";
    for (const auto& [key, value] : sorted) {
        // More than the opening brace means a member is already written and needs a separating
        // comma.
        if (out.size() > 1) {
            out += ',';
        }
        // Dumping the key as a JSON string adds its quotes and escapes.
        out += Json::dumpSorted(nlohmann::json(key));
        out += ':';
        out += *value;
    }
    out += '}';
    return out;
}

}  // namespace vz
