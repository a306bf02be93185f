/*
 * Wraps nlohmann's JSON with a parser that refuses overly nested text before parsing and answers
 * none instead of throwing, two dump styles that replace invalid UTF-8 rather than throw, and
 * lookups that read an object's member only when it has the expected JSON type.
 */
#include "core/base/Json.hpp"

#include <cmath>
#include <limits>

namespace vz {

// A textual prescan, not a validator: it counts open brackets outside strings and fails as soon as
// the count passes the limit. With limit 1, "[[1]]" fails at its second "[", while ["[[["] passes
// because brackets inside the string are skipped; malformed text is left to the parser.
bool Json::nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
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
    // With exceptions off, a syntax error yields a discarded value, turned into none here.
    auto json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) {
        return std::nullopt;
    }
    return json;
}

std::string Json::dumpSorted(const nlohmann::json& json) {
    // Compact, on one line; members come out in key order since the object type is a std::map.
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
    // Three paths: a signed integer as it is, an unsigned one only up to the int64 maximum, and a
    // float only when whole and within ±9.2e18, which keeps the cast inside int64's range. 3.0
    // gives 3; 3.5 and 1e19 give none.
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
    // Any JSON number, whole or not, is read as a double.
    if (m && m->is_number()) {
        return m->get<double>();
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> Json::asStringList(const nlohmann::json& value) {
    // All or nothing: one item that is not text gives none; an empty array gives an empty list.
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
