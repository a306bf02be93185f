// The arranger's keyboard edit mode alone, over the strip model's row and a stand-in arranger
// that records what it is asked to apply.
#include "app/StripArrangerEditMode.hpp"

#include <gtest/gtest.h>

#include "tests/app/StripPanelFixture.hpp"

namespace vz::test {
namespace {

// The fixture is the edit mode's host and only records what it is asked to do; because apply never
// changes the row, the slot IDs stay the same for the whole test.
struct StripArrangerEditModeTest : StripPanelTest, StripArrangerEditMode::Host {
    Published<StripEditSession> session;
    std::unique_ptr<StripArrangerEditMode> mode;
    std::vector<StripArrangeEdit::Operation> applied;
    int undos = 0;
    int changes = 0;

    void apply(const StripArrangeEdit::Operation& operation) override {
        applied.push_back(operation);
    }
    void undo() override { ++undos; }
    void editModeChanged() override { ++changes; }

    StripArrangerEditModeTest() {
        shared = std::make_shared<StripModel>(panelDependencies());
        mode = std::make_unique<StripArrangerEditMode>(m(), session, *this);
        m().setVisible(true);
        Items items = editorItems();
        items.resize(4);
        answerScan(items);
    }
    // Reads the button ID of the slot at `index` in the model's current arrangement.
    std::string id(int index) const {
        return shared->arrangementSlots()[static_cast<std::size_t>(index)].buttonID;
    }
};

TEST_F(StripArrangerEditModeTest, KeysSelectMoveRemoveUndoAndEndTheMode) {
    mode->select(1);
    EXPECT_FALSE(session.get().selectedID) << "a tap selects nothing outside the mode";
    mode->begin();
    ASSERT_TRUE(mode->isOn());
    EXPECT_EQ(changes, 1);
    // Beginning the mode selects the first slot.
    EXPECT_EQ(session.get().selectedID, id(0));
    mode->handle(StripEditKey::right);
    mode->handle(StripEditKey::right);
    EXPECT_EQ(session.get().selectedID, id(2));
    EXPECT_TRUE(applied.empty()) << "the arrows only select";

    // (The first button is in a group of its own: the third moves within the others.)
    mode->handle(StripEditKey::moveLeft);
    // The move was only recorded, so the selection is still on index 2 and the removal names it.
    mode->handle(StripEditKey::deleteKey);
    ASSERT_EQ(applied.size(), 2u);
    EXPECT_EQ(applied[0].kind, StripArrangeEdit::Operation::Kind::move);
    EXPECT_EQ(applied[0].from, 2);
    EXPECT_EQ(applied[1], StripArrangeEdit::Operation::remove(2));
    // Undo is handed to the host; the mode keeps no history of its own.
    mode->handle(StripEditKey::undo);
    EXPECT_EQ(undos, 1);

    mode->select(3);
    EXPECT_EQ(session.get().selectedID, id(3));
    mode->handle(StripEditKey::done);
    EXPECT_FALSE(mode->isOn());
    EXPECT_EQ(changes, 2);
    // The mode is already off after done, so this end reports no second change.
    mode->end();
    EXPECT_EQ(changes, 2) << "ending twice tells once";
}

TEST_F(StripArrangerEditModeTest, TheRowShowsTheSelectionAndOffersEachButtonsMoves) {
    StripRowArrange arrange;
    // Outside the mode describe leaves the row with no selection and no actions.
    mode->describe(arrange);
    EXPECT_FALSE(arrange.selected);
    EXPECT_TRUE(arrange.actions.empty()) << "nothing outside the mode";

    mode->begin();
    mode->handle(StripEditKey::right);
    mode->describe(arrange);
    EXPECT_EQ(arrange.selected, 1);
    // Actions are keyed by slot index, one entry for each button that offers them.
    ASSERT_TRUE(arrange.actions.contains(1));
    const auto& actions = arrange.actions.at(1);
    const auto remove = std::find_if(actions.begin(), actions.end(),
                                     [](const auto& action) { return action.name == "Remove"; });
    ASSERT_NE(remove, actions.end());
    // Running the action goes through the same host apply as the keys do.
    remove->run();
    EXPECT_EQ(applied,
              std::vector<StripArrangeEdit::Operation>{StripArrangeEdit::Operation::remove(1)});

    // Reset turns the mode off and clears the selection.
    mode->reset();
    EXPECT_FALSE(mode->isOn());
    EXPECT_FALSE(session.get().selectedID);
}

}  // namespace
}  // namespace vz::test
