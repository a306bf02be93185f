#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <set>

#include "core/editor/StripEditorController.hpp"
#include "core/editor/StripModelEditorSource.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/settings/ShortcutSettings.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "platform/sim/SimInstalledApplications.hpp"
#include "platform/sim/SimKeyboardLayout.hpp"
#include "platform/sim/SimLocalKeyMonitor.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "platform/sim/SimSymbolicHotKeys.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "tests/core/strip/StripModelFixture.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/editor/CommandShortcutRow.hpp"
#include "ui/editor/EditorInspector.hpp"
#include "ui/editor/StripEditorTabView.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRadioButton.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSymbolImage.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/WindowStateView.hpp"

namespace vz::test {
namespace {

const std::string editorApp = "com.example.editor";

// The inspector over the strip model of the core tests, with the window's hot-key recorder.
struct EditorInspectorTest : StripModelTest {
    SimHotKeyRegistrar registrar;
    HotKeyCenter center{registrar, loop, loop};
    SimLocalKeyMonitor keys;
    SimKeyboardLayout layout;
    SimSymbolicHotKeys systemTable;
    std::unique_ptr<ShortcutSettings> shortcuts;
    std::unique_ptr<StripModelEditorSource> source;
    std::unique_ptr<StripEditorController> controller;
    std::unique_ptr<EditorInspector> inspector;
    // The app chooser and the installed apps the inspector is given.
    AppChooserDialog::Choose chooseApp;
    const InstalledApplications* apps = nullptr;

    EditorInspectorTest() {
        testing::qtApp();
        auto deps = dependencies();
        deps.hotKeys = &center;
        deps.process = std::make_shared<SimProcessEnvironment>();
        make(std::move(deps));
        shortcuts = std::make_unique<ShortcutSettings>(
            ShortcutSettings::Dependencies{*model, center, keys, layout, systemTable, [] {}});
        source = std::make_unique<StripModelEditorSource>(*model);
    }
    ~EditorInspectorTest() override {
        inspector.reset();
        controller.reset();
        shortcuts.reset();
        model.reset();
    }

