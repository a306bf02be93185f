/*
 * Typed getters over Defaults: each reads the key's value once and gives none when there is no
 * value or the value's typed accessor gives none; stringArray adds an all-or-nothing conversion of
 * an array.
 */
#include "core/base/Defaults.hpp"

namespace vz {

std::vector<std::string> Defaults::keys() const {
    std::vector<std::string> out;
    // Keys come in the iteration order of dictionaryRepresentation(); the values are dropped.
    for (const auto& [key, _] : dictionaryRepresentation()) {
        out.push_back(key);
    }
    return out;
}

std::optional<bool> Defaults::boolean(const std::string& key) const {
    auto v = value(key);
    // The accessor's optional is passed through as is, so a caller cannot tell a missing key from
    // an accessor result of none.
    return v ? v->boolValue() : std::nullopt;
}

std::optional<std::int64_t> Defaults::integer(const std::string& key) const {
    auto v = value(key);
    return v ? v->integerValue() : std::nullopt;
}

std::optional<double> Defaults::number(const std::string& key) const {
    auto v = value(key);
    return v ? v->numberValue() : std::nullopt;
}

std::optional<std::string> Defaults::string(const std::string& key) const {
    auto v = value(key);
    // The accessor's result is tested before it is dereferenced and its text copied out.
    if (v && v->stringValue()) {
        return *v->stringValue();
    }
    return std::nullopt;
}

std::optional<Data> Defaults::data(const std::string& key) const {
    auto v = value(key);
    if (v && v->dataValue()) {
        return *v->dataValue();
    }
    return std::nullopt;
}

std::optional<Date> Defaults::date(const std::string& key) const {
    auto v = value(key);
    return v ? v->dateValue() : std::nullopt;
}

std::optional<DefaultsValue::Array> Defaults::array(const std::string& key) const {
    auto v = value(key);
    if (v && v->arrayValue()) {
        return *v->arrayValue();
    }
    return std::nullopt;
}

std::optional<DefaultsValue::Dictionary> Defaults::dictionary(const std::string& key) const {
    auto v = value(key);
    if (v && v->dictionaryValue()) {
        return *v->dictionaryValue();
    }
    return std::nullopt;
}

std::optional<std::vector<std::string>> Defaults::stringArray(const std::string& key) const {
    auto list = array(key);
    if (!list) {
        return std::nullopt;
    }
    std::vector<std::string> out;
    out.reserve(list->size());
    for (const auto& item : *list) {
        // One non-string element makes the whole result none rather than a shorter list: ["a", 1]
        // gives none, while an empty array gives an empty list.
        if (!item.stringValue()) {
            return std::nullopt;
        }
        out.push_back(*item.stringValue());
    }
    return out;
}

}  // namespace vz
