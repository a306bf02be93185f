#pragma once

#include <QKeySequence>
#include <QList>
#include <optional>

class QKeyEvent;

namespace vz {

// The keys of the strip editor's Undo and Redo, as this desktop has them: Ctrl+Z undoes,
// Ctrl+Shift+Z and Ctrl+Y redo. The editor's page and the all-commands panel that feeds it take
// the same keys.
class EditorUndoKeys {
  public:
    enum class Step { undo, redo };

    static QList<QKeySequence> undo();
    static QList<QKeySequence> redo();
    // The step a key press asks for, if it is one of the keys.
    static std::optional<Step> step(const QKeyEvent& event);
};

}  // namespace vz
