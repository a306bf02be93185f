#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace vz {

// The element at `index` when the index lies within the list; none otherwise.
template <class T>
std::optional<T> element(const std::vector<T>& list, long long index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        return std::nullopt;
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace vz
