#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// A 128-bit universally unique identifier.
class UUID {
  public:
    using Bytes = std::array<std::uint8_t, 16>;

    UUID() = default;  // all zero
    explicit UUID(const Bytes& bytes) : bytes_(bytes) {}

    // A random (version 4) identifier from the secure generator.
    static UUID random();
    // A stable identifier for a name: the first 16 bytes of SHA-256 of its UTF-8 bytes, with the
    // version field set to 5 and the RFC 4122 variant.
    static UUID nameBased(std::string_view name);
    // The standard 36-character text with hyphens, in either case; none otherwise.
    static std::optional<UUID> parse(std::string_view text);

    // The standard text in upper case, "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    std::string uuidString() const;
    const Bytes& bytes() const { return bytes_; }

    auto operator<=>(const UUID&) const = default;

  private:
    Bytes bytes_{};
};

}  // namespace vz

template <>
struct std::hash<vz::UUID> {
    std::size_t operator()(const vz::UUID& id) const noexcept {
        std::size_t h = 1469598103934665603ull;
        for (auto b : id.bytes()) {
            h = (h ^ b) * 1099511628211ull;
        }
        return h;
    }
};
