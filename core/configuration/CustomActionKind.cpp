#include "core/configuration/CustomActionKind.hpp"

namespace vz {

namespace {

struct Row {
    const char* raw;
    const char* title;
    const char* symbol;
};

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

}  // namespace vz
