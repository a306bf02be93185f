/*
 * Converts the update channel to and from its stored text and its feed channel names. It supplies
 * the picker's help texts, and tells a beta build apart by its version text for the status menu's
 * version line.
 */
#include "core/shell/UpdateChannel.hpp"

#include "core/base/Text.hpp"

namespace vz {

std::optional<UpdateChannel> UpdateChannel::fromRaw(std::string_view raw) {
    // The match is exact and case-sensitive, so "Beta" or " beta" gives no value.
    if (raw == "release") {
        return release;
    }
    if (raw == "beta") {
        return beta;
    }
    return std::nullopt;
}

std::set<std::string> UpdateChannel::feedChannels() const {
    // Release adds no channel, so only the default feed is followed; Beta adds "beta" to it.
    if (value_ == beta) {
        return {"beta"};
    }
    return {};
}

const std::string& UpdateChannel::help() {
    static const std::string text =
        "Beta gets new features first and may have bugs. You can switch back any time; you'll "
        "get the next release that is newer than your version.";
    return text;
}

const std::string& UpdateChannel::helpWithoutUpdates() {
    static const std::string text =
        "Vuviduzo does not update itself here, so this choice downloads nothing: Check for "
        "Updates… in the tray icon’s menu opens the download page, where the betas are the "
        "packages with “beta” in their name. Betas get new features first and may have bugs.";
    return text;
}

const std::string& UpdateChannel::helpWhileOff() {
    static const std::string text =
        "Opens vuviduzo.app/download, where beta builds are the packages with “beta” in their "
        "name.";
    return text;
}

bool UpdateChannel::isBeta(const std::optional<std::string>& version) {
    // The version is lowercased first, so "2.0-Beta1" counts as a beta; a missing version never
    // does.
    return version && Text::lowercased(*version).find("beta") != std::string::npos;
}

std::optional<std::string> UpdateChannel::menuLine(const std::optional<std::string>& version) {
    if (!isBeta(version)) {
        return std::nullopt;
    }
    // For version "2.1-beta3" this yields "Version 2.1-beta3 · Beta".
    return "Version " + *version + " · Beta";
}

}  // namespace vz
