/*
 * Finds the bus connection serving a process, kept in a map from connection to process id that is
 * rebuilt from the registry's list of applications whenever a lookup misses. Connections already
 * known keep their process without asking again, and the new ones are asked together in one
 * batched call.
 */
#include "platform/desktop/AtspiConnections.hpp"

#include <vector>

namespace vz {

Expected<std::optional<std::string>, AtspiFailure> AtspiConnections::connectionOf(
    AtspiTransport& transport, std::int32_t pid, float timeout) {
    for (const auto& [bus, process] : processes_) {
        if (process == pid) {
            return std::optional<std::string>(bus);
        }
    }
    // Not seen yet: ask the registry for the apps, and the bus for the processes of new ones.
    const AtspiCall list{AtspiCall::Kind::applications, {}};
    auto listed = transport.call({&list, 1}, timeout);
    const auto* apps = std::get_if<std::vector<AtspiRef>>(&listed.front());
    if (!apps) {
        const auto* failure = std::get_if<AtspiFailure>(&listed.front());
        // A reply that holds neither a list nor a failure counts as refused.
        return unexpected(failure ? *failure : AtspiFailure::refused);
    }
    std::unordered_map<std::string, std::int32_t> seen;
    std::vector<AtspiCall> calls;
    for (const AtspiRef& app : *apps) {
        if (auto known = processes_.find(app.bus); known != processes_.end()) {
            // Only connections still listed are carried over, so departed ones drop out of the
            // map.
            seen.insert(*known);
        } else {
            calls.push_back({AtspiCall::Kind::processID, {app.bus, {}}});
        }
    }
    auto replies = transport.call(calls, timeout);
    for (std::size_t i = 0; i < calls.size(); ++i) {
        // A connection whose process could not be read is left out, so the next miss asks for it
        // again.
        if (const auto* process = std::get_if<std::int64_t>(&replies[i])) {
            seen.emplace(calls[i].target.bus, static_cast<std::int32_t>(*process));
        }
    }
    processes_ = std::move(seen);
    for (const AtspiRef& app : *apps) {
        auto known = processes_.find(app.bus);
        if (known != processes_.end() && known->second == pid) {
            return std::optional<std::string>(app.bus);
        }
    }
    // No listed application belongs to `pid`.
    return std::optional<std::string>();
}

}  // namespace vz
