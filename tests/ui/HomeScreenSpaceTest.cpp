#include "ui/base/HomeScreenSpace.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(HomeScreenSpace, FlipsTheVerticalAxisAroundTheMainDisplayWhereverQtPutsIt) {
    struct Case {
        const char* name;
        QPointF mainTopLeft;
    };
    const Case cases[] = {
        {"the main display at Qt's origin", QPointF(0, 0)},
        // A 1280-wide display left of the main one, whose top edge sits 100 pixels lower.
        {"a display left of and above the main one", QPointF(1280, 100)},
    };
    for (const auto& c : cases) {
        const HomeScreenSpace space{c.mainTopLeft, 982};
        const QPointF o = c.mainTopLeft;
        // A 200 x 30 strip whose bottom edge is 950 points up the 982-point main display sits 2
        // points below its top in Qt's terms.
        EXPECT_EQ(space.toQt(Rect(100, 950, 200, 30)), QRectF(o.x() + 100, o.y() + 2, 200, 30))
            << c.name;
        EXPECT_EQ(space.fromQt(QRectF(o.x() + 100, o.y() + 2, 200, 30)), Rect(100, 950, 200, 30))
            << c.name;
        EXPECT_EQ(space.toQt(Point{10, 982}), o + QPointF(10, 0)) << c.name;
        EXPECT_EQ(space.fromQt(o + QPointF(10, 982)), (Point{10, 0})) << c.name;
        // A display left of the main one has negative x at home.
        EXPECT_EQ(space.fromQt(QPointF(0, o.y())).x, -o.x()) << c.name;
        EXPECT_EQ(space.toQtPixels(Rect(0.4, 99.6, 10.5, 20.4)),
                  QRect(static_cast<int>(o.x()), static_cast<int>(o.y()) + 862, 11, 20))
            << c.name;
    }
}

}  // namespace
}  // namespace vz
