/*
 * Reads builds as decimal integers, compares the stored last build with the current one, and
 * stores the current one in plain decimal form.
 */
#include "core/onboarding/UpdateLaunch.hpp"

#include <charconv>
#include <cstdint>

namespace vz {

namespace {

// A whole decimal number with an optional sign and nothing around it.
std::optional<std::int64_t> decimal(const std::string& text) {
    std::string_view digits = text;
    // from_chars takes a minus but no plus, so a single plus is stripped here; "+-5" is refused.
    if (digits.starts_with('+')) {
        digits.remove_prefix(1);
        if (digits.starts_with('-')) {
            return std::nullopt;
        }
    }
    std::int64_t value = 0;
    const char* end = digits.data() + digits.size();
    auto [next, error] = std::from_chars(digits.data(), end, value);
    if (digits.empty() || error != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool UpdateLaunch::recordLaunch(const std::optional<std::string>& build, Defaults& defaults) {
    if (!build) {
        return false;
    }
    auto current = decimal(*build);
    if (!current) {
        return false;
    }
    std::optional<std::int64_t> earlier;
    if (auto stored = defaults.string(lastBuildKey)) {
        earlier = decimal(*stored);
    }
    // Stored even when no earlier build was readable; "+042" is stored as "42".
    defaults.set(lastBuildKey, std::to_string(*current));
    // A first launch, an equal build or a smaller one answers false.
    return earlier && *earlier < *current;
}

}  // namespace vz
