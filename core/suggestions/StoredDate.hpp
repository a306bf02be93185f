#pragma once

#include <cstddef>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "core/base/Date.hpp"

namespace vz {

// Dates in the stored usage log and suggestion state: a JSON number of seconds, with fraction,
// since 1 January 2001 00:00:00 UTC (the home platform's reference date).
struct StoredDate {
    StoredDate() = delete;

    // 2001-01-01 00:00:00 UTC in seconds since 1970.
    static constexpr double referenceDate = 978'307'200;

    static nlohmann::ordered_json toJSON(Date date);
    // None unless the value is a finite number.
    static std::optional<Date> fromJSON(const nlohmann::json& value);

    static nlohmann::ordered_json listToJSON(const std::vector<Date>& dates);
    // None unless the value is an array of such numbers. Every element is checked; only the last
    // `keepLast` are kept, so a stored list of any length costs no more than that.
    static std::optional<std::vector<Date>> listFromJSON(
        const nlohmann::json& value,
        std::size_t keepLast = std::numeric_limits<std::size_t>::max());
};

}  // namespace vz
