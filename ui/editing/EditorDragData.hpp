#pragma once

#include <optional>

#include "core/editing/EditorDragPayload.hpp"

class QMimeData;

namespace vz {

// The editor's drag payload as a drag carries it: its JSON under the payload's own type.
struct EditorDragData {
    EditorDragData() = delete;

    // New data holding the payload; the caller (a QDrag) takes it.
    static QMimeData* mimeData(const EditorDragPayload& payload);
    // Whether a drag offers data of the payload's type (read or not).
    static bool offers(const QMimeData* data);
    // The payload a drag carries; none when it carries none, or data that does not read.
    static std::optional<EditorDragPayload> payload(const QMimeData* data);
};

}  // namespace vz
