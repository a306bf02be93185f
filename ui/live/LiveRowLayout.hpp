#pragma once

#include <QWidget>
#include <vector>

namespace vz {

// Places widgets in one row centred in a box, each centred vertically, at their given widths
// and a fixed spacing.
struct LiveRowLayout {
    LiveRowLayout() = delete;

    struct Item {
        QWidget* widget;
        double width;
    };

    static void place(const std::vector<Item>& items, const QRectF& box, double spacing);
};

}  // namespace vz
