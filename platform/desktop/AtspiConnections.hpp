#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/api/Expected.hpp"
#include "platform/desktop/AtspiTransport.hpp"

namespace vz {

// Which connection on the accessibility bus serves a process's application: the registry lists
// the applications, the bus names the process behind each connection. What was learnt is kept
// and asked again only for a process not seen yet. Not locked: its owner serialises the calls.
class AtspiConnections {
  public:
    // The process's connection; none when no application of it is on the bus; the failure when
    // the registry could not be asked.
    Expected<std::optional<std::string>, AtspiFailure> connectionOf(AtspiTransport& transport,
                                                                    std::int32_t pid,
                                                                    float timeout);
    // The connection has gone; it may be made again for another process.
    void forget(const std::string& bus) { processes_.erase(bus); }

  private:
    std::unordered_map<std::string, std::int32_t> processes_;
};

}  // namespace vz
