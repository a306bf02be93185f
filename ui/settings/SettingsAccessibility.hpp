#pragma once

namespace vz {

// What the settings kit tells assistive technology: a section header is a heading, a section one
// group named by its header.
struct SettingsAccessibility {
    SettingsAccessibility() = delete;
    // Installs the kit's interfaces once per process.
    static void install();
};

}  // namespace vz
