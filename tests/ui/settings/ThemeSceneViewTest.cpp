#include <gtest/gtest.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>

#include "core/settings/VuviduzoWordmark.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/ThemeSceneView.hpp"
#include "ui/settings/VuviduzoWordmarkView.hpp"
#include "ui/strip/StripAppChip.hpp"
#include "ui/strip/StripChipButton.hpp"
#include "ui/strip/StripChrome.hpp"
#include "ui/strip/StripRow.hpp"

namespace vz::test {
namespace {

ThemeScene preview(int keys, StripPosition position = StripPosition::top,
                   StripTheme theme = StripTheme::defaultTheme()) {
    return ThemeScene{theme, {496, 164}, 164 * 0.5 / 164, keys, true, position, "Browser preset"};
}

struct ThemeSceneViewTest : ::testing::Test {
    ThemeSceneViewTest() { testing::qtApp(); }
};

TEST_F(ThemeSceneViewTest, TheStripShowsTheSampleKeysWithItsChipAndSearchButton) {
    for (const auto& [keys, shown] :
         std::vector<std::pair<int, std::size_t>>{{5, 5}, {9, 5}, {0, 0}}) {
        ThemeSceneView view(preview(keys));
        ASSERT_NE(view.row(), nullptr);
        EXPECT_EQ(view.row()->keys().size(), shown) << keys;
        EXPECT_EQ(view.appChip()->name(), "Browser");
        // A browser's icon, not the empty placeholder of an app that has none.
        QtAppIcon::shared().settle();
        EXPECT_TRUE(view.appChip()->showsIcon());
        EXPECT_EQ(view.appChip()->style(), StripLayout::ChipStyle::full);
        EXPECT_NE(view.searchButton(), nullptr);
        EXPECT_EQ(view.sizeHint(), QSize(496, 164));
    }
    ThemeSceneView view(preview(3));
    ASSERT_EQ(view.row()->keys().size(), 3u);
    EXPECT_EQ(view.row()->keys()[0]->accessibleName().contains("Reader"), true);
}

TEST_F(ThemeSceneViewTest, ItIsOnlyAPictureAndTheBackdropFollowsTheWindowNotTheTheme) {
    QWidget window;
    SettingsLook::apply(&window, SettingsLook{true, false});
    StripTheme night;
    night.style = StripTheme::Style::nightTerminal;
    night.appearance = StripTheme::Appearance::light;
    auto* view = new ThemeSceneView(preview(4, StripPosition::top, night), nullptr, &window);
    window.show();
    EXPECT_TRUE(view->darkBackdrop());
    EXPECT_TRUE(view->stripEnvironment().appearance.glassPicture);
    EXPECT_TRUE(view->stripEnvironment().appearance.dark) << "night terminal is always dark";
    // Nothing of the strip is on screen or takes the pointer.
    EXPECT_TRUE(view->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(view->strip()->parentWidget(), nullptr);
    EXPECT_FALSE(view->strip()->isVisible());
    EXPECT_EQ(view->findChildren<QWidget*>().size(), 0);

    SettingsLook::apply(&window, SettingsLook{false, false});
    StripTheme lightTheme;
    lightTheme.appearance = StripTheme::Appearance::dark;
    view->setScene(preview(4, StripPosition::top, lightTheme));
    EXPECT_FALSE(view->darkBackdrop());
    EXPECT_TRUE(view->stripEnvironment().appearance.dark) << "the strip follows the theme";
}

// The strip's picture is drawn once and kept. Drawn before its symbols were ready (as just after
// the program starts), it shows them once they are, with no other event: the view draws again
// by itself.
TEST_F(ThemeSceneViewTest, APictureDrawnBeforeItsSymbolsAreReadyShowsThemOnceTheyAre) {
    QWidget window;
    auto* view = new ThemeSceneView(preview(5), nullptr, &window);
    window.resize(view->sizeHint());
    window.show();
    QtAppIcon::shared().picture(AppIcon{.name = ThemeScene::appIcon}, 1);
    QtAppIcon::shared().settle();
    view->setScene(preview(5));
    const QImage whole = view->grab().toImage();

    // Every symbol forgotten, and drawn on its thread as in the running program.
    QtSymbols::setThemeFolders({});
    QtSymbols::setWaitForDrawing(false);
    view->setScene(preview(5));
    EXPECT_NE(view->grab().toImage(), whole) << "placeholders while the symbols are drawn";
    int paints = 0;
    struct Counter : QObject {
        int& paints;
        explicit Counter(int& paints) : paints(paints) {}
        bool eventFilter(QObject*, QEvent* event) override {
            paints += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
    } counter(paints);
    view->installEventFilter(&counter);
    QtSymbols::settle();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    view->removeEventFilter(&counter);
    QtSymbols::setWaitForDrawing(true);
    EXPECT_GT(paints, 0) << "drawn again by itself";
    EXPECT_EQ(view->grab().toImage(), whole) << "with every symbol";
}

TEST_F(ThemeSceneViewTest, TheWordmarkKeepsItsShapeInAnyFrame) {
    for (const QRectF area :
         {QRectF(0, 0, 740, 270), QRectF(10, 10, 600, 60), QRectF(0, 0, 100, 400)}) {
        const QRectF frame = VuviduzoWordmarkView::fittedFrame(area);
        EXPECT_NEAR(frame.width() / frame.height(), 740.0 / 270.0, 1e-9);
        EXPECT_NEAR(frame.center().x(), area.center().x(), 1e-9);
        EXPECT_NEAR(frame.center().y(), area.center().y(), 1e-9);
    }
    // The drawing's transform is the slant of the model.
    const QTransform f = VuviduzoWordmarkView::transform(370);
    const Point expected = VuviduzoWordmark::slanted({300, 120}, 0.5);
    const QPointF mapped = f.map(QPointF(300, 120));
    EXPECT_NEAR(mapped.x(), expected.x, 1e-9);
    EXPECT_NEAR(mapped.y(), expected.y, 1e-9);
}

// The wordmark carries no key glyph of another keyboard: above "zo", where one could stand, the
// canvas stays clear (the letters' tops lie below it and the d's rise before it).
TEST_F(ThemeSceneViewTest, TheWordmarkDrawsNoKeyGlyphOverItsLetters) {
    QImage canvas(740, 270, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter p(&canvas);
        VuviduzoWordmarkView::paint(p, QRectF(0, 0, 740, 270), BrandBackdrop::Colors(false));
    }
    // View-box units from x 495 to 560 and y 60 to 125, slanted as the drawing is.
    const QTransform f = VuviduzoWordmarkView::transform(740);
    const QRect above = f.mapRect(QRectF(495, 60, 65, 65)).toAlignedRect();
    int inked = 0;
    for (int y = above.top(); y <= above.bottom(); ++y) {
        for (int x = above.left(); x <= above.right(); ++x) {
            inked += qAlpha(canvas.pixel(x, y)) > 0 ? 1 : 0;
        }
    }
    EXPECT_EQ(inked, 0);
}

// docs/theme-scene.png: the Theme page's preview at the top and at the bottom with a theme each,
// and two style cards, over the light window; the same over the dark one.
TEST_F(ThemeSceneViewTest, PictureOfScenes) {
    for (const bool dark : {false, true}) {
        QWidget board;
        SettingsLook::apply(&board, SettingsLook{dark, false});
        board.setAutoFillBackground(true);
        auto* column = new QVBoxLayout(&board);
        column->setSpacing(12);
        StripTheme clear;
        clear.style = StripTheme::Style::clearGlass;
        StripTheme solid;
        solid.style = StripTheme::Style::solid;
        column->addWidget(new ThemeSceneView(preview(5)));
        auto bottom = preview(4, StripPosition::bottom, solid);
        bottom.size = {496, 150};
        bottom.tag = "Main display";
        column->addWidget(new ThemeSceneView(bottom));
        auto* cards = new QHBoxLayout;
        cards->setSpacing(12);
        for (const auto& theme : {StripTheme::defaultTheme(), clear, solid}) {
            const Size card{116, 70};
            const double scale = 0.2 * std::min(card.height / 70, card.width / 116);
            cards->addWidget(new ThemeSceneView(
                ThemeScene{theme, card, scale, 2, false, StripPosition::top, "Browser preset"}));
        }
        cards->addStretch(1);
        column->addLayout(cards);
        auto* mark = new VuviduzoWordmarkView(BrandBackdrop::Colors(dark));
        mark->setFixedSize(496, 181);
        column->addWidget(mark);
        board.adjustSize();
        board.show();
        QApplication::processEvents();
        EXPECT_TRUE(testing::keepPictureOnDesktop(board, dark, 16,
                                                  dark ? "theme-scene-dark" : "theme-scene"));
    }
}

}  // namespace
}  // namespace vz::test
