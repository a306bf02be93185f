#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <optional>

#include "ui/base/OutsideDrawing.hpp"

namespace vz {

// The one way a picture file of another program or of the desktop (an app's icon, an icon
// theme's icon or symbol) becomes pixels. The file is read as a file from outside
// (`OutsideFile`), to `largestFile` bytes; packed data (gzip, known by its content whatever the
// file's name says) is unpacked to `largestUnpacked` bytes at most and refused past that, or when
// it is packed again inside; a picture of pixels over `largestSide` a side is refused before it
// is decoded. A drawing is refused when it refers to anything outside itself, embeds a picture
// over `largestSide` a side, or costs more than `mostDrawn` (`OutsideDrawing`), before Qt's SVG
// reader sees it. Decoding can take long still: it is done on a `PictureThread`, never on the
// main thread. Callable from any thread.
struct OutsidePicture {
    struct Limits {
        std::size_t largestFile = 0;
        std::size_t largestUnpacked = 0;
        int largestSide = 4096;
        // Only drawings (SVG), as a symbol must be; otherwise any picture Qt reads.
        bool drawingsOnly = false;
        // What a drawing may cost.
        OutsideDrawing::Cost mostDrawn = OutsideDrawing::mostForIcon;
    };

    // `data` as a picture decoder may take it: unpacked when it is packed (to `most` bytes), as
    // it is otherwise; none when unpacking would pass `most`, the packed data is damaged, or it
    // holds packed data again.
    static std::optional<QByteArray> unpacked(const QByteArray& data, std::size_t most);

    // The picture of the file at `path`, fitted into a square of `pixels`; null when the file
    // cannot be read or is refused, or holds no picture.
    static QImage draw(const QString& path, int pixels, const Limits& limits);
    // The same of bytes already read (`suffix`, the file name's, only helps find the kind).
    static QImage decode(const QByteArray& bytes, const QString& suffix, int pixels,
                         const Limits& limits);
};

}  // namespace vz
