#pragma once

#include <cstdint>

namespace vz {

// How one run of a custom command's process ended.
struct ActionRunResult {
    enum Kind { failed, couldNotStart, succeeded, timedOut, cancelled };
    Kind kind = succeeded;
    // For `failed`: the exit status (1 to 255), the negated number of the signal that ended the
    // child, or -1 when it could not be reaped. For `couldNotStart`: the error number of the
    // start.
    std::int32_t code = 0;

    static ActionRunResult failure(std::int32_t status) { return {failed, status}; }
    static ActionRunResult notStarted(std::int32_t error) { return {couldNotStart, error}; }
    static ActionRunResult success() { return {succeeded, 0}; }
    static ActionRunResult timeout() { return {timedOut, 0}; }
    static ActionRunResult cancellation() { return {cancelled, 0}; }

    bool isSuccess() const { return kind == succeeded; }
    bool operator==(const ActionRunResult&) const = default;
};

}  // namespace vz
