#pragma once

#include <vector>

#include "core/configuration/MenuPreset.hpp"

namespace vz {

// The built-in presets of further apps, after Safari, Finder and Preview. Each is built once, on
// first use, and never changes; their keystrokes are posted through the system event tap.
struct MorePresets {
    MorePresets() = delete;

    static const MenuPreset& chrome();
    static const MenuPreset& arc();
    static const MenuPreset& vsCode();
    static const MenuPreset& xcode();
    static const MenuPreset& cursor();
    static const MenuPreset& figma();
    static const MenuPreset& slack();
    static const MenuPreset& notion();
    static const MenuPreset& mail();
    static const MenuPreset& notes();
    static const MenuPreset& messages();
    static const MenuPreset& pages();
    static const MenuPreset& keynote();
    static const MenuPreset& numbers();
    static const MenuPreset& terminal();
    static const MenuPreset& calendar();
    static const MenuPreset& photos();
    static const MenuPreset& quickTime();
    static const MenuPreset& zoom();
    static const MenuPreset& word();
    static const MenuPreset& powerPoint();
    static const MenuPreset& excel();
    static const MenuPreset& claude();
    static const MenuPreset& chatGPT();
    static const MenuPreset& gemini();
    static const MenuPreset& miro();
    static const MenuPreset& postman();

    // Every preset above, in this order.
    static const std::vector<MenuPreset>& all();
};

}  // namespace vz
