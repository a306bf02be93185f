/*
 * Lays out items in one horizontal run centred in a box: with widths 30 and 50 and spacing 8 in a
 * box from 0 to 100, the total is 88 and the items start at 6 and 44.
 */
#include "ui/live/LiveRowLayout.hpp"

#include <cmath>

namespace vz {

void LiveRowLayout::place(const std::vector<Item>& items, const QRectF& box, double spacing) {
    double total = 0;
    for (const Item& item : items) {
        total += item.width;
    }
    total += spacing * static_cast<double>(items.empty() ? 0 : items.size() - 1);
    double x = box.left() + (box.width() - total) / 2;
    for (const Item& item : items) {
        // A widget not yet sized (height 0) is centred at its preferred height instead.
        const int height =
            item.widget->height() > 0 ? item.widget->height() : item.widget->sizeHint().height();
        const double y = box.top() + (box.height() - height) / 2;
        item.widget->setGeometry(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)),
                                 static_cast<int>(std::lround(item.width)), height);
        x += item.width + spacing;
    }
}

}  // namespace vz
