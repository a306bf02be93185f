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

bool isRaycastLink(const URLComponents& url) {
    if (!url.host || url.query || url.fragment) {
        return false;
    }
    const std::string host = Text::lowercased(*url.host);
    if (!URLPolicy::raycastHosts().contains(host)) {
        return false;
    }
    if (host == "confetti") {
        return url.path.empty() || url.path == "/";
    }
    auto pieces = splitKeepingEmpty(url.path, '/');
    pieces.erase(pieces.begin());  // the empty text before the leading "/"
    if (pieces.size() != 3) {
        return false;
    }
    for (const auto& piece : pieces) {
        if (piece.empty() || piece == "." || piece == "..") {
            return false;
        }
    }
    return Text::lowercased(pieces[0]) == "raycast";
}

}  // namespace

std::optional<std::string> URLPolicy::url(std::string_view text) {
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
