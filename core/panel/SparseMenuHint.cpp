/*
 * Supports the once-per-app hint: shouldShow relies on std::set::insert reporting true only for an
 * app not already in `shown`.
 */
#include "core/panel/SparseMenuHint.hpp"

namespace vz {

const std::string& SparseMenuHint::communityURL() {
    static const std::string url = "https://vuviduzo.app/community";
    return url;
}

bool SparseMenuHint::shouldShow(const std::optional<std::string>& app, int buttons) {
    if (!app || app->empty() || buttons >= minimumButtons) {
        return false;
    }
    return shown.insert(*app).second;
}

}  // namespace vz
