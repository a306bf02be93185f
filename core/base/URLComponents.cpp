/*
 * Splits a URL reference into scheme, user info, host, port, path, query and fragment, and rejects
 * the whole text as soon as any part breaks the character rules. parse cuts a shrinking view in a
 * fixed order: fragment, then query, then scheme, then the authority after "//". Whatever is left
 * is the path. The helpers in the unnamed namespace classify characters and check a piece for
 * allowed characters and well-formed percent escapes. Nothing is decoded, so each stored part is
 * the exact text between its delimiters.
 */
#include "core/base/URLComponents.hpp"

namespace vz {

namespace {

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool isUnreserved(char c) {
    return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}
bool isSubDelim(char c) {
    switch (c) {
        case '!':
        case '$':
        case '&':
        case '\'':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case ';':
        case '=':
            return true;
        default:
            return false;
    }
}

// Whether every character of `text` is unreserved, a sub-delimiter, a valid percent escape, or
// one of `extra`.
bool allowed(std::string_view text, std::string_view extra) {
    // A "%" must be followed by two hex digits, which are then skipped, so a trailing "%4" or
    // "%G1" fails. Empty text passes.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) {
                return false;
            }
            i += 2;
            continue;
        }
        if (isUnreserved(c) || isSubDelim(c) || extra.find(c) != std::string_view::npos) {
            continue;
        }
        return false;
    }
    return true;
}

// A bracketed host needs at least one character inside the brackets. That inside may hold hex
// digits, colons, dots, unreserved characters and sub-delimiters, but no percent escapes. Any
// other host goes through allowed with no extra characters, so an empty host passes.
bool validHost(std::string_view host) {
    if (host.starts_with('[')) {
        if (!host.ends_with(']') || host.size() < 3) {
            return false;
        }
        std::string_view inner = host.substr(1, host.size() - 2);
        for (char c : inner) {
            if (!(isHex(c) || c == ':' || c == '.' || isUnreserved(c) || isSubDelim(c))) {
                return false;
            }
        }
        return true;
    }
    return allowed(host, "");
}

}  // namespace

std::optional<URLComponents> URLComponents::parse(std::string_view text) {
    URLComponents out;
    std::string_view rest = text;

    // Fragment and query first: they end the reference.
    if (auto hash = rest.find('#'); hash != std::string_view::npos) {
        // Cutting at the first "#" before looking for "?" keeps a "?" inside the fragment, as in
        // "a#b?c", in the fragment instead of starting a query.
        std::string_view fragment = rest.substr(hash + 1);
        if (!allowed(fragment, ":@/?")) {
            return std::nullopt;
        }
        out.fragment = std::string(fragment);
        rest = rest.substr(0, hash);
    }
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        std::string_view query = rest.substr(question + 1);
        if (!allowed(query, ":@/?")) {
            return std::nullopt;
        }
        out.query = std::string(query);
        rest = rest.substr(0, question);
    }

    // Scheme: letters first, up to the first ":" before any "/".
    if (auto colon = rest.find(':'); colon != std::string_view::npos) {
        std::string_view candidate = rest.substr(0, colon);
        // A colon after a slash, as in "a/b:c", is no scheme and stays in the path. A colon with
        // no slash before it must end a valid scheme, so "1x:y" or ":y" is rejected rather than
        // read as a path.
        if (candidate.find('/') == std::string_view::npos) {
            if (candidate.empty() || !isAlpha(candidate.front())) {
                return std::nullopt;
            }
            for (char c : candidate) {
                if (!(isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.')) {
                    return std::nullopt;
                }
            }
            out.scheme = std::string(candidate);
            rest = rest.substr(colon + 1);
        }
    }

    if (rest.starts_with("//")) {
        rest = rest.substr(2);
        std::size_t end = rest.find('/');
        std::string_view authority = rest.substr(0, end);
        // The path keeps its leading slash; an authority with no slash after it leaves the path
        // empty.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);

        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            std::string_view userinfo = authority.substr(0, at);
            if (!allowed(userinfo, ":")) {
                return std::nullopt;
            }
            // The first colon splits user from password, so "a:b:c@h" gives user "a" and password
            // "b:c". In "a:@h" the password is an empty string, not absent.
            if (auto colon = userinfo.find(':'); colon != std::string_view::npos) {
                out.user = std::string(userinfo.substr(0, colon));
                out.password = std::string(userinfo.substr(colon + 1));
            } else {
                out.user = std::string(userinfo);
            }
            authority = authority.substr(at + 1);
        }
        std::string_view host = authority;
        std::size_t portColon = std::string_view::npos;
        // For a bracketed host the port colon may only come right after "]", so the colons inside
        // "[::1]" are never read as a port. In "[::1]:8080" the port colon is at index 5, and
        // "[::1]x" fails.
        if (authority.starts_with('[')) {
            auto close = authority.find(']');
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            if (close + 1 < authority.size()) {
                if (authority[close + 1] != ':') {
                    return std::nullopt;
                }
                portColon = close + 1;
            }
        } else {
            portColon = authority.rfind(':');
        }
        if (portColon != std::string_view::npos) {
            std::string_view port = authority.substr(portColon + 1);
            host = authority.substr(0, portColon);
            if (!port.empty()) {
                // Capping at five digits keeps the int from overflowing before the range check:
                // "99999" is read and then rejected, and "080" gives 80.
                if (port.size() > 5) {
                    return std::nullopt;
                }
                int value = 0;
                for (char c : port) {
                    if (!isDigit(c)) {
                        return std::nullopt;
                    }
                    value = value * 10 + (c - '0');
                }
                if (value > 65535) {
                    return std::nullopt;
                }
                out.port = value;
            }
        }
        if (!validHost(host)) {
            return std::nullopt;
        }
        out.host = std::string(host);
    }

    if (!allowed(rest, ":@/")) {
        return std::nullopt;
    }
    out.path = std::string(rest);
    return out;
}

}  // namespace vz
