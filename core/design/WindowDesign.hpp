/*
 * Compile-time layout measurements and a type scale for window pages. Nothing here computes, so a
 * changed value reaches every place its token is read. Window holds distances, column widths, one
 * opacity and the welcome window's size. WindowType builds each TypeToken positionally as size,
 * weight, equal-width digits, then design.
 */
#pragma once

#include "core/design/TokenSize.hpp"
#include "core/design/TypeToken.hpp"

namespace vz::DesignTokens {

// Layout tokens of window pages.
struct Window {
    static constexpr double contentInset = 20;
    static constexpr double welcomeInset = 24;
    static constexpr double sectionGap = 16;
    static constexpr double helpGap = 4;
    static constexpr double rowInsetH = 12;
    static constexpr double rowInsetV = 6;
    static constexpr double barInset = 10;
    static constexpr double inspectorLabelWidth = 90;
    static constexpr double rowIconWidth = 20;
    // A fraction from 0 to 1 rather than a distance like the tokens around it.
    static constexpr double selectionOpacity = 0.2;
    static constexpr double settingsWidth = 520;
    static constexpr Size welcomeSize{560, 380};
    static constexpr double searchShortcutColumn = 48;
    static constexpr double searchActionColumn = 104;
};

// The type scale of window text.
struct WindowType {
    using W = TypeToken::Weight;
    using D = TypeToken::Design;
    static constexpr TypeToken welcomeTitle{22, W::semibold, false, D::standard};
    static constexpr TypeToken stateTitle{13, W::semibold, false, D::standard};
    static constexpr TypeToken body{13, W::regular, false, D::standard};
    static constexpr TypeToken help{11, W::regular, false, D::standard};
    static constexpr TypeToken sectionHeader{11, W::semibold, false, D::standard};
    static constexpr TypeToken stateIcon{28, W::regular, false, D::standard};
    // Standard design with equal-width digits only, unlike code below, which uses the monospaced
    // design for every character.
    static constexpr TypeToken mono{11, W::regular, true, D::standard};
    static constexpr TypeToken title{13, W::semibold, false, D::standard};
    static constexpr TypeToken label{12, W::regular, false, D::standard};
    static constexpr TypeToken fieldNote{11, W::regular, false, D::standard};
    static constexpr TypeToken code{12, W::regular, false, D::monospaced};
    // Equal-width digits in the rounded design at body size.
    static constexpr TypeToken keys{13, W::regular, true, D::rounded};
};

}  // namespace vz::DesignTokens
