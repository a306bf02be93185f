#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vz {

// What asking Chrome for the addresses of its windows' active tabs gave.
struct TabURLOutcome {
    enum class Kind : std::uint8_t {
        // The query ran and gave these addresses (none when Chrome is not running or has no
        // windows).
        urls,
        // The system refused the query permission to control Chrome.
        denied,
        // Anything else: the helper did not start, the time limit passed, the script failed.
        failed,
    };
    Kind kind = Kind::failed;
    // For `urls`.
    std::vector<std::string> addresses{};

    static TabURLOutcome urls(std::vector<std::string> addresses) {
        return TabURLOutcome{Kind::urls, std::move(addresses)};
    }
    static TabURLOutcome denied() { return TabURLOutcome{Kind::denied, {}}; }
    static TabURLOutcome failed() { return TabURLOutcome{Kind::failed, {}}; }

    bool operator==(const TabURLOutcome&) const = default;
};

}  // namespace vz
