#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/base/Data.hpp"
#include "core/base/Date.hpp"

namespace vz {

// One value of a defaults domain, typed as the home platform's property lists are: a Boolean, an
// integer, a double, a text, bytes, a date, a list or a dictionary. A Boolean is never read as a
// number and a number never as a Boolean.
class DefaultsValue {
  public:
    using Array = std::vector<DefaultsValue>;
    using Dictionary = std::map<std::string, DefaultsValue>;
    using Storage =
        std::variant<bool, std::int64_t, double, std::string, Data, Date, Array, Dictionary>;

    DefaultsValue() : storage_(false) {}
    DefaultsValue(bool v) : storage_(v) {}
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) DefaultsValue(I v)
        : storage_(static_cast<std::int64_t>(v)) {}
    DefaultsValue(double v) : storage_(v) {}
    DefaultsValue(std::string v) : storage_(std::move(v)) {}
    DefaultsValue(const char* v) : storage_(std::string(v)) {}
    DefaultsValue(Data v) : storage_(std::move(v)) {}
    DefaultsValue(Date v) : storage_(v) {}
    DefaultsValue(Array v) : storage_(std::move(v)) {}
    DefaultsValue(Dictionary v) : storage_(std::move(v)) {}

    const Storage& storage() const { return storage_; }

    bool isBool() const { return std::holds_alternative<bool>(storage_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(storage_); }
    bool isDouble() const { return std::holds_alternative<double>(storage_); }
    bool isNumber() const { return isInteger() || isDouble(); }

    std::optional<bool> boolValue() const;
    // Only a stored integer.
    std::optional<std::int64_t> integerValue() const;
    // A stored integer or double, as a double; never a Boolean.
    std::optional<double> numberValue() const;
    const std::string* stringValue() const { return std::get_if<std::string>(&storage_); }
    const Data* dataValue() const { return std::get_if<Data>(&storage_); }
    std::optional<Date> dateValue() const;
    const Array* arrayValue() const { return std::get_if<Array>(&storage_); }
    const Dictionary* dictionaryValue() const { return std::get_if<Dictionary>(&storage_); }

    bool operator==(const DefaultsValue& other) const { return storage_ == other.storage_; }

    // The stored form in a domain file. Plain JSON where JSON can say it; bytes, dates and
    // non-finite doubles as one-member objects {"$data": base64}, {"$date": seconds since 1970},
    // {"$double": "nan" | "inf" | "-inf"}; dictionary keys that begin with "$" get one more "$".
    nlohmann::json toJson() const;
    // Reads the stored form back; none for JSON null, a malformed tagged value, or lists and
    // dictionaries nested deeper than `Json::maxDepth`.
    static std::optional<DefaultsValue> fromJson(const nlohmann::json& json);

  private:
    static std::optional<DefaultsValue> fromJson(const nlohmann::json& json, int depth);

    Storage storage_;
};

}  // namespace vz
