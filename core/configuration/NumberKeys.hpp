#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace vz {

// The bookkeeping of the digit keys 1 to 6 that press the strip's first six buttons while it is
// open: which are wanted, which are registered, and which were given up after failing twice.
struct NumberKeys {
    std::set<int> registered;
    std::map<int, int> failures;

    // The key codes of the digit keys 1 to 6 (digit 5 is 23, digit 6 is 22).
    static constexpr std::array<std::uint32_t, 6> keyCodes = {18, 19, 20, 21, 23, 22};
    static constexpr int maxAttempts = 2;

    static std::set<int> wanted(bool visible, const std::vector<bool>& enabled, bool searchOpen);

    struct Changes {
        std::vector<int> toRegister;
        std::vector<int> toUnregister;
        bool operator==(const Changes&) const = default;
    };
    // Unregisters what is no longer wanted at once and answers what to register; an empty wanted
    // set clears the failures, so given-up digits get new chances when the strip opens again.
    Changes sync(const std::set<int>& wantedKeys);
    bool isGivenUp(int index) const;
    void record(int index, bool success);
    std::set<int> badges(const std::set<int>& wantedKeys) const;

    bool operator==(const NumberKeys&) const = default;
};

}  // namespace vz
