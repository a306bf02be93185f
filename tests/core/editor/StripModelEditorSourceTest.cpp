/*
 * Checks that a StripEditorController driven through StripModelEditorSource writes its edits into
 * the strip model and reloads when the model changes elsewhere. The fixture swaps in a simulated
 * process environment before building the model. Edits reach the editor's history only after the
 * loop runs its pending work.
 */
#include "core/editor/StripModelEditorSource.hpp"

#include <gtest/gtest.h>

#include "core/editor/StripEditorController.hpp"
#include "platform/sim/SimLocalKeyMonitor.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "tests/core/strip/StripModelFixture.hpp"

namespace vz::test {
namespace {

struct StripModelEditorSourceTest : StripModelTest {
    SimLocalKeyMonitor keys;

    StripModelEditorSourceTest() {
        auto deps = dependencies();
        deps.process = std::make_shared<SimProcessEnvironment>();
        make(std::move(deps));
    }
};

TEST_F(StripModelEditorSourceTest, TheEditorWritesThroughTheStripModelAndFollowsIt) {
    StripModelEditorSource source(*model);
    StripEditorController editor({.model = source, .loop = loop, .keys = keys},
                                 EditorScope::app("com.example.editor", "Editor"));
    editor.perform(EditorCommand::addChip(EditorChipKind::link));
    auto command = editor.editor->state().actions.begin()->second;
    command.name = "Docs";
    command.payload = "https://example.com";
    editor.edit([&](StripEditorModel& m) { m.editAction(command); });
    ASSERT_TRUE(model->appSets()->set("com.example.editor"));
    EXPECT_EQ(model->actions()->size(), 1u);
    loop.runPending();
    EXPECT_TRUE(editor.editor->canUndo());

    // Saving an empty action list from outside the editor makes the editor read the model back,
    // and that drops its undo history.
    model->saveActions({});
    loop.runPending();
    EXPECT_FALSE(editor.editor->canUndo()) << "read back after a change made elsewhere";
    EXPECT_TRUE(source.symbolExists("command"));
    EXPECT_EQ(source.stripPosition(), model->prefs()->stripPosition);
}

}  // namespace
}  // namespace vz::test
