/*
 * Keeps an in-memory shortcut table that starts as standardTable and can be replaced, toggled per
 * shortcut or made unreadable. Each entry maps the code, modifier and enabled key names to values.
 * Matching reads the first two as 64-bit integers and compares them exactly. All state is read and
 * written under one mutex, and copySymbolicHotKeys returns a copy, so callers never hold the live
 * vector.
 */
#include "platform/sim/SimSymbolicHotKeys.hpp"

#include "platform/api/Keys.hpp"

namespace vz {

namespace {

constexpr const char* codeKey = "kHISymbolicHotKeyCode";
constexpr const char* modifiersKey = "kHISymbolicHotKeyModifiers";
constexpr const char* enabledKey = "kHISymbolicHotKeyEnabled";

// False when the key is absent or holds something other than a 64-bit integer, such as the bool
// stored under the enabled key.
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
    // When the table is made unreadable the caller gets nullopt rather than an empty list, so the
    // two cases stay apart.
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
        // Modifiers must match exactly: setEnabled(space, command, false) turns off ⌘Space but
        // leaves ⌥⌘Space alone, because that entry's mask is option | command.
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
    constexpr std::int64_t command = Keys::Modifier::command;
    constexpr std::int64_t shift = Keys::Modifier::shift;
    constexpr std::int64_t option = Keys::Modifier::option;
    constexpr std::int64_t control = Keys::Modifier::control;
    constexpr std::int64_t space = Keys::Code::space;
    // ansiCode returns an optional; dereferencing it in a constexpr initializer means a missing
    // digit fails at compile time.
    constexpr std::int64_t three = *Keys::ansiCode("3");
    constexpr std::int64_t four = *Keys::ansiCode("4");
    constexpr std::int64_t five = *Keys::ansiCode("5");
    return {
        entry(space, command, true),                // Spotlight
        entry(space, option | command, true),       // Finder search
        entry(space, control, true),                // previous input source
        entry(space, control | option, false),      // next input source
        entry(Keys::Code::upArrow, control, true),  // Mission Control
        entry(three, shift | command, true),        // screenshot of the screen
        entry(four, shift | command, true),         // screenshot of an area
        entry(five, shift | command, true),         // screenshot tools
    };
}

}  // namespace vz
