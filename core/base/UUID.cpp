/*
 * Makes, reads and writes 128-bit identifiers held as 16 bytes. random and nameBased fill the
 * bytes from Crypto and then force the version and variant fields. parse reads the hyphenated
 * 8-4-4-4-12 hex text, and uuidString writes it back in upper case.
 */
#include "core/base/UUID.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/base/Crypto.hpp"

namespace vz {

UUID UUID::random() {
    // There is no fallback: a failed random read stops the process.
    auto bytes = Crypto::randomBytes(16);
    if (!bytes) {
        std::fprintf(stderr, "vuviduzo: the secure random generator failed\n");
        std::abort();
    }
    Bytes b{};
    std::memcpy(b.data(), bytes->data(), 16);
    // The high nibble of byte 6 becomes the version (4 here, 5 in nameBased), and the top two bits
    // of byte 8 become 10. For example, 0xFF turns into 0x4F and 0xBF.
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    return UUID(b);
}

UUID UUID::nameBased(std::string_view name) {
    auto digest = Crypto::sha256(name);
    Bytes b{};
    std::memcpy(b.data(), digest.data(), 16);
    b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x50);
    b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
    return UUID(b);
}

std::optional<UUID> UUID::parse(std::string_view text) {
    if (text.size() != 36) {
        return std::nullopt;
    }
    Bytes b{};
    std::size_t byte = 0;
    // Hyphens must sit at indices 8, 13, 18 and 23. Every other pair of characters becomes one
    // byte, high digit first, so the 32 digits fill all 16 bytes.
    for (std::size_t i = 0; i < 36;) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') {
                return std::nullopt;
            }
            ++i;
            continue;
        }
        auto nibble = [](char c) -> int {
            if (c >= '0' && c <= '9')
                return c - '0';
            if (c >= 'a' && c <= 'f')
                return c - 'a' + 10;
            if (c >= 'A' && c <= 'F')
                return c - 'A' + 10;
            return -1;
        };
        int hi = nibble(text[i]);
        int lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return std::nullopt;
        }
        b[byte++] = static_cast<std::uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return UUID(b);
}

std::string UUID::uuidString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < 16; ++i) {
        // A hyphen before bytes 4, 6, 8 and 10 gives the 8-4-4-4-12 digit groups that parse reads.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            out += '-';
        }
        out += digits[bytes_[i] >> 4];
        out += digits[bytes_[i] & 15];
    }
    return out;
}

}  // namespace vz
