#pragma once

namespace vz {

// The keys a slot of the editor's stage handles itself.
enum class EditorKey { left, right, deleteKey };

}  // namespace vz
