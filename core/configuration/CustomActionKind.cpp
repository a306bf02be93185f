/*
 * Maps each kind to its raw value, title and default symbol through one table indexed by the enum
 * value. The list of kinds offered for a new command is derived from runsHere.
 */
#include "core/configuration/CustomActionKind.hpp"

namespace vz {

namespace {

struct Row {
    const char* raw;
    const char* title;
    const char* symbol;
};

// The rows follow the enum's order, so the enum value is the index. A new kind needs a row at the
// same position.
const Row& row(CustomActionKind::Value value) {
    static const Row rows[] = {
        {"shortcut", "Run Shortcut", "square.stack.3d.up"},
        {"url", "Open Link", "link"},
        {"app", "Open App", "app"},
        {"appleScript", "Run AppleScript", "applescript"},
        {"shell", "Run Shell Script", "terminal"},
        {"keystroke", "Send Keystroke", "keyboard"},
    };
    return rows[static_cast<int>(value)];
}

}  // namespace

// A linear search over the six kinds. The comparison is exact and case-sensitive, so "URL" gives
// none.
std::optional<CustomActionKind> CustomActionKind::fromRaw(std::string_view raw) {
    for (auto value : allCases()) {
        if (raw == row(value).raw) {
            return value;
        }
    }
    return std::nullopt;
}

std::string CustomActionKind::rawValue() const {
    return row(value_).raw;
}
std::string CustomActionKind::title() const {
    return row(value_).title;
}
std::string CustomActionKind::defaultSymbol() const {
    return row(value_).symbol;
}

// Only shortcut and appleScript have a reason, and these are the two kinds that runsHere rejects.
std::optional<std::string> CustomActionKind::notRunnableReason() const {
    switch (value_) {
        case shortcut:
            return "This desktop has no Shortcuts app, so a Run Shortcut command cannot run here.";
        case appleScript:
            return "This desktop has no AppleScript, so a Run AppleScript command cannot run here.";
        default:
            return std::nullopt;
    }
}

// With the current runsHere this yields url, app, shell and keystroke, in that order.
std::vector<CustomActionKind::Value> CustomActionKind::offered() {
    std::vector<Value> kinds;
    for (auto value : allCases()) {
        if (CustomActionKind(value).runsHere()) {
            kinds.push_back(value);
        }
    }
    return kinds;
}

}  // namespace vz
