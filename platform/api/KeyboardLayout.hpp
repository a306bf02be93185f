#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vz {

// The keyboard layouts the user types with: what a key types without modifiers, on the current
// layout and on the current ASCII-capable layout, and the current layout's identifier
// (dot-separated, such as "com.apple.keylayout.US"). Key codes are the home platform's.
class KeyboardLayout {
  public:
    virtual ~KeyboardLayout() = default;

    // None when it cannot be read.
    virtual std::optional<std::string> currentLayoutID() const = 0;
    // The text the key types on the current layout; none when it types nothing or the layout
    // cannot be read.
    virtual std::optional<std::string> currentLayoutText(std::uint32_t keyCode) const = 0;
    // The same on the current ASCII-capable layout.
    virtual std::optional<std::string> asciiCapableLayoutText(std::uint32_t keyCode) const = 0;
};

}  // namespace vz
