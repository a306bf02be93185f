#include "platform/sim/SimSymbolicHotKeys.hpp"

namespace vz {

namespace {

constexpr const char* codeKey = "kHISymbolicHotKeyCode";
constexpr const char* modifiersKey = "kHISymbolicHotKeyModifiers";
constexpr const char* enabledKey = "kHISymbolicHotKeyEnabled";

bool matches(const SymbolicHotKeyEntry& entry, const char* key, std::int64_t value) {
    auto it = entry.find(key);
    if (it == entry.end()) {
        return false;
    }
    const auto* number = std::get_if<std::int64_t>(&it->second);
    return number && *number == value;
}

}  // namespace

std::optional<std::vector<SymbolicHotKeyEntry>> SimSymbolicHotKeys::copySymbolicHotKeys() const {
    std::lock_guard lock(mutex_);
    if (!readable_) {
        return std::nullopt;
    }
    return entries_;
}

void SimSymbolicHotKeys::setEntries(std::vector<SymbolicHotKeyEntry> entries) {
    std::lock_guard lock(mutex_);
    entries_ = std::move(entries);
}

void SimSymbolicHotKeys::setReadable(bool readable) {
    std::lock_guard lock(mutex_);
    readable_ = readable;
}

void SimSymbolicHotKeys::setEnabled(std::int64_t keyCode, std::int64_t modifiers, bool enabled) {
    std::lock_guard lock(mutex_);
    for (auto& entry : entries_) {
        if (matches(entry, codeKey, keyCode) && matches(entry, modifiersKey, modifiers)) {
            entry[enabledKey] = enabled;
        }
    }
}

SymbolicHotKeyEntry SimSymbolicHotKeys::entry(std::int64_t keyCode, std::int64_t modifiers,
                                              bool enabled) {
    return SymbolicHotKeyEntry{
        {codeKey, keyCode},
        {modifiersKey, modifiers},
        {enabledKey, enabled},
    };
}

std::vector<SymbolicHotKeyEntry> SimSymbolicHotKeys::standardTable() {
    constexpr std::int64_t command = 0x100;
    constexpr std::int64_t shift = 0x200;
    constexpr std::int64_t option = 0x800;
    constexpr std::int64_t control = 0x1000;
    return {
        entry(49, command, true),            // Spotlight
        entry(49, option | command, true),   // Finder search
        entry(49, control, true),            // previous input source
        entry(49, control | option, false),  // next input source
        entry(126, control, true),           // Mission Control
        entry(20, shift | command, true),    // screenshot of the screen
        entry(21, shift | command, true),    // screenshot of an area
        entry(23, shift | command, true),    // screenshot tools
    };
}

}  // namespace vz
