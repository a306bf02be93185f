#pragma once

namespace vz {

// How assistive technology sees the menu search view: each row as one list item (its title,
// breadcrumb, "Pinned" as its value, its selection, and the actions "Pin for …" and "Pin
// Everywhere"), the section header as a heading, the empty state and the footer as one static
// text each.
struct MenuSearchAccessibility {
    MenuSearchAccessibility() = delete;

    // Installs the factory of these interfaces once.
    static void install();
};

}  // namespace vz
