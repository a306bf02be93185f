#pragma once

#include "core/base/Defaults.hpp"
#include "core/suggestions/SuggestState.hpp"
#include "core/suggestions/UsageLog.hpp"

namespace vz {

// The usage log and the suggestion state in the defaults domain, each as the UTF-8 bytes of its
// JSON under its own key. Both are read whole: a value that cannot be read anywhere counts as
// missing (an empty log, the initial state) and stays stored until the next save replaces it.
// Nothing here reports an error.
struct UsageStore {
    UsageStore() = delete;

    static constexpr const char* logKey = "usage.v1.log";
    static constexpr const char* stateKey = "usage.v1.suggest";

    // The stored log without the records that may no longer be recorded; not pruned.
    static UsageLog loadLog(const Defaults& defaults);
    // The stored state without the keys that may no longer be recorded.
    static SuggestState loadState(const Defaults& defaults);
    // Stores the log; an empty log removes its key.
    static void save(const UsageLog& log, Defaults& defaults);
    // Stores the state, the initial one too.
    static void save(const SuggestState& state, Defaults& defaults);
    // Empties the log and resets the state, keeping the refused and the coached commands.
    // Writes nothing.
    static void clear(UsageLog& log, SuggestState& state);

    // The stored bytes of each value: compact JSON, members in field order.
    static std::string encoded(const UsageLog& log);
    static std::string encoded(const SuggestState& state);
};

}  // namespace vz
