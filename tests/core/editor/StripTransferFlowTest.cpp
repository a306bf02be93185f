/*
 * Drives StripTransferFlow's import, export and reset through scripted dialogs, a counting wrapper
 * over the real file system, and callbacks that stand in for the strip model. makeFlow rebuilds
 * the editor fixture for a scope and wires the flow to it. replaceAppSet and saveAppSets write
 * straight into the fixture's source stores and count their calls. Each test sets the dialog
 * answers first, runs one flow action, then checks what was asked, what was shown, what was read
 * and what the stores now hold.
 */
#include "core/editor/StripTransferFlow.hpp"

#include <gtest/gtest.h>

#include "platform/posix/PosixFileStore.hpp"
#include "platform/sim/SimKeyboardLayout.hpp"
#include "support/TempDir.hpp"
#include "tests/core/editor/StripEditorFixture.hpp"

namespace vz::test {
namespace {

// Modal answers given in advance, and a record of what was shown.
struct FakeDialogs final : StripTransferDialogs {
    // Answers for the open panel, the save panel and every confirmation; an empty optional plays a
    // cancelled panel.
    std::optional<std::string> importFile;
    std::optional<std::string> exportPlace;
    bool confirms = false;

    // Each confirmation asked, each save panel's suggested name and message, and each result's
    // title and message, kept in call order.
    std::vector<Confirmation> asked;
    std::vector<std::pair<std::string, std::string>> exportPanels;
    std::vector<std::pair<std::string, std::string>> results;
    int openPanels = 0;

    std::optional<std::string> chooseFileToImport() override {
        ++openPanels;
        return importFile;
    }
    std::optional<std::string> chooseExportPlace(const std::string& name,
                                                 const std::string& message) override {
        exportPanels.emplace_back(name, message);
        return exportPlace;
    }
    bool confirm(const Confirmation& confirmation) override {
        asked.push_back(confirmation);
        return confirms;
    }
    void showResult(const std::string& title, const std::string& message) override {
        results.emplace_back(title, message);
    }
};

// The real file system, counting whole-file reads.
struct CountingFiles final : FileStore {
    // Every call forwards to disk, but only read is counted, so a test can tell whether a file's
    // bytes were loaded at all.
    PosixFileStore disk;
    mutable int reads = 0;

    using FileStore::read;
    Expected<std::string, ReadError> read(const std::string& path,
                                          std::size_t most) const override {
        ++reads;
        return disk.read(path, most);
    }
    std::optional<std::uint64_t> fileSize(const std::string& path) const override {
        return disk.fileSize(path);
    }
    Expected<void, std::string> writeAtomically(const std::string& path, std::string_view bytes,
                                                unsigned mode) override {
        return disk.writeAtomically(path, bytes, mode);
    }
    void removeLeftoverTemporaries(const std::string& path) override {
        disk.removeLeftoverTemporaries(path);
    }
    Expected<void, std::string> move(const std::string& from, const std::string& to) override {
        return disk.move(from, to);
    }
    Expected<void, std::string> remove(const std::string& path) override {
        return disk.remove(path);
    }
    Expected<void, std::string> makeDirectories(const std::string& path, unsigned mode) override {
        return disk.makeDirectories(path, mode);
    }
    Expected<void, std::string> restrictFolder(const std::string& path, unsigned mode) override {
        return disk.restrictFolder(path, mode);
    }
    bool exists(const std::string& path) const override { return disk.exists(path); }
    bool isDirectory(const std::string& path) const override { return disk.isDirectory(path); }
};

// A bundle id that has no stored strip until a test imports one.
const std::string newAppID = "com.example.fresh";

struct StripTransferFlowTest : StripEditorFixture {
    vz::testing::TempDir dir;
    FakeDialogs dialogs;
    CountingFiles files;
    SimKeyboardLayout keyboard;
    std::vector<EditorScope> switched;
    int replaced = 0;
    int savedSets = 0;
    std::unique_ptr<StripTransferFlow> flow;

