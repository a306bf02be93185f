#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/meeting/BrowserMeetingService.hpp"

namespace vz {

// Which tab addresses are calls of which web meeting service. Pure; the tables are built once
// and never change.
struct BrowserMeetingURL {
    BrowserMeetingURL() = delete;

    using Hosts = std::unordered_set<std::string>;
    // The host of the Google Meet web app.
    static const Hosts& meetHosts();
    // The hosts of the Microsoft Teams web app: for work accounts, for personal accounts, and
    // its cloud host.
    static const Hosts& teamsHosts();
    // A Meet path is one meeting code: three, four and three lower-case letters joined by
    // hyphens, as in "/abc-defg-hij".
    static constexpr std::string_view meetPathPattern = "^/[a-z]{3}-[a-z]{4}-[a-z]{3}$";
    static bool isMeetPath(std::string_view path);

    // The service whose call the address is: an https address whose host, lower-cased and
    // without its port, is exactly one of the service's hosts (no sub-domain), and for Meet
    // whose decoded path is a meeting code. None otherwise.
    static std::optional<BrowserMeetingService> service(std::optional<std::string_view> address);
    // Whether any of the addresses is a call (it stops at the first).
    static bool containsMeeting(const std::vector<std::string>& addresses);
};

}  // namespace vz
