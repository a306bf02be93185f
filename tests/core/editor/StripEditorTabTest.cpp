/*
 * Tests StripEditorTab, the editor page that picks which app's strip is edited, over the fixture's
 * FakeEditorSource. open builds the tab with a controller wired as the fixture wires its own. It
 * also passes a running-app list the test fills in, a published recording button and a counter of
 * stop requests, then calls appeared. The cases cover the starting scope and its titles, and which
 * apps are offered and in what order. They also cover switching scopes with the question asked
 * before unfinished commands are dropped, apps chosen outside the list, teardown, focus ownership
 * of the undo keys and the end of a key recording.
 */
#include "core/editor/StripEditorTab.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/editor/StripEditorFixture.hpp"

namespace vz::test {
namespace {

RunningApplication running(std::int32_t pid, std::optional<std::string> bundleID,
                           std::string name) {
    return RunningApplication{pid, std::move(bundleID), std::move(name)};
}

struct StripEditorTabTest : StripEditorFixture {
    std::vector<RunningApplication> apps;
    // The tab gets this by pointer. Setting it starts or ends a recording as the tab sees it, and
    // stops counts the tab's calls to stopRecording.
    Published<std::optional<ButtonTarget>> recording;
    int stops = 0;
    std::unique_ptr<StripEditorTab> tab;

    // Reassigning tab destroys the previous page only after the new one is built. The default
    // target is process 7, "Editor", with the fixture's app id.
    StripEditorTab& open(std::optional<MenuTarget> target = MenuTarget{7, "Editor", appID}) {
        StripEditorController::Dependencies deps{
            .model = source,
            .loop = loop,
            .keys = keys,
            .workspace = workspace,
        };
        deps.makePickPanel = [this](StripEditorController&, const std::string& appName) {
            auto panel = std::make_shared<FakePickWindow>();
            panel->appName = appName;
            panels.push_back(panel);
            return panel;
        };
        tab = std::make_unique<StripEditorTab>(StripEditorTab::Dependencies{
            .controller = std::move(deps),
            .target = std::move(target),
            .runningApplications = [this] { return apps; },
            .ownBundleID = std::string("app.vuviduzo.Vuviduzo"),
            .recordingButton = &recording,
            .stopRecording = [this] { ++stops; },
        });
        tab->appeared();
        return *tab;
    }

    // Adds a keystroke command with no keys yet: a place that is not finished.
    void addUnfinished() {
        tab->controller().perform(EditorCommand::addChip(EditorChipKind::keystroke));
    }

    // The fixture's helpers, over the page's controller.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& item : tab->controller().editor->items()) {
            out.push_back(tab->controller().editor->name(item));
        }
        return out;
    }
    UUID idAt(std::size_t index) const { return tab->controller().editor->items().at(index).id; }

    std::vector<std::pair<std::string, std::string>> choices() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const AppChoice& choice : tab->appChoices()) {
            out.emplace_back(choice.bundleID, choice.name);
        }
        return out;
    }
};

TEST_F(StripEditorTabTest, OpensOnTheAppTheStripFollowsOrElseOnEveryApp) {
    struct Case {
        std::optional<MenuTarget> target;
        std::string key;
        std::string title;
        std::string subtitle;
    };
    // everyAppKey is checked below to be 11 characters long and to start with a control character.
    const std::string every(StripEditorTab::everyAppKey);
    const std::vector<Case> cases = {
        {MenuTarget{7, "Editor", appID}, appID, "A little help for Editor.",
         "Keep the commands you reach for most."},
        {std::nullopt, every, "Commands for every app.",
         "Commands here show on the strip in every app."},
        {MenuTarget{8, "Terminal", std::nullopt}, every, "Commands for every app.",
         "Commands here show on the strip in every app."},
        // A name cut short ends the title with its ellipsis, no full stop after it.
        {MenuTarget{9, "Sheets Including…", "com.example.sheets"}, "com.example.sheets",
         "A little help for Sheets Including…", "Keep the commands you reach for most."},
    };
    // The same tab pointer is reopened for every case, so each case starts from a fresh page.
    for (const Case& c : cases) {
        open(c.target);
        EXPECT_EQ(tab->selectedKey.get(), c.key);
        EXPECT_EQ(tab->title(), c.title);
        EXPECT_EQ(tab->subtitle(), c.subtitle);
        // The editor opens on the scope that scope() maps the selected key to.
        EXPECT_EQ(tab->controller().editor->scope(), tab->scope(c.key));
    }
    EXPECT_EQ(every.size(), 11U);
    EXPECT_EQ(every.front(), '\x1F');
}

