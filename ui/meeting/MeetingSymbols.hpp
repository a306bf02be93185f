#pragma once

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <string_view>

namespace vz {

// The symbols of the meeting cluster drawn as paths in one colour: "mic", "mic.fill",
// "mic.slash.fill", "video", "video.fill", "video.slash.fill" and "phone.down.fill". Each is
// designed on a 24-unit square and drawn into the largest square centred in the box, so it stays
// sharp at any scale.
struct MeetingSymbols {
    MeetingSymbols() = delete;

    static bool has(std::string_view name);
    // Draws the symbol; false (and nothing drawn) for a name it does not have.
    static bool paint(QPainter& painter, std::string_view name, const QRectF& box,
                      const QColor& color);
};

}  // namespace vz
