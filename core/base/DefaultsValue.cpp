/*
 * Converts a defaults value between its typed variant and the JSON stored in a domain file, and
 * reads typed values out of the variant. toJson walks lists and dictionaries recursively, tagging
 * what plain JSON cannot carry as one-member objects; fromJson undoes the tags and the key
 * escaping, counts nesting depth as it descends, and fails as a whole if any nested item fails.
 * The accessors here answer none when the variant holds another type.
 */
#include "core/base/DefaultsValue.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/base/Crypto.hpp"
#include "core/base/Json.hpp"

namespace vz {

std::optional<bool> DefaultsValue::boolValue() const {
    if (const auto* b = std::get_if<bool>(&storage_)) {
        return *b;
    }
    return std::nullopt;
}

std::optional<std::int64_t> DefaultsValue::integerValue() const {
    if (const auto* i = std::get_if<std::int64_t>(&storage_)) {
        return *i;
    }
    return std::nullopt;
}

// An integer converts to the nearest double, so magnitudes past 2^53 may lose their last digits; a
// Boolean, though held in the same variant, answers none.
std::optional<double> DefaultsValue::numberValue() const {
    if (const auto* i = std::get_if<std::int64_t>(&storage_)) {
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(&storage_)) {
        return *d;
    }
    return std::nullopt;
}

std::optional<Date> DefaultsValue::dateValue() const {
    if (const auto* d = std::get_if<Date>(&storage_)) {
        return *d;
    }
    return std::nullopt;
}

namespace {

// A dictionary key starting with "$" gets one more, so a user key such as "$date" is written as
// "$$date" and is never taken for a tagged value on reading.
std::string escapeKey(const std::string& key) {
    return key.starts_with('$') ? "$" + key : key;
}

// Strips exactly one "$" from a key starting with "$$": "$$date" reads back as "$date", "$$$x" as
// "$$x". A key with a single leading "$", which toJson never writes, is kept as it is.
std::string unescapeKey(const std::string& key) {
    return key.starts_with("$$") ? key.substr(1) : key;
}

}  // namespace

nlohmann::json DefaultsValue::toJson() const {
    using nlohmann::json;
    struct Visitor {
        json operator()(bool v) const { return v; }
        json operator()(std::int64_t v) const { return v; }
        // NaN and the infinities have no JSON number form, so they go out as tagged text; finite
        // doubles stay plain numbers.
        json operator()(double v) const {
            if (std::isnan(v)) {
                return json{{"$double", "nan"}};
            }
            if (std::isinf(v)) {
                return json{{"$double", v > 0 ? "inf" : "-inf"}};
            }
            return v;
        }
        json operator()(const std::string& v) const { return v; }
        json operator()(const Data& v) const { return json{{"$data", Crypto::base64Encode(v)}}; }
        json operator()(Date v) const { return json{{"$date", v.secondsSince1970}}; }
        json operator()(const Array& v) const {
            json out = json::array();
            for (const auto& item : v) {
                out.push_back(item.toJson());
            }
            return out;
        }
        json operator()(const Dictionary& v) const {
            json out = json::object();
            for (const auto& [key, item] : v) {
                out[escapeKey(key)] = item.toJson();
            }
            return out;
        }
    };
    return std::visit(Visitor{}, storage_);
}

std::optional<DefaultsValue> DefaultsValue::fromJson(const nlohmann::json& json) {
    return fromJson(json, 0);
}

std::optional<DefaultsValue> DefaultsValue::fromJson(const nlohmann::json& json, int depth) {
    // Only lists and objects are refused at the limit; a scalar at that depth is still read. The
    // public overload starts at depth 0 and each nested list or dictionary adds one.
    if (json.is_structured() && depth >= Json::maxDepth) {
        return std::nullopt;  // deeper than anything this program writes
    }
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return DefaultsValue(json.get<bool>());
        case nlohmann::json::value_t::number_integer:
            return DefaultsValue(json.get<std::int64_t>());
        // An unsigned number above the int64 maximum, such as 18446744073709551615, cannot be an
        // integer here and is kept as a double, losing exactness; smaller ones become integers.
        case nlohmann::json::value_t::number_unsigned: {
            auto u = json.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                return DefaultsValue(static_cast<double>(u));
            }
            return DefaultsValue(static_cast<std::int64_t>(u));
        }
        case nlohmann::json::value_t::number_float:
            return DefaultsValue(json.get<double>());
        case nlohmann::json::value_t::string:
            return DefaultsValue(json.get<std::string>());
        case nlohmann::json::value_t::array: {
            Array out;
            out.reserve(json.size());
            for (const auto& item : json) {
                auto value = fromJson(item, depth + 1);
                if (!value) {
                    return std::nullopt;
                }
                out.push_back(std::move(*value));
            }
            return DefaultsValue(std::move(out));
        }
        case nlohmann::json::value_t::object: {
            // Only a one-member object can be a tagged value; a known tag holding a value of the
            // wrong shape fails the whole read instead of becoming a dictionary.
            if (json.size() == 1) {
                const std::string& key = json.begin().key();
                const nlohmann::json& item = json.begin().value();
                if (key == "$data") {
                    if (!item.is_string()) {
                        return std::nullopt;
                    }
                    auto bytes = Crypto::base64Decode(item.get_ref<const std::string&>());
                    return bytes ? std::optional<DefaultsValue>(DefaultsValue(std::move(*bytes)))
                                 : std::nullopt;
                }
                if (key == "$date") {
                    // Any JSON number is taken as the seconds, whole or not.
                    return item.is_number() ? std::optional<DefaultsValue>(
                                                  DefaultsValue(Date{item.get<double>()}))
                                            : std::nullopt;
                }
                if (key == "$double") {
                    if (item == "nan") {
                        return DefaultsValue(std::numeric_limits<double>::quiet_NaN());
                    }
                    if (item == "inf") {
                        return DefaultsValue(std::numeric_limits<double>::infinity());
                    }
                    if (item == "-inf") {
                        return DefaultsValue(-std::numeric_limits<double>::infinity());
                    }
                    return std::nullopt;
                }
            }
            // Any other object, including a one-member one with an unknown key, is a dictionary;
            // one unreadable member fails it entirely.
            Dictionary out;
            for (const auto& [key, item] : json.items()) {
                auto value = fromJson(item, depth + 1);
                if (!value) {
                    return std::nullopt;
                }
                out.emplace(unescapeKey(key), std::move(*value));
            }
            return DefaultsValue(std::move(out));
        }
        // JSON null, and any other type not listed above, has no defaults type.
        default:
            return std::nullopt;
    }
}

}  // namespace vz
