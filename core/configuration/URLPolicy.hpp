#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vz {

// Which links a custom command may open: http and https with a host, mailto with an address, and
// two kinds of raycast link. Everything else, and any text with white space inside, is refused.
struct URLPolicy {
    static const std::set<std::string>& allowedSchemes();
    static const std::set<std::string>& raycastHosts();

    // The link to open (the trimmed text as typed, letter case kept), or none.
    static std::optional<std::string> url(std::string_view text);
};

}  // namespace vz
