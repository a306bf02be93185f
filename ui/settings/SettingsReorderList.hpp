#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/settings/SettingsReorder.hpp"

class QDrag;
class QMimeData;
class QWidget;

namespace vz {

// Lets the rows of a settings list be reordered by dragging them. A drag can start anywhere in a
// row; while it lasts, every row the pointer enters moves the dragged row there at once (through
// `move`, which reorders the page's model so that the next `ids` reflect it), and a drop only
// ends the drag. The dragged item carries the row's id as plain text.
//
// The drag marker ends with the drag wherever it is released, and the rows take only this
// list's own drag: text dragged in from another app, before or after, reorders nothing.
class SettingsReorderList : public QObject {
    Q_OBJECT
  public:
    using Reorder = SettingsReorder<std::string>;
    using Ids = std::function<std::vector<std::string>()>;
    using Move = std::function<void(const Reorder::Move&)>;
    // Runs a drag to its end and answers what became of it; `QDrag::exec` unless a test stands
    // in for the desktop's drag loop.
    using RunDrag = std::function<Qt::DropAction(QDrag&)>;

    SettingsReorderList(Ids ids, Move move, QObject* parent = nullptr);

    // Makes a widget a row of the list with that id (a row already attached gets the new id).
    void attach(QWidget* row, const std::string& id);
    void detach(QWidget* row);

    const std::optional<std::string>& dragging() const { return reorder_.dragging(); }
    // The data of the drag in progress; none between drags.
    const QMimeData* dragData() const { return dragData_; }

    RunDrag runDrag;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The data of a drag is this list's own drag's (a drag from anywhere else has other data).
    bool isOwnDrag(const QMimeData* data) const;
    void startDrag(QWidget* row, const std::string& id, const QPoint& hotSpot);

    Ids ids_;
    Move move_;
    Reorder reorder_;
    std::map<QObject*, std::string> rows_;
    QPointer<QWidget> pressed_;
    QPoint pressAt_;
    const QMimeData* dragData_ = nullptr;
};

}  // namespace vz
