#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

    // Whether commands of the kind can run on this desktop. Shortcuts and AppleScript have no
    // tool here: such a command, stored or imported, is kept but never run.
    bool runsHere() const { return value_ != shortcut && value_ != appleScript; }
    // Why a command of the kind cannot run here; none for a kind that runs.
    std::optional<std::string> notRunnableReason() const;
    // The kinds offered for a new command, in `allCases` order: those that run here.
    static std::vector<Value> offered();

  private:
    Value value_;
};

}  // namespace vz
