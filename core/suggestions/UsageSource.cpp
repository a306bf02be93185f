/*
 * Converts a usage source to and from its stored raw string. fromRaw tries each case's rawValue in
 * turn, so the two directions stay in step, and an unknown string gives none.
 */
#include "core/suggestions/UsageSource.hpp"

namespace vz {

std::optional<UsageSource> UsageSource::fromRaw(std::string_view raw) {
    for (auto value : allCases()) {
        if (UsageSource(value).rawValue() == raw) {
            return value;
        }
    }
    return std::nullopt;
}

std::string UsageSource::rawValue() const {
    switch (value_) {
        case search:
            return "search";
        case pick:
            return "pick";
        case strip:
            return "strip";
        case pin:
            return "pin";
    }
    return "search";
}

}  // namespace vz
