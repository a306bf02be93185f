/*
 * Wraps libcrypto for SHA-256, HMAC-SHA-256, random bytes and constant-time comparison, and does
 * Base64 and lower-case hex by hand. Each Data and string_view pair reinterprets its bytes and
 * forwards to one implementation, so both give the same output for the same bytes.
 */
#include "core/base/Crypto.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <climits>

namespace vz {

Data Crypto::sha256(std::string_view bytes) {
    Data digest(SHA256_DIGEST_LENGTH);
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

Data Crypto::sha256(const Data& bytes) {
    return sha256(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Data Crypto::hmacSha256(const Data& key, std::string_view message) {
    // Sized to the largest digest any algorithm may produce, then cut to the length HMAC reports,
    // 32 for SHA-256.
    Data mac(EVP_MAX_MD_SIZE);
    unsigned int length = 0;
    // An empty key passes a pointer to one zero byte with length zero, rather than the empty
    // vector's data pointer, which may be null.
    static const unsigned char kEmpty = 0;
    HMAC(EVP_sha256(), key.empty() ? &kEmpty : key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(message.data()), message.size(), mac.data(),
         &length);
    mac.resize(length);
    return mac;
}

Data Crypto::hmacSha256(const Data& key, const Data& message) {
    return hmacSha256(
        key, std::string_view(reinterpret_cast<const char*>(message.data()), message.size()));
}

std::optional<Data> Crypto::randomBytes(std::size_t count) {
    Data bytes(count);
    // Counts above INT_MAX are refused because RAND_bytes takes an int; a count of zero returns an
    // empty buffer without calling the generator.
    if (count > static_cast<std::size_t>(INT_MAX) ||
        (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1)) {
        return std::nullopt;
    }
    return bytes;
}

bool Crypto::constantTimeEqual(const Data& a, const Data& b) {
    if (a.size() != b.size()) {
        return false;
    }
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool Crypto::constantTimeEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

std::string Crypto::base64Encode(std::string_view bytes) {
    std::string out;
    // Every started group of three bytes becomes four characters: 4 bytes give (4+2)/3*4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    for (; i + 3 <= bytes.size(); i += 3) {
        // Packs three bytes into 24 bits and emits four 6-bit indices, high bits first.
        unsigned v = (at(i) << 16) | (at(i + 1) << 8) | at(i + 2);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One leftover byte fills two characters (6 + 2 bits, the rest zero) plus two pad signs; two
    // leftover bytes fill three characters plus one pad sign.
    if (bytes.size() - i == 1) {
        unsigned v = at(i) << 16;
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += "==";
    } else if (bytes.size() - i == 2) {
        unsigned v = (at(i) << 16) | (at(i + 1) << 8);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += '=';
    }
    return out;
}

std::string Crypto::base64Encode(const Data& bytes) {
    return base64Encode(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::optional<Data> Crypto::base64Decode(std::string_view text) {
    // Built once: each alphabet character maps to its index, every other byte to -1.
    static const std::array<int, 256> table = [] {
        std::array<int, 256> t{};
        t.fill(-1);
        for (int k = 0; k < 64; ++k) {
            t[static_cast<unsigned char>(kAlphabet[k])] = k;
        }
        return t;
    }();
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') {
        // Counts one or two trailing '=' signs; for "QQ==" it is 2, and the last group then yields
        // one byte.
        padding = (text.size() >= 2 && text[text.size() - 2] == '=') ? 2 : 1;
    }
    Data out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        unsigned v = 0;
        for (std::size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            int d;
            if (c == '=') {
                // An '=' is accepted only in the final group and only within its last `padding`
                // positions, so "Q=Q=" or a pad in an earlier group fails.
                if (!last || k < 4 - padding) {
                    return std::nullopt;
                }
                d = 0;
            } else {
                d = table[static_cast<unsigned char>(c)];
                if (d < 0) {
                    return std::nullopt;
                }
            }
            v = (v << 6) | static_cast<unsigned>(d);
        }
        out.push_back(static_cast<std::uint8_t>(v >> 16));
        // The bytes kept follow the padding: two pads keep one byte, one pad keeps two.
        if (!(last && padding == 2)) {
            out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
        }
        if (!(last && padding >= 1)) {
            out.push_back(static_cast<std::uint8_t>(v & 0xFF));
        }
    }
    return out;
}

std::string Crypto::hex(const Data& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (auto b : bytes) {
        // High nibble first, so the byte 0xA5 becomes "a5".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

}  // namespace vz
