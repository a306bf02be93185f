#pragma once

#include <cstdint>

namespace vz {

// What is selected in the app in front, as far as context buttons care.
struct StripContext {
    enum class Kind : std::uint8_t {
        // Nothing context buttons serve, or no answer in time.
        none,
        // The focused element has a selected text range of one character or more.
        textSelection,
        // The focused element is a browser's address-and-search field.
        addressField,
        // The file manager's focused file list has `count` (1 or more) selected entries.
        finderFiles,
    };

    Kind kind = Kind::none;
    // The number of selected files; 0 for every other kind.
    int count = 0;

    static StripContext none() { return {}; }
    static StripContext textSelection() { return {Kind::textSelection, 0}; }
    static StripContext addressField() { return {Kind::addressField, 0}; }
    static StripContext finderFiles(int count) { return {Kind::finderFiles, count}; }

    bool isNone() const { return kind == Kind::none; }
    bool operator==(const StripContext&) const = default;
};

}  // namespace vz
