#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vz {

// A URL reference split into its parts by the strict grammar of RFC 3986. Nothing is decoded or
// repaired: text that is not a valid URL reference (a space, a lone "%", a bad port, a character
// outside the grammar) gives none, as the home platform's URL parsing does.
struct URLComponents {
    std::optional<std::string> scheme;  // as written (compare lower-cased)
    std::optional<std::string> user;    // present with "user@" or "user:password@"
    std::optional<std::string> password;
    std::optional<std::string> host;  // present iff the reference has an authority ("//")
    std::optional<int> port;
    std::string path;
    std::optional<std::string> query;     // without the "?"
    std::optional<std::string> fragment;  // without the "#"

    static std::optional<URLComponents> parse(std::string_view text);

    // The value of a hexadecimal digit (of a percent escape); -1 for any other character.
    static int hexValue(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }
};

}  // namespace vz
