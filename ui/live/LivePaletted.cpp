/*
 * Pushes a palette down a widget tree and redraws each view that takes it; LivePaletted is not a
 * QObject, so views are found through dynamic_cast.
 */
#include "ui/live/LivePaletted.hpp"

#include <QWidget>

namespace vz {

void LivePaletted::apply(QWidget* root, const StripPalette& palette) {
    if (root == nullptr) {
        return;
    }
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        if (auto* view = dynamic_cast<LivePaletted*>(widget)) {
            view->palette_ = palette;
            view->paletteChanged();
        }
    }
}

}  // namespace vz
