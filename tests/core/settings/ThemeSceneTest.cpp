/*
 * Checks the wordmark's stroke reader, its letter strokes and placement maths, the brand
 * backdrop's colours and layers, and the theme scene's samples and geometry. The stroke tests work
 * from the bottom up: tokens splits the text, nextPoint reads one point from the tokens and tracks
 * the current command, and path turns a whole stroke into move and curve elements. The scene tests
 * build every ThemeScene through the scene helper, so only size, scale, key count, tag and strip
 * position vary between cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/settings/BrandBackdrop.hpp"
#include "core/settings/ThemeScene.hpp"
#include "core/settings/VuviduzoWordmark.hpp"

namespace vz {
namespace {

using W = VuviduzoWordmark;
using ElementKind = W::Element::Kind;

TEST(VuviduzoWordmark, StrokesReadAsMovesAndCurvesWithLettersInOrBeforeTheirNumbers) {
    // Spaces and commas both separate tokens, and a run of them yields no empty token, so ",,"
    // adds nothing; a command letter stays joined to a number that follows it with no space, as in
    // "M10".
    EXPECT_EQ(W::tokens(" M10,20  C 11, 30,12 40,,13 50 "),
              (std::vector<std::string>{"M10", "20", "C", "11", "30", "12", "40", "13", "50"}));
    // A curve's three points arrive as control1, control2, then the end point, but an element
    // lists the end point first: 11 30 and 12 40 become the controls and 13 50 becomes to.
    EXPECT_EQ(W::path("M10 20 C 11 30, 12 40, 13 50"),
              (std::vector<W::Element>{
                  {ElementKind::move, {10, 20}, {}, {}},
                  {ElementKind::curve, {13, 50}, {11, 30}, {12, 40}},
              }));
    // A letter alone and a letter joined to its number read the same; "C" stays the command
    // for the groups that follow.
    EXPECT_EQ(W::path("M 1 2 C3 4 5 6 7 8 9 10 11 12 13 14"),
              (std::vector<W::Element>{
                  {ElementKind::move, {1, 2}, {}, {}},
                  {ElementKind::curve, {7, 8}, {3, 4}, {5, 6}},
                  {ElementKind::curve, {13, 14}, {9, 10}, {11, 12}},
              }));

    // nextPoint reads two tokens from index onward. A leading letter on the first token replaces
    // command, and the rest of that token is x, so "C2.5" gives x 2.5 and command C, and index
    // moves past both tokens to 2.
    std::size_t index = 0;
    char32_t command = U'M';
    const std::vector<std::string> tokens = {"C2.5", "-3", "4", "x"};
    EXPECT_EQ(W::nextPoint(tokens, index, command).x, 2.5);
    EXPECT_EQ(command, U'C');
    EXPECT_EQ(index, 2u);
    // The second call reads "4" and "x"; a token that does not parse as a number yields 0 and does
    // not stop the read.
    const Point bad = W::nextPoint(tokens, index, command);
    EXPECT_EQ(bad.x, 4);
    EXPECT_EQ(bad.y, 0) << "not a number";
}

TEST(VuviduzoWordmark, AMalformedStrokeReadsItsMissingNumbersAsZero) {
    // Ends inside a point, and a curve short of its last two points.
    EXPECT_EQ(W::path("M5"), (std::vector<W::Element>{{ElementKind::move, {5, 0}, {}, {}}}));
    // The curve takes 3 4 as control1, and the control2 and end point it never got stay at 0 0.
    EXPECT_EQ(W::path("M1 2 C3 4"), (std::vector<W::Element>{
                                        {ElementKind::move, {1, 2}, {}, {}},
                                        {ElementKind::curve, {0, 0}, {3, 4}, {0, 0}},
                                    }));
    // Non-finite values also read as zero: nan and inf fill control1 with zeros, and the missing
    // points are zero as before.
    EXPECT_EQ(W::path("M1 2 Cnan inf"), (std::vector<W::Element>{
                                            {ElementKind::move, {1, 2}, {}, {}},
                                            {ElementKind::curve, {0, 0}, {0, 0}, {0, 0}},
                                        }));
    // Empty text, or text made only of separators, gives no elements, not a lone move at the
    // origin.
    EXPECT_TRUE(W::path("").empty());
    EXPECT_TRUE(W::path(" , ").empty());
}

TEST(VuviduzoWordmark, TheLettersAreFourWellFormedStrokesInsideTheViewBox) {
    ASSERT_EQ(W::strokes().size(), 4u);
    for (const auto& stroke : W::strokes()) {
        const auto elements = W::path(stroke);
        ASSERT_FALSE(elements.empty());
        EXPECT_EQ(elements.front().kind, ElementKind::move);
        // Every point has both numbers and every curve its three points.
        std::size_t numbers = 0;
        // Every token except a bare capital letter carries one number, a joined one such as "C3"
        // included, so this counts the numbers actually written; it must equal 2 per move and 6
        // per curve, so no point relies on a zero filled in for a missing number.
        for (const auto& token : W::tokens(stroke)) {
            numbers += (token.front() >= 'A' && token.front() <= 'Z' && token.size() == 1) ? 0 : 1;
        }
        std::size_t expected = 0;
        for (const auto& element : elements) {
            const bool curve = element.kind == ElementKind::curve;
            expected += curve ? 6 : 2;
            // Bounds include the edges, so a point lying exactly on the view box border passes.
            EXPECT_TRUE(W::viewBox.containsIncludingEdges(element.to)) << stroke;
            if (curve) {
                EXPECT_TRUE(W::viewBox.containsIncludingEdges(element.control1)) << stroke;
                EXPECT_TRUE(W::viewBox.containsIncludingEdges(element.control2)) << stroke;
            }
        }
        EXPECT_EQ(numbers, expected) << stroke;
    }
    // The first letter sits on the key cap.
    const auto first = W::path(W::strokes().front());
    for (const auto& element : first) {
        EXPECT_TRUE(W::keyCap.containsIncludingEdges(element.to));
    }
}

TEST(VuviduzoWordmark, TheSlantLeansHigherPointsRightAndTheShapeKeepsItsProportions) {
    // The view box's corner is the canvas origin; at 740 wide one unit is one point.
    EXPECT_EQ(W::scale(740), 1);
    // With scale 1, base maps the point (20, 30) onto (0, 0).
    EXPECT_EQ(W::base({20, 30}, 1).x, 0);
    EXPECT_EQ(W::base({20, 30}, 1).y, 0);
    const Point high = W::slanted({100, 50}, 1);
    const Point low = W::slanted({100, 250}, 1);
    // Two points 200 units apart vertically end up 200 · tan 7° apart horizontally, about 24.56,
    // with the higher one to the right.
    EXPECT_NEAR(high.x - low.x, 200 * std::tan(7 * M_PI / 180), 1e-9);
    // At scale 2 the point (0, 0) lands at x = 4, the difference (22 − 20) doubled.
    EXPECT_NEAR(W::slanted({0, 0}, 2).x, (22 - 20) * 2, 1e-12);

    // Each frame is wider, shorter or taller than the 740:270 shape; fitted keeps that ratio and
    // stays inside, so 1000 × 100 gives about 274.07 × 100 and 100 × 1000 about 100 × 36.49.
    for (const Size frame : {Size{740, 270}, Size{1000, 100}, Size{100, 1000}}) {
        const Size fitted = W::fitted(frame);
        EXPECT_NEAR(fitted.width / fitted.height, 740.0 / 270.0, 1e-9);
        EXPECT_LE(fitted.width, frame.width + 1e-9);
        EXPECT_LE(fitted.height, frame.height + 1e-9);
    }
    // A frame with zero width fits to an empty size, not to one with height but no width.
    EXPECT_EQ(W::fitted({0, 50}), (Size{0, 0}));
}

TEST(BrandBackdrop, ColoursAndLayersOfBothVariants) {
    const BrandBackdrop::Colors light(false);
    const BrandBackdrop::Colors dark(true);
    // The light glow is pure white and the dark one is built from 0–255 channel values; the other
    // colours come from hex constants.
    EXPECT_EQ(light.glow, RGB(1, 1, 1));
    EXPECT_EQ(dark.glow, RGB(42 / 255.0, 92 / 255.0, 168 / 255.0));
    EXPECT_EQ(light.cap, RGB(0x2F7CF6u));
    EXPECT_EQ(dark.letter, RGB(0xA9C8F5u));

    // For a 400 × 100 light backdrop the stack is one linear base gradient followed by three glow
    // layers.
    const auto layers = BrandBackdrop::layers(false, {400, 100});
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[0].kind, BrandBackdrop::Layer::Kind::linear);
    EXPECT_EQ(layers[0].color, light.base1);
    EXPECT_EQ(layers[0].endColor, light.base2);
    // The glow is white at 70 %, a third of the width across; the side glows follow the longer
    // side.
    EXPECT_EQ(layers[1].color, RGB(1, 1, 1));
    EXPECT_EQ(layers[1].opacity, 0.7);
    // The radii follow the 400 width: 136 is 0.34 of it for the glow, and 104 is 0.26 of it for
    // the first side glow.
    EXPECT_NEAR(layers[1].radius, 136, 1e-9);
    EXPECT_NEAR(layers[2].radius, 104, 1e-9);
    // The last layer is a fainter glow at 0.3 opacity that starts at 0.66 along x.
    EXPECT_EQ(layers[3].opacity, 0.3);
    EXPECT_EQ(layers[3].start.x, 0.66);
}

// Wraps the ThemeScene constructor so each test names only what changes; the theme is always the
// default one.
ThemeScene scene(Size size, double scale, int keys, bool tag, StripPosition position) {
    return ThemeScene{
        StripTheme::defaultTheme(), size, scale, keys, tag, position, "Safari preset"};
}

TEST(ThemeScene, SamplesComeFromTheBuiltInSafariStrip) {
    // The samples are fixed: five enabled entries, each with a label, a symbol name and a
    // non-empty path.
    const auto& samples = ThemeScene::samples();
    ASSERT_EQ(samples.size(), 5u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Reader", "doc.plaintext"},
        {"Pin Tab", "pin"},
        {"Duplicate", "plus.square.on.square"},
        {"Translate", "character.bubble"},
        {"Clear Cache", "trash"},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(samples[i].label, expected[i].first);
        EXPECT_EQ(samples[i].symbol, expected[i].second);
        EXPECT_TRUE(samples[i].enabled);
        EXPECT_FALSE(samples[i].path.empty());
    }
    // shownSamples clamps the key count to 0…5, so 9 keys still show five samples and −1 shows
    // none.
    const std::vector<std::pair<int, std::size_t>> shown = {
        {5, 5}, {9, 5}, {0, 0}, {2, 2}, {-1, 0}};
    for (const auto& [keys, count] : shown) {
        EXPECT_EQ(scene({100, 100}, 1, keys, false, StripPosition::top).shownSamples().size(),
                  count)
            << keys;
    }
    // Arranging starts at three keys; two keys do not arrange.
    EXPECT_FALSE(scene({100, 100}, 1, 2, false, StripPosition::top).arranges());
    EXPECT_TRUE(scene({100, 100}, 1, 3, false, StripPosition::top).arranges());
}

TEST(ThemeScene, GeometryOfTheCardThePreviewAndTheBottomPlacement) {
    // A style card: the notch at its lower limit, the small corners, a wide wordmark.
    const auto card = scene({116, 70}, 0.2, 2, false, StripPosition::top);
    // For the 116 × 70 card at scale 0.2 the notch height sits at its floor of 6, and its width of
    // 19.72 is 0.17 of the card width.
    EXPECT_NEAR(card.notch().height, 6, 1e-9);
    EXPECT_NEAR(card.notch().width, 19.72, 1e-9);
    // A card uses corner radius 10; its wordmark spans 0.74 of the width, 85.84, with its top at
    // 34.
    EXPECT_EQ(card.cornerRadius(), 10);
    EXPECT_NEAR(card.wordmark().width, 116 * 0.74, 1e-9);
    EXPECT_EQ(card.wordmark().y, 34);

    // The Theme page's preview.
    const auto preview = scene({496, 164}, 0.5, 5, true, StripPosition::top);
    // At 496 × 164 and scale 0.5 the notch is 15 high and 84.32 wide (0.17 × 496), and it is
    // centred at x = 205.84.
    EXPECT_NEAR(preview.notch().height, 15, 1e-9);
    EXPECT_NEAR(preview.notch().width, 84.32, 1e-9);
    EXPECT_NEAR(preview.notch().x, (496 - 84.32) / 2, 1e-9);
    // The notch corner radius of 6.75 is 0.45 of the notch height of 15.
    EXPECT_NEAR(preview.notchCornerRadius(), 6.75, 1e-9);
    EXPECT_EQ(preview.cornerRadius(), 12);
    // Here the wordmark is 153.76 wide, 0.31 of 496, at y 70; with the strip on top, neither the
    // dock nor the top tag is shown.
    EXPECT_NEAR(preview.wordmark().width, 153.76, 1e-9);
    EXPECT_EQ(preview.wordmark().y, 70);
    EXPECT_FALSE(preview.tagAtTop());
    EXPECT_FALSE(preview.showsDock());
    // The strip hangs under the notch, drawn at half its size.
    const Rect top = preview.strip({400, 60});
    // So 400 × 60 becomes 200 × 30, at x = (496 − 200) / 2 = 148 and y 16.5, which is 1.5 below
    // the notch's bottom edge at 15.
    EXPECT_EQ(top, (Rect{148, 16.5, 200, 30}));

    // At the bottom: the Dock, the tag at the top, the strip 24 above the edge, the wordmark under
    // the notch.
    const auto bottom = scene({496, 150}, 0.5, 4, true, StripPosition::bottom);
    EXPECT_TRUE(bottom.showsDock());
    EXPECT_TRUE(bottom.tagAtTop());
    // The dock is 0.42 of the width, 208.32, and its bottom edge sits at 146, 4 above the scene's
    // bottom at 150.
    EXPECT_NEAR(bottom.dock().width, 496 * 0.42, 1e-9);
    EXPECT_EQ(bottom.dock().y + bottom.dock().height, 146);
    // 126 is 150 − 24, and 27 is the notch height of 15 plus a gap of 12.
    EXPECT_EQ(bottom.strip({400, 60}).maxY(), 126);
    EXPECT_NEAR(bottom.wordmark().y, 15 + 12, 1e-9);
}

}  // namespace
}  // namespace vz
