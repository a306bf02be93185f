/*
 * Decides whether typed text is a link a custom command may open, returning the trimmed text
 * unchanged when it is. The text is trimmed, refused if any white space remains inside, parsed,
 * and its scheme lowercased and checked against the allowed set. Each scheme then has its own
 * test: http and https need a non-empty host, mailto a non-empty path, and raycast links a listed
 * host, with extension links passing a path check on both the raw and the percent-decoded path.
 */
#include "core/configuration/URLPolicy.hpp"

#include <vector>

#include "core/base/Text.hpp"
#include "core/base/URLComponents.hpp"

namespace vz {

const std::set<std::string>& URLPolicy::allowedSchemes() {
    static const std::set<std::string> schemes = {"http", "https", "mailto", "raycast"};
    return schemes;
}

const std::set<std::string>& URLPolicy::raycastHosts() {
    static const std::set<std::string> hosts = {"extensions", "confetti"};
    return hosts;
}

namespace {

// Empty pieces are kept so doubled or trailing slashes show up as empty pieces: "/a//b" gives "",
// "a", "", "b"; empty text gives one empty piece.
std::vector<std::string> splitKeepingEmpty(const std::string& text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return out;
        }
        start = at + 1;
    }
}

// The path as the link's receiver reads it: every "%XY" replaced by its byte.
std::string percentDecoded(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Needs two characters after the "%"; "%2F" becomes "/", while "%zz" or a "%" near the end
        // is copied as written.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int high = URLComponents::hexValue(text[i + 1]);
            const int low = URLComponents::hexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// "/<owner>/<extension>/<command>": three pieces, none empty, "." or "..", the owner "raycast".
bool isExtensionPath(const std::string& path) {
    auto pieces = splitKeepingEmpty(path, '/');
    // An empty path leaves no pieces here and so fails the count below.
    pieces.erase(pieces.begin());  // the empty text before the leading "/"
    if (pieces.size() != 3) {
        return false;
    }
    for (const auto& piece : pieces) {
        if (piece.empty() || piece == "." || piece == "..") {
            return false;
        }
    }
    // Only the owner is compared case-insensitively, so "/Raycast/a/b" passes.
    return Text::lowercased(pieces[0]) == "raycast";
}

bool isRaycastLink(const URLComponents& url) {
    // Any query or fragment refuses a raycast link, whatever its host.
    if (!url.host || url.query || url.fragment) {
        return false;
    }
    const std::string host = Text::lowercased(*url.host);
    if (!URLPolicy::raycastHosts().contains(host)) {
        return false;
    }
    if (host == "confetti") {
        // A confetti link carries no path beyond an optional "/".
        return url.path.empty() || url.path == "/";
    }
    // The path as written and as decoded: an encoded "/", "." or ".." must not make a piece of
    // its own, nor hide one.
    return isExtensionPath(url.path) && isExtensionPath(percentDecoded(url.path));
}

}  // namespace

std::optional<std::string> URLPolicy::url(std::string_view text) {
    // White space is tested as code points after trimming, so any white space or newline inside
    // the text refuses it.
    const std::string trimmed = Text::trimmingWhitespaceAndNewlines(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    for (char32_t c : Text::codePoints(trimmed)) {
        if (Text::isWhitespaceOrNewline(c)) {
            return std::nullopt;
        }
    }
    auto url = URLComponents::parse(trimmed);
    if (!url || !url->scheme) {
        return std::nullopt;
    }
    // Lowercased only for the checks; the text returned keeps its original letter case.
    const std::string scheme = Text::lowercased(*url->scheme);
    if (!allowedSchemes().contains(scheme)) {
        return std::nullopt;
    }
    bool ok = false;
    if (scheme == "raycast") {
        ok = isRaycastLink(*url);
    } else if (scheme == "mailto") {
        ok = !url->path.empty();
    } else {
        ok = url->host && !url->host->empty();
    }
    if (!ok) {
        return std::nullopt;
    }
    return trimmed;
}

}  // namespace vz