TEST_F(StripEditorTabTest, OffersEachAppOnceSortedByNameAndAlwaysTheEditedOne) {
    // A stored set with an empty name, which is listed under its id.
    source.sets.store(AppSet{"com.example.zed", "", {setItem("File", "Save")}, true});
    // This list includes one id that runs twice under two names, one app without an id, the tab's
    // own app, one app with an empty name, and a second app named "Mail" under another id.
    apps = {
        running(1, std::string("com.example.mail"), "mail"),
        running(2, std::nullopt, "helper"),
        running(3, std::string("app.vuviduzo.Vuviduzo"), "Vuviduzo"),
        running(4, std::string("com.example.notes"), ""),
        running(5, std::string("com.example.mail"), "Mail"),
        running(6, std::string("com.example.other"), "Mail"),
    };
    open(MenuTarget{9, "Viewer", std::string("com.example.viewer")});
    tab->chosen.set({{"com.example.chosen", "Chosen"}, {"com.example.mail", "Post"}});
    const auto listed = choices();
    // Stored set "Editor" (the fixture's), the stored set without a name (its id), the chosen
    // app (a chosen app that runs keeps the running name), the running apps by their latest
    // name, and the edited app, which is neither running nor stored.
    EXPECT_EQ(listed.size(), 7U);
    // The order is by name without regard to case: "Chosen", "com.example.notes",
    // "com.example.zed", "Editor", "Mail", "Mail", "Viewer".
    EXPECT_EQ(listed.front(),
              (std::pair<std::string, std::string>{"com.example.chosen", "Chosen"}));
    EXPECT_EQ(listed[1].second, "com.example.notes");
    EXPECT_EQ(listed[2].second, "com.example.zed");
    EXPECT_EQ(listed[3].second, "Editor");
    // Two apps with the same name are both listed.
    EXPECT_EQ(listed[4].second, "Mail");
    EXPECT_EQ(listed[5].second, "Mail");
    EXPECT_EQ(listed[6], (std::pair<std::string, std::string>{"com.example.viewer", "Viewer"}));
    // scope() takes the name of the running app. For an id known nowhere, the id itself becomes
    // the name.
    EXPECT_EQ(tab->scope("com.example.mail"), EditorScope::app("com.example.mail", "Mail"));
    EXPECT_EQ(tab->scope("com.example.gone"),
              EditorScope::app("com.example.gone", "com.example.gone"));
}

TEST_F(StripEditorTabTest, SwitchesAtOnceWithoutUnfinishedCommands) {
    open();
    // The selection is set first so the test can check that switching scopes clears it.
    tab->controller().selection.set(idAt(0));
    tab->requestScope(safariID);
    EXPECT_EQ(tab->selectedKey.get(), safariID);
    EXPECT_FALSE(tab->pendingKey.get());
    EXPECT_EQ(tab->controller().editor->scope().bundleID(), safariID);
    EXPECT_FALSE(tab->controller().selection.get());
    EXPECT_EQ(stops, 1);
    // The new scope starts with no undo history.
    EXPECT_FALSE(tab->controller().editor->canUndo());
}

TEST_F(StripEditorTabTest, AsksBeforeDroppingUnfinishedCommandsAndKeepsThemOnKeepEditing) {
    open();
    addUnfinished();
    ASSERT_EQ(tab->unfinishedCount(), 1);
    // The scope already shown changes nothing, also now.
    tab->requestScope(appID);
    EXPECT_FALSE(tab->pendingKey.get());

    // With an unfinished command present, the request is held in pendingKey and selectedKey does
    // not change.
    tab->requestScope(safariID);
    EXPECT_EQ(tab->pendingKey.get(), safariID);
    EXPECT_EQ(tab->selectedKey.get(), appID);
    EXPECT_EQ(StripEditorTab::unfinishedMessage(tab->unfinishedCount()),
              "1 command is not finished and is not saved. Switching to another app drops it; "
              "finished commands are already saved.");
    tab->keepEditing();
    EXPECT_FALSE(tab->pendingKey.get());
    EXPECT_EQ(tab->selectedKey.get(), appID);
    EXPECT_EQ(tab->unfinishedCount(), 1);

    tab->requestScope(safariID);
    // discard performs the held switch and drops the unfinished command.
    tab->discard();
    EXPECT_EQ(tab->selectedKey.get(), safariID);
    EXPECT_FALSE(tab->pendingKey.get());
    EXPECT_EQ(tab->unfinishedCount(), 0);
    // Back on the app: the unfinished command is gone, the finished ones are there.
    tab->requestScope(appID);
    EXPECT_EQ(names(), (std::vector<std::string>{"Insert Table", "Show Ruler"}));
}