    EditorInspector& open(const EditorScope& scope) {
        controller = std::make_unique<StripEditorController>(
            StripEditorController::Dependencies{.model = *source, .loop = loop, .keys = keys},
            scope);
        inspector = std::make_unique<EditorInspector>(
            *controller,
            EditorInspector::Services{
                .model = *model, .shortcuts = *shortcuts, .chooseApp = chooseApp, .apps = apps});
        SettingsLook::apply(inspector.get(), SettingsLook{false, false});
        // As wide as the editor page has it.
        inspector->resize(StripEditorTabView::inspectorWidth, 700);
        inspector->show();
        inspector->activateWindow();
        QApplication::processEvents();
        return *inspector;
    }
    // Every widget in the inspector's cards is as tall as it asks to be at the width it has, and
    // lies inside its parent beside its neighbours: nothing is cut or covered.
    static void expectNothingCut(QWidget& root, const std::string& when) {
        for (auto* card : root.findChildren<SettingsCard*>()) {
            if (!card->isVisible()) {
                continue;
            }
            for (auto* widget : card->findChildren<QWidget*>()) {
                // A scroll area's and a spin box's own parts are the control's to size.
                if (!widget->isVisible() || widget->isWindow() ||
                    qobject_cast<QScrollArea*>(widget->parentWidget()) != nullptr ||
                    qobject_cast<QAbstractSpinBox*>(widget->parentWidget()) != nullptr) {
                    continue;
                }
                // What may shrink needs its least height, the rest the height it prefers.
                const bool shrinks =
                    (widget->sizePolicy().verticalPolicy() & QSizePolicy::ShrinkFlag) != 0;
                const int needed = widget->hasHeightForWidth()
                                       ? widget->heightForWidth(widget->width())
                                   : shrinks ? widget->minimumSizeHint().height()
                                             : widget->sizeHint().height();
                const QString name = widget->accessibleName().isEmpty()
                                         ? QString::fromLatin1(widget->metaObject()->className())
                                         : widget->accessibleName();
                const auto* text = qobject_cast<QLabel*>(widget);
                const std::string what = QtText::fromQString(
                    text != nullptr && !text->text().isEmpty() ? text->text() : name);
                EXPECT_GE(widget->height(), std::min(needed, widget->maximumHeight()))
                    << what << ", " << when;
                EXPECT_LE(widget->geometry().bottom(), widget->parentWidget()->height() - 1)
                    << what << " runs past its parent, " << when;
                EXPECT_GE(widget->geometry().top(), 0) << what << ", " << when;
                // Nor at the sides, and no control lies over its neighbour.
                EXPECT_LE(widget->geometry().right(), widget->parentWidget()->width() - 1)
                    << what << " runs past its parent's side, " << when;
                EXPECT_GE(widget->geometry().left(), 0) << what << ", " << when;
                for (auto* sibling :
                     widget->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                    if (sibling != widget && sibling->isVisible() && !sibling->isWindow() &&
                        sibling->geometry().intersects(widget->geometry())) {
                        ADD_FAILURE()
                            << what << " and " << sibling->metaObject()->className() << " "
                            << sibling->accessibleName().toStdString() << " overlap, " << when;
                    }
                }
            }
        }
    }
    // A new command of that chip's kind, added at the end and selected.
    UUID add(EditorChipKind chip) {
        controller->perform(EditorCommand::addChip(chip));
        return *controller->selection.get();
    }
    const CustomAction& command() const {
        const auto id = controller->editor->items().back().actionID();
        return controller->editor->state().actions.at(*id);
    }
    void typeInto(QWidget* field, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(field, &press);
        }
    }
};

TEST_F(EditorInspectorTest, NothingSelectedPointsToTheSuggestions) {
    open(EditorScope::app(editorApp, "Editor"));
    EXPECT_TRUE(inspector->showsEmptyState());
    EXPECT_EQ(inspector->emptyState()->title(), "Select a command to edit it");
    controller->selection.set(UUID::random());
    EXPECT_TRUE(inspector->showsEmptyState()) << "a selection that names no place";
}

TEST_F(EditorInspectorTest, APayloadWithSpacesCanBeTypedAndIsOneUndoStep) {
    open(EditorScope::app(editorApp, "Editor"));
    add(EditorChipKind::app);
    ASSERT_FALSE(inspector->showsEmptyState());
    EXPECT_EQ(inspector->sectionTitle()->text(), "Open App");
    EXPECT_TRUE(inspector->unfinishedBadge()->isVisible()) << "no name, no app";

    QLineEdit* payload = inspector->payloadField();
    payload->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(payload->hasFocus());
    const std::size_t before = controller->editor->undoStack().size();
    typeInto(payload, "org.example.Gif ");
    EXPECT_EQ(payload->text(), "org.example.Gif ") << "the space stays while typing";
    EXPECT_EQ(command().payload, "org.example.Gif") << "stored trimmed at once";
    EXPECT_EQ(controller->editor->undoStack().size(), before + 1);

    // The focus leaves: the field shows what was stored.
    inspector->nameField()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(payload->text(), "org.example.Gif");
    typeInto(inspector->nameField(), "GIF");
    EXPECT_EQ(command().name, "GIF");
    EXPECT_FALSE(inspector->unfinishedBadge()->isVisible());
    EXPECT_EQ(inspector->titleText()->text(), "GIF");
    EXPECT_EQ(controller->editor->undoStack().size(), before + 2);
    EXPECT_TRUE(testing::keepPictureOnDesktop(*inspector, false, 16, "editor-inspector"));

    // "Every app" pins it; the app option keeps it pinned.
    ASSERT_TRUE(inspector->showInSection()->isVisible());
    EXPECT_EQ(inspector->appOnlyChoice()->text(), "Editor only");
    inspector->everyAppChoice()->setChecked(true);
    EXPECT_EQ(command().bundleID, std::nullopt);
    inspector->appOnlyChoice()->setChecked(true);
    EXPECT_EQ(command().bundleID, editorApp);
    EXPECT_TRUE(command().pinned);
}

// An Open App command takes the app picked in the chooser, whose id has no dot; an id that no
// installed app has is kept, with a warning that says why it will not open.
TEST_F(EditorInspectorTest, OpenAppTakesTheChosenAppAndWarnsOfAnIdNoAppHas) {
    const SimInstalledApplications installed(
        std::vector<InstalledApplications::App>{{.id = "gnumeric", .name = "Gnumeric"}});
    apps = &installed;
    int asked = 0;
    chooseApp = [&asked](QWidget*) {
        ++asked;
        return std::optional(AppChoice{"gnumeric", "Gnumeric"});
    };
    open(EditorScope::app(editorApp, "Editor"));
    add(EditorChipKind::app);
    ASSERT_TRUE(inspector->chooseAppButton()->isVisible());
    EXPECT_FALSE(inspector->appWarning()->isVisible());
    inspector->chooseAppButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(command().payload, "gnumeric");
    EXPECT_EQ(command().name, "Gnumeric");
    EXPECT_FALSE(inspector->unfinishedBadge()->isVisible()) << "an id without a dot is an app";
    EXPECT_FALSE(inspector->appWarning()->isVisible());

    QLineEdit* payload = inspector->payloadField();
    payload->setFocus();
    payload->selectAll();
    typeInto(payload, "gnumerix");
    EXPECT_EQ(command().payload, "gnumerix") << "kept as typed";
    EXPECT_TRUE(inspector->appWarning()->isVisible());
    EXPECT_EQ(inspector->appWarning()->text(),
              "No installed app has the desktop entry id “gnumerix”.");
    // The card grows for the wrapped warning as each layout up the tree takes its turn.
    for (int turn = 0; turn < 8; ++turn) {
        QApplication::processEvents();
    }
    expectNothingCut(*inspector, "with the warning");
    EXPECT_TRUE(testing::keepPictureOnDesktop(*inspector, false, 16, "editor-inspector-app"));
}

// An unfinished command's "Not finished" badge and its problem line are warnings, their symbols
// as much as their texts: each symbol is drawn in the warning colour.
TEST_F(EditorInspectorTest, TheUnfinishedBadgeAndTheProblemDrawTheirSymbolsInTheWarningColour) {
    for (const auto& [chip, dark] :
         {std::pair{EditorChipKind::app, false}, std::pair{EditorChipKind::menuItem, true}}) {
        open(EditorScope::app(editorApp, "Editor"));
        SettingsLook::apply(inspector.get(), SettingsLook{dark, false});
        add(chip);
        QApplication::processEvents();
        ASSERT_TRUE(inspector->unfinishedBadge()->isVisible());
        const QColor warning =
            QtColors::color(SettingsLook::of(inspector.get()).statusColors().warning);
        std::set<std::string> warned;
        for (auto* icon : inspector->findChildren<SettingsSymbolImage*>()) {
            if (!icon->isVisible()) {
                continue;
            }
            const QImage image = icon->grab().toImage();
            bool inWarning = false;
            for (int y = 0; y < image.height() && !inWarning; ++y) {
                for (int x = 0; x < image.width() && !inWarning; ++x) {
                    // A small symbol's lines are thinner than a pixel: its colour shows in the
                    // hue of the pixels it covers, which grey lines would not have.
                    const QColor pixel = image.pixelColor(x, y);
                    inWarning = pixel.hsvSaturation() > 60 &&
                                std::abs(pixel.hsvHue() - warning.hsvHue()) < 16;
                }
            }
            if (inWarning) {
                warned.insert(icon->symbol());
            }
        }
        EXPECT_EQ(warned, (std::set<std::string>{"circle.dashed", "exclamationmark.circle"}))
            << (dark ? "dark" : "light");
        inspector.reset();
        controller.reset();
    }
}

TEST_F(EditorInspectorTest, KeysRecordingStopsWithTheSelectionAndTheShortcutRowCountsKeys) {
    open(EditorScope::app(editorApp, "Editor"));
    const UUID keystroke = add(EditorChipKind::keystroke);
    inspector->toggleKeyRecording();
    EXPECT_TRUE(inspector->isRecordingKeys());
    EXPECT_EQ(inspector->keysText()->text(), "Type the keys…");
    ASSERT_TRUE(keys.press({Keys::Code::q, Keys::EventFlag::command, std::nullopt, 0}));
    EXPECT_EQ(command().name, "Ctrl+Q") << "an empty name takes the keys, as written here";
    EXPECT_EQ(inspector->keysText()->text(), "Ctrl+Q");
    EXPECT_TRUE(inspector->keyWarnings()[0]->isVisible()) << "the denylist warning";

    inspector->toggleKeyRecording();
    EXPECT_TRUE(inspector->isRecordingKeys());
    add(EditorChipKind::link);
    EXPECT_FALSE(inspector->isRecordingKeys()) << "another selection stops recording";
    EXPECT_EQ(inspector->sectionTitle()->text(), "Open Link");
    EXPECT_TRUE(inspector->nameField()->isVisible());
    EXPECT_FALSE(inspector->labelField()->isVisible());

    // The finished keystroke command can take a hot key of its own.
    controller->selection.set(keystroke);
    CommandShortcutRow* row = inspector->shortcutRow();
    ASSERT_TRUE(row->target());
    EXPECT_EQ(row->recordButton()->text(), "Record Shortcut…");
    EXPECT_TRUE(row->note()->text().endsWith("0 of 32 used."));
    row->toggleRecording();
    EXPECT_EQ(shortcuts->recordingButton.get(), row->target());
    EXPECT_EQ(row->recordButton()->text(), "Type a shortcut…");
    row->toggleRecording();
    EXPECT_EQ(shortcuts->recordingButton.get(), std::nullopt) << "pressed twice: stopped";
}

// A command added to a strip that was the app's preset can take a key; undone and redone, the
// strip is stored again only after the redo is shown, and the row follows the stores.
TEST_F(EditorInspectorTest, TheShortcutRowFollowsTheStoresThroughAnUndoAndARedo) {
    open(EditorScope::app(editorApp, "Editor"));
    const UUID reload = UUID::random();
    controller->edit([&](StripEditorModel& m) {
        m.insert(EditorItem(reload, EditorItem::Content::menu({{"File", "Reload"}})), 0);
    });
    controller->selection.set(reload);
    CommandShortcutRow* row = inspector->shortcutRow();
    ASSERT_TRUE(model->appSets().get().set(editorApp));
    EXPECT_FALSE(row->notReadyText()->isVisibleTo(row));

    controller->undo();
    EXPECT_FALSE(model->appSets().get().set(editorApp)) << "back on the app's own commands";
    controller->redo();
    ASSERT_TRUE(model->appSets().get().set(editorApp));
    EXPECT_FALSE(row->notReadyText()->isVisibleTo(row))
        << "the command is finished and stored: it can take a key";
}

// The inspector at its width on the editor page, under the system fonts a desktop may set: each
// row keeps the height its wrapped label, its field and its disclosure need.
TEST_F(EditorInspectorTest, RowsKeepTheirHeightAtThePagesWidthUnderEachFont) {
    const QFont original = QApplication::font();
    struct Font {
        const char* family;
        double points;
    };
    const Font fonts[] = {
        {nullptr, 0}, {"DejaVu Sans", 10}, {"DejaVu Sans", 11}, {"DejaVu Sans", 14}};
    for (const Font& font : fonts) {
        if (font.family != nullptr) {
            QFont system(QString::fromLatin1(font.family));
            system.setPointSizeF(font.points);
            QApplication::setFont(system);
        }
        const std::string when = font.family == nullptr
                                     ? std::string("the default font")
                                     : font.family + std::string(" ") +
                                           std::to_string(static_cast<int>(font.points)) + " pt";
        open(EditorScope::app(editorApp, "Editor"));
        for (const EditorChipKind chip : EditorChipKind::allCases()) {
            add(chip);
            // Each layout up the tree takes its own turn to grow for a wrapped text.
            for (int turn = 0; turn < 8; ++turn) {
                QApplication::processEvents();
            }
            expectNothingCut(*inspector,
                             QtText::fromQString(inspector->sectionTitle()->text()) + ", " + when);
        }
        inspector.reset();
        controller.reset();
    }
    QApplication::setFont(original);
}

TEST_F(EditorInspectorTest, TheEveryAppStripOffersNoShowInAndNoMenuChoice) {
    open(EditorScope::everywhere());
    add(EditorChipKind::link);
    EXPECT_FALSE(inspector->showInSection()->isVisible());
}

}  // namespace
}  // namespace vz::test
