/*
 * Moves an editor drag payload into and out of QMimeData as raw bytes under the payload's content
 * type. Writing exports the payload; reading checks the type and then imports. Reading gives no
 * payload when there is no data, when the type is missing or when the bytes do not import.
 */
#include "ui/editing/EditorDragData.hpp"

#include <QByteArray>
#include <QMimeData>
#include <QString>

namespace vz {

namespace {

QString format() {
    return QString::fromLatin1(EditorDragPayload::contentType);
}

}  // namespace

QMimeData* EditorDragData::mimeData(const EditorDragPayload& payload) {
    const Data bytes = payload.exported();
    auto* data = new QMimeData();
    // The bytes are copied into the QByteArray, so the mime data keeps them after the exported
    // Data is gone.
    data->setData(format(), QByteArray(reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<qsizetype>(bytes.size())));
    return data;
}

bool EditorDragData::offers(const QMimeData* data) {
    return data != nullptr && data->hasFormat(format());
}

std::optional<EditorDragPayload> EditorDragData::payload(const QMimeData* data) {
    if (data == nullptr || !data->hasFormat(format())) {
        return std::nullopt;
    }
    const QByteArray bytes = data->data(format());
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes.constData());
    // The entry's bytes are copied into a Data for import; bytes that do not import give no
    // payload.
    auto imported = EditorDragPayload::imported(Data(begin, begin + bytes.size()));
    if (!imported) {
        return std::nullopt;
    }
    return *imported;
}

}  // namespace vz
