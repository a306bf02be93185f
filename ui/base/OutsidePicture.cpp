/*
 * Turns the bytes of an outside picture file into a picture fitted into a square. `draw` reads the
 * file to `largestFile` bytes and passes it to `decode`. `decode` first unpacks gzip data to a
 * bound, then picks the reader's format. A drawing is measured by `OutsideDrawing` before the
 * reader is asked its size, because telling the size parses it; a picture of pixels is judged by
 * the size its header reports. What passes is read at the fitted size and returned premultiplied.
 */
#include "ui/base/OutsidePicture.hpp"

#include <zlib.h>

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

#include "platform/api/OutsideFile.hpp"

namespace vz {

namespace {

// The two bytes every gzip member starts with; data shorter than two bytes is never packed.
bool packed(const QByteArray& data) {
    return data.size() >= 2 && static_cast<unsigned char>(data[0]) == 0x1f &&
           static_cast<unsigned char>(data[1]) == 0x8b;
}

}  // namespace

std::optional<QByteArray> OutsidePicture::unpacked(const QByteArray& data, std::size_t most) {
    if (!packed(data)) {
        return data;
    }
    z_stream stream{};
    // 16 + the largest window: gzip's framing only.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) {
        return std::nullopt;
    }
    // Ends the stream on every return below, so zlib's state is freed however unpacking stops.
    struct Ender {
        z_stream& stream;
        ~Ender() { inflateEnd(&stream); }
    } ender{stream};
    // zlib takes non-const input but only reads it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = static_cast<uInt>(data.size());
    QByteArray out;
    char chunk[16384];
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        const int result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            return std::nullopt;
        }
        const std::size_t made = sizeof chunk - stream.avail_out;
        // Cut off at the bound: the rest is never unpacked.
        if (made > most - static_cast<std::size_t>(out.size())) {
            return std::nullopt;
        }
        out.append(chunk, static_cast<qsizetype>(made));
        if (result == Z_STREAM_END) {
            // Members one after another make one file, as gzip writes them.
            if (stream.avail_in == 0) {
                break;
            }
            // Starts the next member on the bytes still unread.
            if (inflateReset(&stream) != Z_OK) {
                return std::nullopt;
            }
        } else if (made == 0 && stream.avail_in == 0) {
            // Cut short.
            return std::nullopt;
        }
    }
    // A reader would unpack what is packed again, without a bound.
    if (packed(out)) {
        return std::nullopt;
    }
    return out;
}

QImage OutsidePicture::decode(const QByteArray& bytes, const QString& suffix, int pixels,
                              const Limits& limits) {
    // No square to fit into: null.
    if (pixels <= 0) {
        return {};
    }
    auto data = unpacked(bytes, limits.largestUnpacked);
    if (!data) {
        return {};
    }
    QBuffer buffer(&*data);
    buffer.open(QIODevice::ReadOnly);
    const bool drawingName = suffix == QStringLiteral("svg") || suffix == QStringLiteral("svgz");
    // A drawing's suffix, or `drawingsOnly`, names the SVG format; otherwise the empty format lets
    // Qt guess from content.
    QImageReader reader(&buffer,
                        limits.drawingsOnly || drawingName ? QByteArray("svg") : QByteArray());
    // With `drawingsOnly`, the content is not looked at to choose another format, so nothing but
    // SVG is tried.
    reader.setDecideFormatFromContent(!limits.drawingsOnly);
    const QByteArray format = reader.format();
    const bool shapes = format == "svg" || format == "svgz";
    if (limits.drawingsOnly && !shapes) {
        return {};
    }
    // Judged before Qt's reader parses it (as it does to tell the size): parsing opens the files
    // it names and decodes the pictures it embeds.
    if (shapes) {
        OutsideDrawing::Cost most = limits.mostDrawn;
        // An embedded picture may not be larger a side than a file picture may.
        most.pictureSide = std::min<std::int64_t>(most.pictureSide, limits.largestSide);
        const auto cost = OutsideDrawing::measure(*data);
        if (!cost || !cost->within(most)) {
            return {};
        }
    }
    const QSize natural = reader.size();
    // Only a picture of pixels is judged by its header's size; a drawing may state any size, as it
    // is drawn at the fitted one.
    if (!shapes && (!natural.isValid() || natural.width() > limits.largestSide ||
                    natural.height() > limits.largestSide)) {
        return {};
    }
    // For example, 200 by 100 in 48 pixels gives 48 by 24; a drawing of no stated size fills the
    // square.
    const QSize fitted = natural.isValid() && !natural.isEmpty()
                             ? natural.scaled(pixels, pixels, Qt::KeepAspectRatio)
                             : QSize(pixels, pixels);
    // At least one pixel a side: 1000 by 1 in 48 pixels scales to 48 by 0, which becomes 48 by 1.
    reader.setScaledSize(fitted.expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull()) {
        return {};
    }
    // For when the format's reader did not apply the scaled size.
    if (image.width() > pixels || image.height() > pixels) {
        image = image.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage OutsidePicture::draw(const QString& path, int pixels, const Limits& limits) {
    // The name in the file system's own encoding.
    const auto bytes = OutsideFile::read(QFile::encodeName(path).toStdString(), limits.largestFile);
    if (!bytes) {
        return {};
    }
    return decode(QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())),
                  QFileInfo(path).suffix().toLower(), pixels, limits);
}

}  // namespace vz
