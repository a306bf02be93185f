#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/base/Data.hpp"

namespace vz {

// Hashes, keyed codes, random bytes and Base64, over OpenSSL's libcrypto.
struct Crypto {
    static Data sha256(std::string_view bytes);
    static Data sha256(const Data& bytes);
    static Data hmacSha256(const Data& key, std::string_view message);
    static Data hmacSha256(const Data& key, const Data& message);
    // Bytes from the system's secure generator; none when it fails.
    static std::optional<Data> randomBytes(std::size_t count);
    // Compares in time that depends only on the lengths.
    static bool constantTimeEqual(const Data& a, const Data& b);
    static bool constantTimeEqual(std::string_view a, std::string_view b);
    // Standard alphabet with padding, no line breaks.
    static std::string base64Encode(const Data& bytes);
    static std::string base64Encode(std::string_view bytes);
    // Strict: the standard alphabet only, a length that is a multiple of four, padding only at
    // the end; no white space or line breaks. None otherwise.
    static std::optional<Data> base64Decode(std::string_view text);
    static std::string hex(const Data& bytes);
};

}  // namespace vz