    // Rebuilds the editor fixture for scope and replaces any earlier flow, so one test may call it
    // more than once; with withSwitch false the flow gets no switchScope callback.
    StripTransferFlow& makeFlow(const EditorScope& scope = appScope, bool withSwitch = true) {
        make(scope);
        StripTransferFlow::Dependencies deps{
            .controller = *controller,
            .dialogs = dialogs,
            .files = files,
            .keyboard = keyboard,
            // As the strip model does, without its migrations and hot keys.
            .replaceAppSet =
                [this](const AppSetTransfer::Imported& imported) {
                    ++replaced;
                    // Appends the imported commands, replaces the app's set, then erases each
                    // command whose id the replace returns among its orphans.
                    ArrangeStores stores = source.stores();
                    stores.actions.insert(stores.actions.end(), imported.actions.begin(),
                                          imported.actions.end());
                    const auto orphans = stores.sets.replace(imported.set, stores.actions, {});
                    std::erase_if(stores.actions,
                                  [&](const CustomAction& a) { return orphans.contains(a.id); });
                    source.setStores(stores);
                },
            .saveAppSets =
                [this](AppSetStore sets) {
                    ++savedSets;
                    // Swaps in the whole set store the flow hands over, as a reset does after
                    // dropping one app's entry.
                    ArrangeStores stores = source.stores();
                    stores.sets = std::move(sets);
                    source.setStores(stores);
                },
        };
        if (withSwitch) {
            // Records the switch and loads the new scope into the controller, as an editor page
            // would.
            deps.switchScope = [this](const EditorScope& to) {
                switched.push_back(to);
                controller->load(to);
            };
        }
        flow = std::make_unique<StripTransferFlow>(std::move(deps));
        return *flow;
    }

    // An app-set file for the app, padded with trailing blanks to `size` bytes when asked.
    std::string writeStripFile(const std::string& name, const AppSet& set,
                               std::optional<std::size_t> size = std::nullopt) {
        std::string bytes = stringFromData(AppSetTransfer::exportSet(set, {}));
        // Pads only: the check fails if the export is already longer than size, and resize appends
        // spaces so the file is exactly size bytes, e.g. maxFileBytes + 1 for one byte over the
        // limit.
        if (size) {
            EXPECT_LE(bytes.size(), *size);
            bytes.resize(*size, ' ');
        }
        const std::string path = dir.file(name);
        EXPECT_TRUE(files.disk.writeAtomically(path, bytes, 0644));
        return path;
    }
    static AppSet freshSet(std::string appName = "Fresh", std::size_t count = 2) {
        // Only three titles exist, so count must not exceed 3.
        const char* titles[] = {"Open", "Save", "Export"};
        AppSet set{newAppID, std::move(appName), {}, true};
        for (std::size_t i = 0; i < count; ++i) {
            set.items.push_back(setItem("File", titles[i]));
        }
        return set;
    }
};

TEST_F(StripTransferFlowTest, TheMoreMenuEnablesWhatTheScopeAllows) {
    using Action = StripEditorMoreMenu::Action;
    struct Case {
        EditorScope scope;
        std::vector<std::string> titles;
        std::vector<bool> enabled;
    };
    // One row per kind of scope: an app with a stored strip, an app whose strip comes from a
    // preset, and every app at once; the third item is a divider in each.
    const Case cases[] = {
        {appScope,
         {"Import Strip…", "Export Editor's Strip…", "", "Reset Editor to Default…"},
         {true, true, true, true}},
        // Safari's strip comes from its built-in preset: nothing stored to reset.
        {safariScope,
         {"Import Strip…", "Export Safari's Strip…", "", "Reset Safari to Default…"},
         {true, true, true, false}},
        {EditorScope::everywhere(),
         {"Import Strip…", "Export Strip…", "", "Reset every app to Default…"},
         {true, false, true, false}},
    };
    for (const auto& c : cases) {
        const auto items = makeFlow(c.scope).menu();
        ASSERT_EQ(items.size(), 4u);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].title, c.titles[i]) << c.scope.name();
            EXPECT_EQ(items[i].enabled, c.enabled[i]) << items[i].title;
            // A disabled item carries help text and an enabled one carries none.
            EXPECT_EQ(items[i].help.empty(), items[i].enabled) << items[i].title;
        }
        EXPECT_EQ(items[2].action, Action::divider);
        EXPECT_TRUE(items[3].destructive);
    }

    // A disabled item does nothing when run.
    makeFlow(EditorScope::everywhere()).run(Action::exportStrip);
    flow->run(Action::reset);
    EXPECT_TRUE(dialogs.exportPanels.empty());
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(StripTransferFlowTest, AFileOfTheLimitIsReadAndOneByteMoreIsRefusedUnread) {
    makeFlow();
    // One byte over the limit: the flow checks the file's size and refuses without a read, so
    // reads stays 0 and nothing is replaced.
    dialogs.importFile = writeStripFile("over.json", freshSet(), AppSetTransfer::maxFileBytes + 1);
    flow->importStrip();
    ASSERT_EQ(dialogs.results.size(), 1u);
    EXPECT_EQ(dialogs.results[0].first, "Import Failed");
    EXPECT_EQ(dialogs.results[0].second, "The file is too large to be a Vuviduzo strip.");
    EXPECT_EQ(files.reads, 0) << "refused before reading";
    EXPECT_EQ(replaced, 0);

    // At exactly the limit the file is read once and imported.
    dialogs.importFile = writeStripFile("limit.json", freshSet(), AppSetTransfer::maxFileBytes);
    flow->importStrip();
    EXPECT_EQ(files.reads, 1);
    ASSERT_EQ(dialogs.results.size(), 2u);
    EXPECT_EQ(dialogs.results[1].first, "Strip Imported");
    EXPECT_TRUE(source.sets.set(newAppID).has_value());
}

