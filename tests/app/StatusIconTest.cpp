#include "app/StatusIcon.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QMenu>
#include <QPainter>

#include "app/StatusItem.hpp"
#include "core/shell/StatusMenu.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

int alphaAt(const QImage& image, double x, double y) {
    return qAlpha(image.pixel(static_cast<int>(x), static_cast<int>(y)));
}

TEST(StatusIcon, TheBadgeIsADotCutIntoTheTopRightCorner) {
    testing::qtApp();
    const QImage plain = StatusIcon::image(36, false);
    const QImage badged = StatusIcon::image(36, true);
    ASSERT_EQ(plain.size(), QSize(36, 36));
    EXPECT_EQ(StatusIcon::image(18, false, Qt::black, 2).size(), QSize(36, 36));
    // u = 2 here: the dot's centre is at (30.5, 5.5), outside the frame's rounded corner, and
    // the ring around it clears the frame where it passes.
    EXPECT_EQ(alphaAt(plain, 33.5, 2.5), 0) << "no dot without the badge";
    EXPECT_EQ(alphaAt(badged, 33.5, 2.5), 255);
    EXPECT_EQ(alphaAt(badged, 30.5, 5.5), 255);
    EXPECT_GT(alphaAt(plain, 24.5, 5.5), 200) << "the frame's top edge runs there";
    EXPECT_EQ(alphaAt(badged, 24.5, 5.5), 0) << "cut by the ring around the dot";
    // The band along the bottom and the Command sign's centre stroke are drawn in both.
    EXPECT_EQ(alphaAt(plain, 18, 31), 255);
    EXPECT_GT(alphaAt(plain, 18 - 3.4, 16), 150);
    EXPECT_EQ(alphaAt(plain, 18, 16), 0) << "the middle of the sign stays open";

    EXPECT_EQ(StatusIcon::accessibilityDescription(false), "Vuviduzo");
    EXPECT_EQ(StatusIcon::accessibilityDescription(true), "Vuviduzo, update available");
}

// The icon on a light and a dark panel, with and without the badge, and the menu in two states;
// written to $VUVIDUZO_PICTURE_DIR/status-menu.png when that is set.
TEST(StatusIcon, RendersTheIconAndTheMenu) {
    testing::qtApp();
    StatusMenu::State usual;
    usual.isTrusted = true;
    usual.target = MenuTarget{501, "Pages", "com.apple.iWork.Pages"};
    usual.now = Date{1'800'000'000};
    usual.version = "0.1.0";
    StatusMenu::State waiting = usual;
    waiting.isTrusted = false;
    waiting.pause.offApps = {"com.apple.iWork.Pages"};
    waiting.pause.snoozedUntil = usual.now + 1800;
    waiting.hasUpdater = waiting.updatesEnabled = true;
    waiting.reminder.isPending = true;
    waiting.version = "0.2.0-beta1";
    const auto time = [](Date) { return std::string("14:30"); };

    std::vector<QImage> menus;
    for (const auto* state : {&usual, &waiting}) {
        QMenu menu;
        StatusItem::fill(menu, StatusMenu::entries(*state, time), {}, {});
        menu.ensurePolished();
        menu.adjustSize();
        menus.push_back(menu.grab().toImage());
        EXPECT_GT(menus.back().height(), 200);
    }

    const int margin = 16;
    const int panel = 28;
    const int large = 72;
    const int iconsWidth = 2 * (large + margin) + margin;
    const int width = margin + iconsWidth + menus[0].width() + margin + menus[1].width() + margin;
    const int height =
        margin * 2 + std::max({2 * (panel + margin) + large, menus[0].height(), menus[1].height()});
    const double scale = 2;
    QImage picture(QSize(width, height) * scale, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    picture.fill(QColor(0xEC, 0xEC, 0xEC));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The tray's icon as the status item makes it (the text colour of a light palette, with its
    // halo), on a light panel and a dark one.
    const QColor panels[] = {QColor(0xF6, 0xF6, 0xF6), QColor(0x22, 0x22, 0x24)};
    for (int p = 0; p < 2; ++p) {
        const QRect bar(margin, margin + p * (panel + margin), iconsWidth - margin, panel);
        painter.fillRect(bar, panels[p]);
        int x = bar.left() + 8;
        for (bool badge : {false, true}) {
            for (int size : {18, 22}) {
                const QPixmap icon = StatusIcon::icon(badge, Qt::black).pixmap(QSize(size, size));
                painter.drawPixmap(QRectF(x, bar.center().y() - size / 2 + 0.5, size, size), icon,
                                   QRectF(icon.rect()));
                x += 34;
            }
        }
    }
    // The drawing itself, large.
    for (bool badge : {false, true}) {
        painter.drawImage(
            QPointF(margin + (badge ? large + margin : 0), margin + 2 * (panel + margin)),
            StatusIcon::image(large, badge, Qt::black, scale));
    }
    int x = margin + iconsWidth;
    for (const QImage& menu : menus) {
        painter.drawImage(QPoint(x, margin), menu);
        x += menu.width() + margin;
    }
    painter.end();
    const QByteArray folder = qgetenv("VUVIDUZO_PICTURE_DIR");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(QString::fromUtf8(folder)).filePath("status-menu.png")));
    }
}

}  // namespace
}  // namespace vz
