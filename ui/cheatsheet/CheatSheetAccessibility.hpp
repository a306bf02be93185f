#pragma once

namespace vz {

// How assistive technology sees the cheat sheet: each row as one button (its title, with the
// submenu after a comma; the shortcut read as words as its value; its selection; pressing it
// runs the command, and it offers the actions "Run", "Add to Strip" and "Pin"), each section's
// heading as a heading, the empty state and the footer as one static text each.
struct CheatSheetAccessibility {
    CheatSheetAccessibility() = delete;

    // Installs the factory of these interfaces once.
    static void install();
};

}  // namespace vz
