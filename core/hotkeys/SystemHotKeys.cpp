#include "core/hotkeys/SystemHotKeys.hpp"

#include <cmath>

#include "core/hotkeys/KeyLabels.hpp"

namespace vz {

namespace {

// The integer value of a number (a Boolean counts as 0 or 1; a double is cut toward zero); none
// for a text, a missing value or a double out of range.
std::optional<std::int64_t> integerValue(const SymbolicHotKeyEntry& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) {
        return std::nullopt;
    }
    const auto& value = it->second;
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b ? 1 : 0;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return *i;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        if (!std::isfinite(*d) || *d >= 9.2e18 || *d <= -9.2e18) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(*d);
    }
    return std::nullopt;
}

// The truth value of a number: anything but zero.
bool truthValue(const SymbolicHotKeyEntry& entry, const char* key) {
    auto it = entry.find(key);
    if (it == entry.end()) {
        return false;
    }
    const auto& value = it->second;
    if (const auto* b = std::get_if<bool>(&value)) {
        return *b;
    }
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        return *i != 0;
    }
    if (const auto* d = std::get_if<double>(&value)) {
        return *d != 0;
    }
    return false;
}

}  // namespace

std::vector<HotKey> SystemHotKeys::parse(const std::vector<SymbolicHotKeyEntry>& table) {
    std::vector<HotKey> keys;
    for (const auto& entry : table) {
        const auto code = integerValue(entry, codeKey);
        if (!code || *code < 0 || *code > 0xFFFE) {
            continue;
        }
        const auto modifiers = integerValue(entry, modifiersKey);
        if (!modifiers || *modifiers < 0) {
            continue;
        }
        if (!truthValue(entry, enabledKey)) {
            continue;
        }
        const auto keyCode = static_cast<std::uint32_t>(*code);
        keys.push_back(
            HotKey{keyCode, static_cast<std::uint32_t>(*modifiers), KeyLabels::fallback(keyCode)});
    }
    return keys;
}

std::vector<HotKey> SystemHotKeys::read(const SymbolicHotKeys& source) {
    auto table = source.copySymbolicHotKeys();
    return table ? parse(*table) : std::vector<HotKey>();
}

}  // namespace vz
