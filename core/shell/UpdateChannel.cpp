#include "core/shell/UpdateChannel.hpp"

#include "core/base/Text.hpp"

namespace vz {

std::optional<UpdateChannel> UpdateChannel::fromRaw(std::string_view raw) {
    if (raw == "release") {
        return release;
    }
    if (raw == "beta") {
        return beta;
    }
    return std::nullopt;
}

std::set<std::string> UpdateChannel::feedChannels() const {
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

const std::string& UpdateChannel::helpWhileOff() {
    static const std::string text =
        "Opens the download page; beta builds are the packages marked beta.";
    return text;
}

bool UpdateChannel::isBeta(const std::optional<std::string>& version) {
    return version && Text::lowercased(*version).find("beta") != std::string::npos;
}

std::optional<std::string> UpdateChannel::menuLine(const std::optional<std::string>& version) {
    if (!isBeta(version)) {
        return std::nullopt;
    }
    return "Version " + *version + " · Beta";
}

}  // namespace vz
