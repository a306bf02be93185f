#include "core/base/Json.hpp"

#include <cmath>
#include <limits>
#include <map>

namespace vz {

bool Json::nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                if (++depth > limit) {
                    return false;
                }
                break;
            case ']':
            case '}':
                --depth;
                break;
            default:
                break;
        }
    }
    return true;
}

std::optional<nlohmann::json> Json::parse(std::string_view text) {
    // The parser itself does not recurse, but copying, printing and every reader of the result
    // do: a hostile file of a few kilobytes could nest deep enough to overflow the stack.
    if (!nestsWithin(text)) {
        return std::nullopt;
    }
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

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
    std::size_t depth = 0;
    for (std::size_t i = at; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            i = stringEnd(text, i);
            if (i == std::string_view::npos) {
                return i;
            }
            --i;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) {
                return c == '}' ? i : std::string_view::npos;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

}  // namespace

std::optional<std::vector<Json::MemberText>> Json::objectMembers(std::string_view text) {
    std::vector<MemberText> members;
    std::size_t at = skipSpace(text, 0);
    if (at >= text.size() || text[at] != '{') {
        return std::nullopt;
    }
    at = skipSpace(text, at + 1);
    if (at < text.size() && text[at] == '}') {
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
        std::size_t last = end;
        while (last > start && isSpace(text[last - 1])) {
            --last;
        }
        if (last == start) {
            return std::nullopt;
        }
        members.push_back({key.get<std::string>(), text.substr(start, last - start)});
        if (text[end] == '}') {
            return skipSpace(text, end + 1) == text.size() ? std::optional(std::move(members))
                                                           : std::nullopt;
        }
        at = skipSpace(text, end + 1);
    }
}

std::string Json::objectText(const std::vector<std::pair<std::string, std::string>>& members) {
    std::map<std::string, const std::string*> sorted;
    for (const auto& [key, value] : members) {
        sorted.insert_or_assign(key, &value);
    }
    std::string out = "{";
    for (const auto& [key, value] : sorted) {
        if (out.size() > 1) {
            out += ',';
        }
        out += dumpSorted(nlohmann::json(key));
        out += ':';
        out += *value;
    }
    out += '}';
    return out;
}

std::string Json::dumpSorted(const nlohmann::json& json) {
    return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::dumpPretty(const nlohmann::json& json) {
    return json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

const nlohmann::json* Json::member(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

std::optional<std::string> Json::string(const nlohmann::json& object, std::string_view key) {
    const auto* m = member(object, key);
    if (m && m->is_string()) {
        return m->get<std::string>();
    }
    return std::nullopt;
}

std::optional<bool> Json::boolean(const nlohmann::json& object, std::string_view key) {
    const auto* m = member(object, key);
    if (m && m->is_boolean()) {
        return m->get<bool>();
    }
    return std::nullopt;
}

std::optional<std::int64_t> Json::asInteger(const nlohmann::json& value) {
    if (value.is_number_integer() && !value.is_number_unsigned()) {
        return value.get<std::int64_t>();
    }
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            return static_cast<std::int64_t>(u);
        }
        return std::nullopt;
    }
    if (value.is_number_float()) {
        double d = value.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9.2e18 && d <= 9.2e18) {
            return static_cast<std::int64_t>(d);
        }
    }
    return std::nullopt;
}

std::optional<std::int64_t> Json::integer(const nlohmann::json& object, std::string_view key) {
    const auto* m = member(object, key);
    return m ? asInteger(*m) : std::nullopt;
}

std::optional<double> Json::number(const nlohmann::json& object, std::string_view key) {
    const auto* m = member(object, key);
    if (m && m->is_number()) {
        return m->get<double>();
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> Json::asStringList(const nlohmann::json& value) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    out.reserve(value.size());
    for (const auto& item : value) {
        if (!item.is_string()) {
            return std::nullopt;
        }
        out.push_back(item.get<std::string>());
    }
    return out;
}

}  // namespace vz
