#include "ui/base/QtAppIcon.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

TEST(QtAppIcon, NamesPathsAndPixelsBecomeIcons) {
    testing::qtApp();
    EXPECT_TRUE(QtAppIcon::icon(std::nullopt).isNull());
    EXPECT_TRUE(QtAppIcon::icon(AppIcon{}).isNull());

    // Kate's icon, as its desktop entry names it, from the Breeze theme the set-up installs.
    const QIcon kate = QtAppIcon::icon(AppIcon{.name = "kate"});
    ASSERT_FALSE(kate.isNull());
    EXPECT_FALSE(kate.pixmap(30, 30).isNull());
    EXPECT_TRUE(QtAppIcon::icon(AppIcon{.name = "no-such-app-icon-anywhere"}).isNull())
        << "an unknown name leaves the chip its placeholder";

    testing::TempDir dir;
    QImage square(8, 8, QImage::Format_ARGB32);
    square.fill(QColor(0x20, 0x80, 0xF0));
    ASSERT_TRUE(square.save(QString::fromStdString(dir.file("tool.png"))));
    EXPECT_FALSE(QtAppIcon::icon(AppIcon{.name = dir.file("tool.png")}).isNull());
    EXPECT_TRUE(QtAppIcon::icon(AppIcon{.name = dir.file("missing.png")}).isNull());

    // A window's picture: 0xAARRGGBB, row by row.
    AppIcon pixels{.width = 2, .height = 1, .argb = {0xFFFF0000u, 0x800000FFu}};
    const QImage drawn = QtAppIcon::icon(pixels).pixmap(2, 1).toImage();
    ASSERT_EQ(drawn.size(), QSize(2, 1));
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(drawn.pixelColor(1, 0).alpha(), 0x80);
    EXPECT_TRUE(QtAppIcon::icon(AppIcon{.width = 2, .height = 2, .argb = {1}}).isNull())
        << "pixels that do not fill the picture";
}

}  // namespace
}  // namespace vz
