/*
 * Builds a Qt menu from a callback's list of items and rebuilds it every time it is about to show,
 * so titles and enabling are current. Divider items become separators; each other item's trigger
 * hands its action to the run callback.
 */
#include "ui/editor/EditorMoreMenu.hpp"

namespace vz {

EditorMoreMenu::EditorMoreMenu(Items items, Run run, QWidget* parent)
    : QMenu(parent), items_(std::move(items)), run_(std::move(run)) {
    setToolTipsVisible(true);
    connect(this, &QMenu::aboutToShow, this, [this] { refresh(); });
    refresh();
}

void EditorMoreMenu::refresh() {
    // Without clearing, each opening would add a second copy of every item.
    clear();
    if (!items_) {
        return;
    }
    for (const auto& item : items_()) {
        if (item.action == StripEditorMoreMenu::Action::divider) {
            addSeparator();
            continue;
        }
        QAction* action = addAction(QString::fromStdString(item.title));
        action->setEnabled(item.enabled);
        action->setToolTip(QString::fromStdString(item.help));
        const StripEditorMoreMenu::Action chosen = item.action;
        connect(action, &QAction::triggered, this, [this, chosen] {
            if (run_) {
                run_(chosen);
            }
        });
    }
}

}  // namespace vz
