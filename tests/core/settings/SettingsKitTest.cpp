/*
 * Tests the shared styling values of the settings window and the drag-to-reorder helper for its
 * lists. Card colours use the scheme's ink at low opacity and switch to the opaque surface and
 * line colours of the high-contrast palettes when contrast is increased. SettingsReorder turns a
 * dragged row entering another row into a list move, which apply then performs. It also keeps the
 * state of the drag in progress, which decides which drags it accepts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/design/ZezizIdu.hpp"
#include "core/settings/SettingsKit.hpp"
#include "core/settings/SettingsReorder.hpp"

namespace vz {
namespace {

using Colors = DesignTokens::ZezizIdu::Colors;
using Reorder = SettingsReorder<std::string>;
using Ids = std::vector<std::string>;

TEST(SettingsKit, CardColoursFollowTheSchemeAndTurnOpaqueUnderIncreasedContrast) {
    using Card = SettingsKit::CardColors;
    EXPECT_EQ(settingsCardColors(false, false),
              (Card{{Colors::light().ink, 0.035}, {Colors::light().ink, 0.09}}));
    EXPECT_EQ(settingsCardColors(true, false),
              (Card{{Colors::dark().ink, 0.06}, {Colors::dark().ink, 0.12}}));
    EXPECT_EQ(settingsCardColors(false, true), (Card{{Colors::lightHighContrast().surface, 1},
                                                     {Colors::lightHighContrast().line, 1}}));
    EXPECT_EQ(settingsCardColors(true, true), (Card{{Colors::darkHighContrast().surface, 1},
                                                    {Colors::darkHighContrast().line, 1}}));
}

TEST(SettingsKit, DisabledLabelsAreHalfOpaqueAndTheColumnStopsAtItsWidest) {
    EXPECT_EQ(SettingsKit::labelOpacity(true), 1.0);
    EXPECT_EQ(SettingsKit::labelOpacity(false), 0.5);
    // Worked numbers: 560 and 1664 each lose 64 (496, 1600), 2400 is capped at 1600, and 40 gives
    // 0 rather than a negative width.
    EXPECT_EQ(SettingsKit::columnWidth(560), 496);
    EXPECT_EQ(SettingsKit::columnWidth(1664), 1600);
    EXPECT_EQ(SettingsKit::columnWidth(2400), 1600);
    EXPECT_EQ(SettingsKit::columnWidth(40), 0);
}

TEST(SettingsReorder, EnteringARowMovesTheDraggedRowThereAsAListMoveDoes) {
    const Ids ids = {"a", "b", "c", "d"};
    struct Case {
        std::string dragged;
        std::string entered;
        Reorder::Move move;
        Ids after;
    };
    // A move names the source indices and a destination counted before removal, as a list move
    // does. Moving down targets the entered index plus one: b at 1 entering d at 3 gives 4, so b
    // lands after d. Moving up targets the entered index: d at 3 entering b gives 1.
    const std::vector<Case> cases = {
        {"b", "d", {{1}, 4}, {"a", "c", "d", "b"}},
        {"d", "b", {{3}, 1}, {"a", "d", "b", "c"}},
        {"a", "b", {{0}, 2}, {"b", "a", "c", "d"}},
        {"c", "a", {{2}, 0}, {"c", "a", "b", "d"}},
    };
    for (const auto& c : cases) {
        const auto move = Reorder::entered(c.dragged, c.entered, ids);
        ASSERT_TRUE(move) << c.dragged << " into " << c.entered;
        EXPECT_EQ(*move, c.move) << c.dragged << " into " << c.entered;
        Ids list = ids;
        Reorder::apply(list, *move);
        EXPECT_EQ(list, c.after);
    }
    // Each of these yields no move: the same row, an unknown entered id, an unknown dragged id, or
    // nothing dragged.
    EXPECT_EQ(Reorder::entered("b", "b", ids), std::nullopt) << "its own row";
    EXPECT_EQ(Reorder::entered("b", "x", ids), std::nullopt) << "a row not in the list";
    EXPECT_EQ(Reorder::entered("x", "b", ids), std::nullopt) << "a dragged id not in the list";
    EXPECT_EQ(Reorder::entered(std::nullopt, "b", ids), std::nullopt) << "nothing dragged";
}

TEST(SettingsReorder, TheMarkerEndsWithTheDragWhereverItIsReleasedAndForeignDragsAreRefused) {
    const Ids ids = {"a", "b", "c", "d"};
    Reorder drag;
    // The flag passed to accepts and enter marks a drag that comes from the list itself; while
    // nothing has begun, both kinds are refused.
    EXPECT_FALSE(drag.accepts(false)) << "text from elsewhere while nothing is dragged";
    EXPECT_FALSE(drag.accepts(true));

    drag.begin("b");
    EXPECT_TRUE(drag.accepts(true));
    EXPECT_FALSE(drag.accepts(false)) << "only the list's own drag";
    EXPECT_EQ(drag.enter("c", ids, false), std::nullopt);
    // b at 1 entering c at 2 moves down, so the destination is 3.
    EXPECT_EQ(drag.enter("c", ids, true), (Reorder::Move{{1}, 3}));

    // Released outside every row: the drag still ends, and a later drag from another app that
    // passes over the rows is refused and moves nothing.
    drag.end();
    // end clears the dragged id, so later drags are refused even when the flag is set.
    EXPECT_EQ(drag.dragging(), std::nullopt);
    EXPECT_FALSE(drag.accepts(true));
    EXPECT_EQ(drag.enter("d", ids, true), std::nullopt);
}

}  // namespace
}  // namespace vz
