#pragma once

#include <cstddef>
#include <functional>
#include <optional>

namespace vz {

// Mixes a value's hash into a running seed, so that composite keys hash their fields in order.
inline void hashCombine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// An absent value mixes in 0; a present one its hash plus one, so none differs from the value 0.
template <class T>
void hashCombineOptional(std::size_t& seed, const std::optional<T>& value) {
    hashCombine(seed, value ? std::hash<T>{}(*value) + 1 : 0);
}

}  // namespace vz
