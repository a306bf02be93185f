/*
 * Lookup tables the context probe consults: each bundle id's address-field identifier, and the
 * roles marking file-manager lists.
 */
#include "core/strip/ContextProbe.hpp"

namespace vz {

const std::map<std::string, std::string, std::less<>>& ContextProbe::addressFieldIDs() {
    // A function-local static is built once, on first use, and that is thread-safe.
    static const std::map<std::string, std::string, std::less<>> ids = {
        {"com.apple.Safari", "WEB_BROWSER_ADDRESS_AND_SEARCH_FIELD"},
        {"com.apple.SafariTechnologyPreview", "WEB_BROWSER_ADDRESS_AND_SEARCH_FIELD"},
    };
    return ids;
}

const std::set<std::string, std::less<>>& ContextProbe::finderListRoles() {
    static const std::set<std::string, std::less<>> roles = {"AXList", "AXOutline", "AXBrowser"};
    return roles;
}

}  // namespace vz