TEST_F(StripTransferFlowTest, ANewAppIsImportedWithoutAQuestionAndShownAtOnce) {
    makeFlow();
    // An edit first: the import's reload leaves nothing to undo.
    controller->perform(EditorCommand::addChip(EditorChipKind::link));
    ASSERT_TRUE(controller->editor->canUndo());

    // An empty app name and a single item: the scope and the message fall back to the bundle id,
    // and nothing is asked because the app has no stored strip yet.
    dialogs.importFile = writeStripFile("fresh.json", freshSet("", 1));
    flow->importStrip();
    EXPECT_TRUE(dialogs.asked.empty());
    EXPECT_EQ(replaced, 1);
    const EditorScope expected = EditorScope::app(newAppID, newAppID);
    EXPECT_EQ(switched, std::vector<EditorScope>{expected}) << "named by its bundle id";
    EXPECT_EQ(controller->editor->scope(), expected);
    EXPECT_FALSE(controller->editor->canUndo());
    EXPECT_FALSE(controller->editor->canRedo());
    ASSERT_EQ(dialogs.results.size(), 1u);
    // The file holds no custom command: the result says nothing of them.
    EXPECT_EQ(dialogs.results[0].second, "1 commands imported for " + newAppID + ".");

    // Without a page to switch, the controller loads the app itself.
    makeFlow(appScope, false);
    dialogs.confirms = true;  // the app has a stored strip now
    flow->importStrip();
    EXPECT_EQ(controller->editor->scope(), expected);
}

TEST_F(StripTransferFlowTest, AStoredStripIsReplacedOnlyAfterReplaceIsPressed) {
    makeFlow();
    // Three items under the editor's own bundle id, so importing would overwrite a stored strip
    // and must ask first.
    AppSet incoming = freshSet("Editor", 3);
    incoming.bundleID = appID;
    dialogs.importFile = writeStripFile("editor.json", incoming);
    const ArrangeStores before = source.stores();

    // Declining leaves the stores, the replace count and the results untouched.
    dialogs.confirms = false;
    flow->importStrip();
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Replace your strip for Editor?");
    EXPECT_EQ(dialogs.asked[0].action, "Replace");
    EXPECT_EQ(dialogs.asked[0].message, StripTransferFlow::replaceMessage);
    EXPECT_EQ(replaced, 0);
    EXPECT_TRUE(dialogs.results.empty());
    EXPECT_EQ(source.stores().sets, before.sets);

    // Accepting replaces the set and reloads the same scope in place, so no switch is recorded.
    dialogs.confirms = true;
    flow->importStrip();
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(switched.empty()) << "the same app is reloaded in place";
    EXPECT_EQ(names(), (std::vector<std::string>{"Open", "Save", "Export"}));
    ASSERT_EQ(dialogs.results.size(), 1u);
    EXPECT_TRUE(dialogs.results[0].second.starts_with("3 commands imported for Editor."));
}

TEST_F(StripTransferFlowTest, ImportFailuresSayWhyAndChangeNothing) {
    makeFlow();
    // A JSON file whose format field is not a strip's, to reach the not-a-strip message.
    const std::string notAStrip = dir.file("other.json");
    ASSERT_TRUE(files.disk.writeAtomically(notAStrip, R"({"format":"other","version":1})", 0644));
    // Each case pairs a chosen path, or none for a cancelled panel, with the exact message
    // expected, or none where only the message's shape is checked.
    const struct {
        std::optional<std::string> file;
        std::optional<std::string> result;
    } cases[] = {
        {std::nullopt, std::nullopt},  // the open panel was cancelled
        {notAStrip, "This is not a Vuviduzo strip file."},
        {dir.file("gone.json"), std::nullopt},  // the system's words, checked below
    };
    for (const auto& c : cases) {
        dialogs.results.clear();
        dialogs.importFile = c.file;
        flow->importStrip();
        if (!c.file) {
            EXPECT_TRUE(dialogs.results.empty());
            continue;
        }
        ASSERT_EQ(dialogs.results.size(), 1u) << *c.file;
        EXPECT_EQ(dialogs.results[0].first, "Import Failed");
        if (c.result) {
            EXPECT_EQ(dialogs.results[0].second, *c.result);
        } else {
            EXPECT_TRUE(dialogs.results[0].second.starts_with("Cannot open "))
                << dialogs.results[0].second;
            EXPECT_TRUE(dialogs.results[0].second.ends_with("."));
        }
    }
    // Neither the flow's callback nor the source's own replace ran in any case.
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(source.replaces, 0);
}

