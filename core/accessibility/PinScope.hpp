#pragma once

#include <optional>
#include <string_view>

namespace vz {

// Where a pin applies: the app in front only, or every app.
enum class PinScope {
    app,
    global,
};

// "app" or "global".
std::string_view rawValue(PinScope scope);
// The scope of a raw value; none for any other text (the values are case-sensitive).
std::optional<PinScope> pinScope(std::string_view rawValue);

}  // namespace vz
