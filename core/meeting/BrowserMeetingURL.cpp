/*
 * Decides whether a tab address is a Google Meet or Microsoft Teams call. The address is parsed,
 * its scheme must be https, and its host is percent-decoded, lower-cased and looked up exactly in
 * one service's fixed host set. A Meet host also needs a decoded path that is one meeting code,
 * while a Teams host accepts any path.
 */
#include "core/meeting/BrowserMeetingURL.hpp"

#include "core/base/Text.hpp"
#include "core/base/URLComponents.hpp"

namespace vz {

namespace {

// The text with its percent escapes decoded; none when an escape is broken or the result is not
// UTF-8.
std::optional<std::string> percentDecodedUTF8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        // A percent sign needs two characters after it: for "a%4" (size 3) i is 1 and 1 + 2 >= 3,
        // so the text is rejected, while "%2F" decodes to 2 * 16 + 15 = 47, the '/' byte.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = URLComponents::hexValue(text[i + 1]);
        const int low = URLComponents::hexValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        out.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    // Decoded bytes need not form UTF-8, as with a lone "%FF", and then the whole text is
    // rejected.
    if (!Text::isValidUTF8(out)) {
        return std::nullopt;
    }
    return out;
}

bool isLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}

}  // namespace

const BrowserMeetingURL::Hosts& BrowserMeetingURL::meetHosts() {
    static const Hosts hosts{"meet.google.com"};
    return hosts;
}

const BrowserMeetingURL::Hosts& BrowserMeetingURL::teamsHosts() {
    static const Hosts hosts{"teams.microsoft.com", "teams.live.com", "teams.cloud.microsoft"};
    return hosts;
}

bool BrowserMeetingURL::isMeetPath(std::string_view path) {
    // Length 13 fits "/abc-defg-hij": one slash, 3 + 4 + 3 letters, and hyphens at indexes 4 and
    // 9; every other index from 1 must be a lower-case letter.
    if (path.size() != 13 || path[0] != '/' || path[4] != '-' || path[9] != '-') {
        return false;
    }
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (i != 4 && i != 9 && !isLowerLetter(path[i])) {
            return false;
        }
    }
    return true;
}

std::optional<BrowserMeetingService> BrowserMeetingURL::service(
    std::optional<std::string_view> address) {
    if (!address) {
        return std::nullopt;
    }
    auto url = URLComponents::parse(*address);
    if (!url || !url->scheme || Text::lowercased(*url->scheme) != "https" || !url->host) {
        return std::nullopt;
    }
    auto host = percentDecodedUTF8(*url->host);
    if (!host || host->empty()) {
        return std::nullopt;
    }
    const std::string name = Text::lowercased(*host);
    // A Meet host with any other path, such as its home page, gives no call and is not tried
    // against the Teams hosts.
    if (meetHosts().contains(name)) {
        auto path = percentDecodedUTF8(url->path);
        if (path && isMeetPath(*path)) {
            return BrowserMeetingService::meet;
        }
        return std::nullopt;
    }
    if (teamsHosts().contains(name)) {
        return BrowserMeetingService::teams;
    }
    return std::nullopt;
}

bool BrowserMeetingURL::containsMeeting(const std::vector<std::string>& addresses) {
    for (const auto& address : addresses) {
        if (service(address)) {
            return true;
        }
    }
    return false;
}

}  // namespace vz
