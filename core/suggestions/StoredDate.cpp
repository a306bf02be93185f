/*
 * Converts dates to and from the stored JSON form, which counts seconds from referenceDate rather
 * than from 1970. fromJSON rejects non-numbers and non-finite values, and listFromJSON applies
 * that check to every element before keeping only the last ones.
 */
#include "core/suggestions/StoredDate.hpp"

#include <cmath>

namespace vz {

nlohmann::ordered_json StoredDate::toJSON(Date date) {
    // A date of 978307260 seconds since 1970 is stored as 60.
    return date.secondsSince1970 - referenceDate;
}

std::optional<Date> StoredDate::fromJSON(const nlohmann::json& value) {
    if (!value.is_number()) {
        return std::nullopt;
    }
    const double seconds = value.get<double>();
    if (!std::isfinite(seconds)) {
        return std::nullopt;
    }
    return Date{seconds + referenceDate};
}

nlohmann::ordered_json StoredDate::listToJSON(const std::vector<Date>& dates) {
    auto list = nlohmann::ordered_json::array();
    for (const Date& date : dates) {
        list.push_back(toJSON(date));
    }
    return list;
}

std::optional<std::vector<Date>> StoredDate::listFromJSON(const nlohmann::json& value,
                                                          std::size_t keepLast) {
    if (!value.is_array()) {
        return std::nullopt;
    }
    // With 7 stored dates and keepLast 5, the first 2 are skipped. A bad element fails the whole
    // list, even a skipped one.
    const std::size_t skipped = value.size() > keepLast ? value.size() - keepLast : 0;
    std::vector<Date> dates;
    dates.reserve(value.size() - skipped);
    std::size_t index = 0;
    for (const auto& element : value) {
        auto date = fromJSON(element);
        if (!date) {
            return std::nullopt;
        }
        if (index++ >= skipped) {
            dates.push_back(*date);
        }
    }
    return dates;
}

}  // namespace vz
