/*
 * Decides from the program's information dictionary whether in-app updates may start, and supplies
 * the fixed texts and the download page used while they are off. canStart passes only when both
 * the feed entry and the key entry hold strings, isAllowedFeed accepts the feed, and isPublicKey
 * accepts the key.
 */
#include "core/shell/UpdateConfig.hpp"

#include "core/base/Crypto.hpp"
#include "core/base/Text.hpp"
#include "core/base/URLComponents.hpp"

namespace vz {

const std::map<std::string, std::string>& UpdateConfig::httpHeaders() {
    static const std::map<std::string, std::string> headers = {{"Accept-Language", "en"}};
    return headers;
}

const std::string& UpdateConfig::checkHelp() {
    static const std::string text = "Asks the update server whether a newer Vuviduzo is available.";
    return text;
}

const std::string& UpdateConfig::offNotice() {
    static const std::string text =
        "For now, Check for Updates… in the tray icon’s menu downloads the latest Vuviduzo from "
        "the "
        "website.";
    return text;
}

bool UpdateConfig::isAllowedFeed(const std::string& feed) {
    auto url = URLComponents::parse(feed);
    // An address that does not parse, or that lacks a scheme or a non-empty host, is refused
    // before its scheme is looked at.
    if (!url || !url->host || url->host->empty() || !url->scheme) {
        return false;
    }
    // The scheme is compared in lower case, so "HTTPS" passes; the host is compared as given, so
    // only an exact "localhost" allows plain http.
    const std::string scheme = Text::lowercased(*url->scheme);
    if (scheme == "https") {
        return true;
    }
    return scheme == "http" && *url->host == "localhost";
}

bool UpdateConfig::isPublicKey(const std::string& key) {
    // Whitespace and newlines around the key are trimmed before decoding; the key passes only if
    // it decodes to exactly 32 bytes, and text that does not decode fails.
    auto bytes = Crypto::base64Decode(Text::trimmingWhitespaceAndNewlines(key));
    return bytes && bytes->size() == 32;
}

bool UpdateConfig::canStart(const std::optional<DefaultsValue::Dictionary>& info) {
    if (!info || info->empty()) {
        return false;
    }
    auto feed = info->find(feedKey);
    auto key = info->find(publicKeyKey);
    // A missing entry, or an entry whose value is not a string, fails here without further checks.
    if (feed == info->end() || !feed->second.stringValue() || key == info->end() ||
        !key->second.stringValue()) {
        return false;
    }
    return isAllowedFeed(*feed->second.stringValue()) && isPublicKey(*key->second.stringValue());
}

std::optional<std::string> UpdateConfig::aboutNotice(bool updatesEnabled) {
    // The about notice exists only while updates are off.
    if (updatesEnabled) {
        return std::nullopt;
    }
    return offNotice();
}

UpdateConfig::Page UpdateConfig::pageWhileOff(UpdateChannel channel) {
    Page page{downloadPage, "Downloads the latest Vuviduzo from the website."};
    // Release keeps the plain help; Beta replaces it with the tip on where the beta packages are
    // on the page.
    if (channel == UpdateChannel::beta) {
        page.help = UpdateChannel::helpWhileOff();
    }
    return page;
}

const std::string& UpdateConfig::pageFailedMessage() {
    static const std::string text = "The download page could not be opened";
    return text;
}

std::string UpdateConfig::pageFailedText(const std::string& url, const std::string& reason) {
    // This is built the same way as notOpened: an empty reason ends the sentence with a period,
    // any other follows a colon.
    return "Vuviduzo could not open " + url + (reason.empty() ? "." : ": " + reason);
}

}  // namespace vz
