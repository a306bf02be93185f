#pragma once

#include <cstdint>

namespace vz {

// Orders scrub previews and committed seeks of the now-playing slider. Every request takes the
// next generation; a preview is still worth sending only while nothing newer was issued, a
// commit unless a newer commit was issued.
struct SeekSequencer {
    std::int64_t generation = 0;
    std::int64_t lastCommit = 0;

    std::int64_t preview() { return ++generation; }
    std::int64_t commit() {
        lastCommit = ++generation;
        return lastCommit;
    }
    bool shouldSend(std::int64_t g, bool isCommit) const {
        return isCommit ? g >= lastCommit : g == generation && lastCommit < g;
    }

    bool operator==(const SeekSequencer&) const = default;
};

}  // namespace vz
