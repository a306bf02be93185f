#pragma once

#include <QFont>
#include <QString>

#include "core/design/TypeToken.hpp"
#include "core/panel/StripLayout.hpp"
#include "core/panel/StripMetrics.hpp"

namespace vz {

// The strip's fonts as Qt fonts, and the text measure its views and the row fit share. A view
// measures through a `StripLayout::TextWidth` it is given, so that a key drawn in a fitted row is
// exactly as wide as the fit assumed; the program gives every view `measure()`, tests their own.
struct StripText {
    StripText() = delete;

    // A strip font: the named face when installed, else the fallback style of the system font.
    static QFont font(const StripMetrics::Font& font);
    static QFont font(const DesignTokens::TypeToken& token);
    // The width of a text in a strip font, measured with the installed fonts.
    static StripLayout::TextWidth measure();
    // The measure's width of a Qt text.
    static double width(const StripLayout::TextWidth& measure, const QString& text,
                        const StripMetrics::Font& font);
};

}  // namespace vz
