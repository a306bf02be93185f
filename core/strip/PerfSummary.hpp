#pragma once

#include <optional>

#include <nlohmann/json.hpp>

namespace vz {

// The figures of one timing series: its median, 95th percentile, largest sample and count.
struct PerfSummary {
    double p50 = 0;
    double p95 = 0;
    double max = 0;
    int n = 0;

    nlohmann::json toJson() const;
    // Needs all four members (other members are ignored); none otherwise.
    static std::optional<PerfSummary> fromJson(const nlohmann::json& json);

    bool operator==(const PerfSummary&) const = default;
};

}  // namespace vz
