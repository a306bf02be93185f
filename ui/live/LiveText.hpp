#pragma once

#include <QFont>
#include <QString>
#include <string_view>

#include "core/panel/StripLayout.hpp"
#include "core/panel/StripMetrics.hpp"

namespace vz {

// The strip's fonts for the live-control rows, and the text measure their widths are worked
// out with.
struct LiveText {
    LiveText() = delete;

    // A strip font: the named font when this machine has it, otherwise the system font of the
    // fallback style.
    static QFont font(const StripMetrics::Font& font);
    // The typographic width of a text in a strip font.
    static double width(std::string_view text, const StripMetrics::Font& font);
    // `width` as the strip's layout asks for it.
    static StripLayout::TextWidth measure();
};

}  // namespace vz