TEST_F(StripTransferFlowTest, TheResultListsTheNotesUnderTheCount) {
    // A custom command in the import adds the not-pinned sentence after the count, and each note
    // follows on a line of its own.
    const CustomAction command(UUID::nameBased("Tidy"), "Tidy", "link", CustomActionKind::url,
                               "https://example.com");
    AppSetTransfer::Imported imported{
        freshSet("Fresh", 2), {command}, {"First note.", "Second note."}};
    EXPECT_EQ(StripTransferFlow::importedMessage(imported),
              "2 commands imported for Fresh. Imported custom commands are not pinned and are new "
              "to this computer.\nFirst note.\nSecond note.");
    // A file without custom commands is not told about them.
    imported.actions.clear();
    EXPECT_EQ(StripTransferFlow::importedMessage(imported),
              "2 commands imported for Fresh.\nFirst note.\nSecond note.");
}

TEST_F(StripTransferFlowTest, ExportWritesTheShownStripWholeUnderTheSuggestedName) {
    makeFlow();
    // Cancelled: nothing written, nothing shown.
    flow->exportStrip();
    ASSERT_EQ(dialogs.exportPanels.size(), 1u);
    // The suggested name is the app's name followed by Buttons.json.
    EXPECT_EQ(dialogs.exportPanels[0].first, "Editor Buttons.json");
    EXPECT_EQ(dialogs.exportPanels[0].second, StripTransferFlow::exportMessage);
    EXPECT_TRUE(dialogs.results.empty());

    // A file already sits at the final place; the failing export into a missing folder comes
    // first.
    const std::string place = dir.file("Editor Buttons.json");
    ASSERT_TRUE(files.disk.writeAtomically(place, "earlier", 0644));
    // The save place lies in a folder that does not exist, so the write fails and an Export Failed
    // result is shown.
    dialogs.exportPlace = dir.file("missing/Editor Buttons.json");
    flow->exportStrip();
    ASSERT_EQ(dialogs.results.size(), 1u);
    EXPECT_EQ(dialogs.results[0].first, "Export Failed");
    EXPECT_TRUE(dialogs.results[0].second.starts_with("Cannot ")) << dialogs.results[0].second;

    dialogs.results.clear();
    dialogs.exportPlace = place;
    // Writing over the earlier file shows nothing, and its bytes must read back as this app's set
    // with two items.
    flow->exportStrip();
    EXPECT_TRUE(dialogs.results.empty()) << "a successful export shows nothing";
    const auto written = files.disk.read(place);
    ASSERT_TRUE(written);
    // Reads the export back with callbacks that accept anything and return a fixed label, so only
    // the file's contents decide the result.
    auto back = AppSetTransfer::importSet(
        dataFromString(*written), [](std::string_view) { return true; },
        [](std::uint16_t) { return std::string("A"); }, std::nullopt, source.process);
    ASSERT_TRUE(back) << back.error().message();
    EXPECT_EQ(back->set.bundleID, appID);
    EXPECT_EQ(back->set.items.size(), 2u);

    // Every app's strip has no file of its own.
    makeFlow(EditorScope::everywhere()).exportStrip();
    EXPECT_EQ(dialogs.exportPanels.size(), 3u);
}

TEST_F(StripTransferFlowTest, ResetAsksThenRemovesTheStoredStripAndClearsTheHistory) {
    makeFlow();
    controller->perform(EditorCommand::addChip(EditorChipKind::link));
    // The edit gives the editor something to undo before the reset.
    const ArrangeStores before = source.stores();

    // Declining saves nothing and keeps the sets as they were.
    dialogs.confirms = false;
    flow->run(StripEditorMoreMenu::Action::reset);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].title, "Reset Editor’s strip to the default commands?");
    EXPECT_EQ(dialogs.asked[0].message,
              "Your commands for this app are deleted. Your pins and custom commands stay.");
    EXPECT_EQ(savedSets, 0);
    EXPECT_EQ(source.stores().sets, before.sets);

    // Accepting saves the sets without this app's entry, keeps the pins and clears the history,
    // and leaves nothing more to reset, so the menu's reset item turns off.
    dialogs.confirms = true;
    flow->run(StripEditorMoreMenu::Action::reset);
    EXPECT_EQ(savedSets, 1);
    EXPECT_FALSE(source.sets.set(appID).has_value());
    EXPECT_EQ(source.pinStore, before.pins) << "pins stay";
    EXPECT_FALSE(controller->editor->canUndo());
    EXPECT_FALSE(flow->canReset());
    EXPECT_FALSE(flow->menu()[3].enabled);
    // A name ending in s takes a bare apostrophe in the title.
    EXPECT_EQ(StripTransferFlow::resetConfirmation(EditorScope::app("x", "Notes")).title,
              "Reset Notes’ strip to the default commands?");
}

}  // namespace
}  // namespace vz::test
