#include "ui/base/QtText.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(QtText, TextsRoundTripThroughQString) {
    const std::string text = "Grüße ไทย 日本 👍🏽";
    EXPECT_EQ(QtText::fromQString(QtText::toQString(text)), text);
}

TEST(QtScreenSpace, FlipsTheVerticalAxisAroundTheMainScreen) {
    // A 200 x 30 strip whose bottom edge is 950 points up a 982-point screen sits 2 points below
    // the top in Qt's terms.
    QRectF qt = QtScreenSpace::toQt(100, 950, 200, 30, 982);
    EXPECT_EQ(qt, QRectF(100, 2, 200, 30));
    EXPECT_EQ(QtScreenSpace::fromQt(qt, 982), QRectF(100, 950, 200, 30));
}

}  // namespace
}  // namespace vz
