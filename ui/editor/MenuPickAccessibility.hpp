#pragma once

namespace vz {

// How assistive technology sees the all-commands panel's painted parts: each row one list item
// (its name, "dimmed now" as its value, its hint, and the "Add to Strip" action), each menu's
// heading a heading, the reading state one text.
struct MenuPickAccessibility {
    MenuPickAccessibility() = delete;

    // Installs the factory once.
    static void install();
};

}  // namespace vz
