#pragma once

#include "core/design/RGB.hpp"
#include "core/design/TypeToken.hpp"
#include "core/design/WindowDesign.hpp"

namespace vz {

// The measures and colours every settings page is laid out with: a scrolling column of
// sections, each a header above a card of rows and a footer below it; rows that pair a label
// with a control at the trailing edge; switches; and the look of disabled rows. The views that
// draw them are in ui/settings.
struct SettingsKit {
    // The page: a leading-aligned column in a vertical scroll view.
    static constexpr double pageSpacing = 20;
    static constexpr double pageMaxWidth = 1600;
    static constexpr double pageInsetH = 32;
    static constexpr double pageInsetTop = 12;
    static constexpr double pageInsetBottom = 32;

    // A section: header, card and footer, 8 apart; header and footer inset from the card's edge.
    static constexpr double sectionSpacing = 8;
    static constexpr double sectionTextInset = 10;

    // A card: rows one under the other, each padded and at least 22 high, with a hairline along
    // its top edge (the first one's lies on the card's border), on a rounded, stroked background.
    static constexpr double rowInsetH = 10;
    static constexpr double rowInsetV = 8;
    static constexpr double rowMinHeight = 22;
    static constexpr double hairline = 1;
    static constexpr double hairlineInset = 10;
    static constexpr double cardRadius = 10;
    static constexpr double cardStroke = 1;

    // A labelled row and a switch row: label, flexible space, control; 12 apart. A switch's label
    // sits 2 lower, so that its first line meets the switch's middle.
    static constexpr double rowSpacing = 12;
    static constexpr double switchLabelTop = 2;
    // The label of a disabled row (the control keeps its own disabled look).
    static constexpr double disabledOpacity = 0.5;

    static constexpr const DesignTokens::TypeToken& headerType = DesignTokens::WindowType::title;
    static constexpr const DesignTokens::TypeToken& footerType = DesignTokens::WindowType::help;
    static constexpr const DesignTokens::TypeToken& labelType = DesignTokens::WindowType::body;

    // A colour and the opacity it is drawn at.
    struct Color {
        RGB rgb;
        double opacity = 1;
        bool operator==(const Color&) const = default;
    };
    // The card's fill and its stroke (which also draws the hairlines between rows).
    struct CardColors {
        Color fill;
        Color stroke;
        bool operator==(const CardColors&) const = default;
    };

    // The opacity of a row's label.
    static constexpr double labelOpacity(bool enabled) { return enabled ? 1.0 : disabledOpacity; }
    // The width of the page's column in a page of the given width: the width inside the side
    // insets, at most pageMaxWidth (the column then keeps to the leading edge), never negative.
    static double columnWidth(double pageWidth);
};

// The card colours of the window palette for an appearance: the palette's ink, faint, in the
// standard contrast (0.035 fill and 0.09 stroke in light, 0.06 and 0.12 in dark); the opaque
// surface and line under increased contrast.
SettingsKit::CardColors settingsCardColors(bool dark, bool increasedContrast);

}  // namespace vz
