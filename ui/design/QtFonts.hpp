#pragma once

#include <QFont>
#include <QStringList>
#include <array>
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

    // The UI font: the desktop's when it names one; where it names none, Qt falls back to
    // fontconfig's default sans face (Debian's is DejaVu Sans, much wider than the face the
    // design values were drawn for), and a narrower installed face takes its place (the first
    // of `narrowerFaces` this machine has).
    static QFont uiFont();
    // The family `uiFont` takes for a system font of this family, given the installed families.
    static QString uiFamily(const QString& systemFamily, const QStringList& installed);
    static constexpr std::array<const char*, 2> narrowerFaces = {"Inter", "Noto Sans"};
    // The faces that mean no face was chosen: fontconfig's default sans faces here.
    static constexpr std::array<const char*, 3> defaultFaces = {"DejaVu Sans", "Sans Serif",
                                                                "Bitstream Vera Sans"};

    // The UI font (or the fixed-pitch system font for the monospaced design) at the token's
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
