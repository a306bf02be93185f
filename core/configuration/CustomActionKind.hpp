#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// What a custom command does. Stored as its raw value.
class CustomActionKind {
  public:
    enum Value { shortcut, url, app, appleScript, shell, keystroke };

    constexpr CustomActionKind(Value value = shortcut) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 6> allCases() {
        return {shortcut, url, app, appleScript, shell, keystroke};
    }
    // Exactly one of the six raw values; none for anything else.
    static std::optional<CustomActionKind> fromRaw(std::string_view raw);
    std::string rawValue() const;
    std::string title() const;
    std::string defaultSymbol() const;
    // Runs under the command's time limit.
    bool hasTimeout() const {
        return value_ == shortcut || value_ == appleScript || value_ == shell;
    }
    // A script: runs only once its exact text is approved.
    bool needsApproval() const { return value_ == appleScript || value_ == shell; }

  private:
    Value value_;
};

}  // namespace vz
