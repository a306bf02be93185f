#include "core/shell/LoginItemPolicy.hpp"

#include <filesystem>

namespace vz {

namespace {

// The path in its standard form: "." and ".." resolved as written, no trailing slash (but "/"
// itself).
std::filesystem::path standardized(const std::string& path) {
    auto normal = std::filesystem::path(path).lexically_normal();
    if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path()) {
        normal = normal.parent_path();
    }
    return normal;
}

}  // namespace

const std::string& LoginItemPolicy::whyApplications() {
    static const std::string text =
        "macOS starts the copy that registers itself as a login item. This copy runs from "
        "somewhere other than the Applications folder in your home folder, so it would register a "
        "copy that may move or be replaced. Login startup is available once Vuviduzo runs from "
        "~/Applications.";
    return text;
}

bool LoginItemPolicy::canToggle(const std::string& bundlePath, const std::string& home) {
    const auto bundle = standardized(bundlePath);
    const auto applications = standardized((std::filesystem::path(home) / "Applications").string());
    if (bundle.extension() != ".app") {
        return false;
    }
    return bundle.parent_path() == applications;
}

bool LoginItemPolicy::isOn(LoginItemStatus status) {
    return status == LoginItemStatus::enabled || status == LoginItemStatus::requiresApproval;
}

bool LoginItemPolicy::canTurnOffStale(LoginItemStatus status, bool canToggle) {
    return isOn(status) && !canToggle;
}

std::optional<std::string> LoginItemPolicy::explanation(LoginItemStatus status, bool canToggle) {
    if (!canToggle) {
        return "Move Vuviduzo to ~/Applications to enable login startup.";
    }
    switch (status) {
        case LoginItemStatus::notRegistered:
        case LoginItemStatus::enabled:
            return std::nullopt;
        case LoginItemStatus::requiresApproval:
            return "macOS needs your approval: turn Vuviduzo on in System Settings › General › "
                   "Login Items.";
        case LoginItemStatus::notFound:
            return "macOS could not find this copy of Vuviduzo as a login item.";
    }
    return std::nullopt;
}

}  // namespace vz
