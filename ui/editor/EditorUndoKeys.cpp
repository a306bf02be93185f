/*
 * Maps a key press to the editor's undo or redo step by comparing the pressed combination with two
 * fixed key lists, undo first.
 */
#include "ui/editor/EditorUndoKeys.hpp"

#include <QKeyEvent>

namespace vz {

QList<QKeySequence> EditorUndoKeys::undo() {
    return {QKeySequence(Qt::CTRL | Qt::Key_Z)};
}

QList<QKeySequence> EditorUndoKeys::redo() {
    return {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)};
}

std::optional<EditorUndoKeys::Step> EditorUndoKeys::step(const QKeyEvent& event) {
    // The keypad flag is no modifier a person chose.
    const QKeySequence pressed(
        QKeyCombination(event.modifiers() & ~Qt::KeypadModifier, Qt::Key(event.key())));
    if (undo().contains(pressed)) {
        return Step::undo;
    }
    if (redo().contains(pressed)) {
        return Step::redo;
    }
    return std::nullopt;
}

}  // namespace vz
