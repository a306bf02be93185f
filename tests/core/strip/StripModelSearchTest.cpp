/*
 * Tests adding pins from search. A new pin is published once to pins() subscribers and, after a
 * flush, written once under appPins. Refusals publish and write nothing.
 */
#include "core/strip/StripModelFixture.hpp"

namespace vz::test {
namespace {

TEST_F(StripModelTest, PinningFromSearchPublishesAndSavesOnlyANewPin) {
    StripModel& m = make();
    const std::optional<std::string> editor = "com.example.editor";
    const std::vector<std::string> ruler = {"View", "Show Ruler"};
    int published = 0;
    auto counted = m.pins().subscribe([&](const PinStore&) { ++published; });

    EXPECT_EQ(m.addPin(ruler, PinScope::app, editor).kind, PinOutcome::pinned);
    EXPECT_TRUE(m.pins()->isPinned(ruler, PinScope::app, editor));
    EXPECT_EQ(published, 1);
    m.persistence().flush();
    EXPECT_EQ(defaults.writesOf(PinStore::Key::appPins), 1);
    EXPECT_EQ(PinStore::load(defaults.inner).pins(editor), PinStore::PathList{ruler});

    // Refusals change and save nothing.
    EXPECT_EQ(m.addPin({"View", "Hide Ruler"}, PinScope::app, editor).kind,
              PinOutcome::alreadyPinned);
    // "Hide Ruler" counts as already pinned next to "Show Ruler", and a missing app gives noApp.
    EXPECT_EQ(m.addPin({"File", "Export"}, PinScope::app, std::nullopt).kind, PinOutcome::noApp);
    m.persistence().flush();
    EXPECT_EQ(defaults.writesOf(PinStore::Key::appPins), 1);
    EXPECT_EQ(published, 1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(m.addPin({"Menu", "Item " + std::to_string(i)}, PinScope::global, editor).kind,
                  PinOutcome::pinned);
    }
    // One app pin plus five global pins make six publishes, and the sixth global pin is refused
    // with makeFull(pinLimit).
    EXPECT_EQ(m.addPin({"Menu", "One Too Many"}, PinScope::global, editor),
              PinOutcome::makeFull(StripModel::pinLimit));
    EXPECT_EQ(published, 6);
    m.persistence().flush();
    EXPECT_EQ(PinStore::load(defaults.inner), m.pins().get());
}

}  // namespace
}  // namespace vz::test