TEST_F(StripEditorTabTest, AnImportedAppIsSwitchedToAtOnceAndOffered) {
    open();
    addUnfinished();
    tab->requestScope(safariID);
    ASSERT_TRUE(tab->pendingKey.get());

    // An import names an app the picker does not offer; the question it replaces goes too.
    tab->switchTo(EditorScope::app("org.example.Imported", "Imported"));
    EXPECT_FALSE(tab->pendingKey.get());
    EXPECT_EQ(tab->selectedKey.get(), "org.example.Imported");
    EXPECT_EQ(tab->controller().editor->scope().bundleID(), "org.example.Imported");
    const auto offered = choices();
    EXPECT_NE(std::find(offered.begin(), offered.end(),
                        std::pair<std::string, std::string>("org.example.Imported", "Imported")),
              offered.end());

    // Every app is always offered and is not added.
    tab->switchTo(EditorScope::everywhere());
    EXPECT_EQ(tab->selectedKey.get(), std::string(StripEditorTab::everyAppKey));
    // Only the imported app was added to chosen. The every-app scope was not added.
    EXPECT_EQ(tab->chosen.get().size(), 1U);
}

TEST_F(StripEditorTabTest, UnfinishedMessageSpeaksOfOneOrMany) {
    EXPECT_EQ(StripEditorTab::unfinishedMessage(3),
              "3 commands are not finished and are not saved. Switching to another app drops "
              "them; finished commands are already saved.");
}

TEST_F(StripEditorTabTest, OtherAppDropsTheAppSuffixIgnoresItselfAndStaysOffered) {
    open();
    // The tab's own id is ignored, and the selection does not change.
    tab->otherAppChosen("app.vuviduzo.Vuviduzo", "Vuviduzo.app");
    EXPECT_TRUE(tab->chosen.get().empty());
    EXPECT_EQ(tab->selectedKey.get(), appID);

    // The ".app" suffix is removed from the name, so "Paint.app" is stored as "Paint". Each chosen
    // app also becomes the selected one.
    tab->otherAppChosen("org.example.paint", "Paint.app");
    tab->otherAppChosen("org.example.draw", "Draw");
    EXPECT_EQ(tab->chosen.get(), (std::vector<AppChoice>{{"org.example.paint", "Paint"},
                                                         {"org.example.draw", "Draw"}}));
    EXPECT_EQ(tab->selectedKey.get(), "org.example.draw");
    EXPECT_EQ(tab->title(), "A little help for Draw.");
    // Picking it again adds nothing.
    tab->otherAppChosen("org.example.paint", "Paint.app");
    EXPECT_EQ(tab->chosen.get().size(), 2U);
    // After switching away, the chosen app is still offered.
    tab->requestScope(std::string(StripEditorTab::everyAppKey));
    bool offered = false;
    for (const AppChoice& choice : tab->appChoices()) {
        offered = offered || choice.bundleID == "org.example.draw";
    }
    EXPECT_TRUE(offered);
}

TEST_F(StripEditorTabTest, LeavingStopsRecordingAndClosesTheAllCommandsPanel) {
    open();
    tab->controller().openMenuPick("Editor");
    ASSERT_EQ(panels.size(), 1U);
    // Destroying the page stops recording once and closes the panel opened above.
    tab.reset();
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(panels.front()->closes, 1);
}

TEST_F(StripEditorTabTest, UndoKeysBelongToTheTextFieldThatHasTheKeyboard) {
    open();
    using K = EditorFocus::Kind;
    // With no focus or with a slot focused, the page takes the undo keys. Any focused text field
    // keeps them.
    const std::vector<std::pair<std::optional<EditorFocus>, bool>> cases = {
        {std::nullopt, true},
        {EditorFocus::slot(UUID::random()), true},
        {EditorFocus::field(K::label), false},
        {EditorFocus::field(K::symbol), false},
        {EditorFocus::field(K::name), false},
        {EditorFocus::field(K::payload), false},
        {EditorFocus::field(K::appID), false},
        {EditorFocus::field(K::script), false},
    };
    for (const auto& [focus, active] : cases) {
        tab->focus.set(focus);
        EXPECT_EQ(tab->undoKeysActive(), active);
    }
}

TEST_F(StripEditorTabTest, AnEndedKeyRecordingLetsAStripStoredOnlyForItGo) {
    open(MenuTarget{5, "Safari", safariID});
    StripEditorController& controller = tab->controller();
    ASSERT_FALSE(controller.editor->items().empty());
    const auto target = controller.hotKeyTarget(controller.editor->items().front());
    ASSERT_TRUE(target);
    // Preparing the hot key leaves a Safari set in the store, as asserted next.
    controller.prepareHotKey(*target);
    ASSERT_TRUE(source.sets.set(safariID));
    // Starting from nothing ends nothing.
    recording.set(target);
    ASSERT_TRUE(source.sets.set(safariID));
    // Recording moved away with no key given: the strip stored for it goes again.
    recording.set(std::nullopt);
    EXPECT_FALSE(source.sets.set(safariID));
    // Once the stored strip is removed, the controller no longer keeps a strip for the hot key.
    EXPECT_FALSE(controller.keptForHotKey());
}

}  // namespace
}  // namespace vz::test
