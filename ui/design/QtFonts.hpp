#pragma once

#include <QFont>
#include <optional>
#include <string_view>

#include "core/design/TypeToken.hpp"

namespace vz {

// Type styles as Qt fonts. A design size is in points of the home platform, which are logical
// pixels; Qt's points are 1/72 inch at the screen's logical resolution, so sizes are converted so
// that the font's em is the design size in logical pixels (13 points of design is a 13-pixel em).
struct QtFonts {
    // The Qt point size for a design size.
    static double pointSize(double designSize);

    // The system font (or the fixed-pitch system font for the monospaced design) at the token's
    // size and weight. There is no rounded system design here: it is drawn as the standard one.
    // Monospaced digits are asked of the font where Qt can (6.7 and later); before that they are
    // whatever the system font has (DejaVu Sans, Debian's, has equal-width digits).
    static QFont font(const DesignTokens::TypeToken& token);

    // A font by its PostScript-style name ("Menlo-Bold": family, hyphen, style; spaces in the
    // family name are not written); none when this machine has no such family and style.
    static std::optional<QFont> fontNamed(std::string_view name, double designSize);

    // The label font of the night-terminal style: the theme's monospaced font, or, where it is
    // missing, the fixed-pitch system font in semibold.
    static QFont monospacedLabelFont(double designSize);

    static QFont::Weight weight(DesignTokens::TypeToken::Weight weight);

    // The height of a line in the token's font, rounded up to a whole point.
    static double lineHeight(const DesignTokens::TypeToken& token);
    // How wide the text is in the token's font.
    static double textWidth(const QString& text, const DesignTokens::TypeToken& token);
};

}  // namespace vz
