// The welcome window over a real strip model on the simulated desktop: its size and pages for
// each starting flow, the keys it handles, the strip keys it holds back while it is active, the
// wait for access, the starter page and closing. Pictures of each page go to docs/.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <algorithm>

#include "app/OnboardingWindow.hpp"
#include "app/OnboardingWindowController.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/onboarding/OnboardingModel.hpp"
#include "core/onboarding/OnboardingSample.hpp"
#include "core/strip/StripModel.hpp"
#include "core/strip/StripModelFixture.hpp"
#include "platform/api/Keys.hpp"
#include "platform/sim/SimDisplaySettings.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/onboarding/AccessPage.hpp"
#include "ui/onboarding/MiniStrip.hpp"
#include "ui/onboarding/OnboardingFooter.hpp"
#include "ui/onboarding/OnboardingView.hpp"
#include "ui/onboarding/SampleNoteView.hpp"
#include "ui/onboarding/SamplePage.hpp"
#include "ui/onboarding/StarterPage.hpp"
#include "ui/onboarding/StepIndicator.hpp"
#include "ui/onboarding/WelcomeStatus.hpp"
#include "ui/onboarding/WelcomeText.hpp"
#include "ui/strip/StripRow.hpp"

namespace vz::test {
namespace {

using Step = OnboardingStep;
using Action = OnboardingFlow::FooterAction;

// A strip model and hot key center on the simulated registrar and the fixture's loop, with shared
// display settings. Two counters record the controller's close and keys-resumed callbacks.
struct OnboardingWindowTest : StripModelTest {
    SimHotKeyRegistrar registrar;
    // The loop is passed in both places the center takes, the second being the clock in the other
    // hot key test, so hot key timing follows the test's loop.
    HotKeyCenter hotKeys{registrar, loop, loop};
    std::shared_ptr<SimDisplaySettings> display = std::make_shared<SimDisplaySettings>();
    std::shared_ptr<StripModel> strip;
    std::unique_ptr<OnboardingWindowController> controller;
    int closed = 0;
    // Counts onKeysResumed calls; the pause test expects one per pause.
    int resumed = 0;

    OnboardingWindowTest() { testing::qtApp(); }
    // Both are released in the destructor body, before the members and the StripModelTest base.
    // They never outlive the hot keys or loop they use.
    ~OnboardingWindowTest() override {
        controller.reset();
        strip.reset();
    }

    OnboardingWindowController& open(OnboardingFlow flow) {
        // The strip is made once and reused when open is called again, as in the case loops. A
        // test may also make it itself before opening.
        if (!strip) {
            auto deps = dependencies();
            deps.hotKeys = &hotKeys;
            strip = std::make_shared<StripModel>(std::move(deps));
        }
        // A new controller replaces any earlier one, which is destroyed at the assignment after
        // the new one is built.
        controller = std::make_unique<OnboardingWindowController>(
            OnboardingWindowController::Services{
                .loop = loop, .strip = strip, .hotKeys = &hotKeys, .display = display},
            flow);
        controller->onClosed = [this] { ++closed; };
        controller->onKeysResumed = [this] { ++resumed; };
        controller->show();
        settle();
        return *controller;
    }
    // Lets Qt deliver what showing and changing pages posted, and ends any page change.
    void settle() {
        QApplication::processEvents();
        loop.runPending();
        // finishPageChange ends a page transition at once, so checks see the final page. The
        // second processEvents delivers what ending it posted.
        if (controller) {
            view().finishPageChange();
        }
        QApplication::processEvents();
    }

    OnboardingView& view() { return controller->view(); }
    OnboardingModel& welcome() { return controller->model(); }
    Step step() { return welcome().flow()->step; }
    template <class Page>
    Page* page() {
        // Null when the current page is not a Page, which the tests catch with ASSERT_NE.
        return qobject_cast<Page*>(view().page());
    }
    // The footer as drawn: each button's title, with "*" for the one Return presses.
    std::vector<std::string> footer() {
        std::vector<std::string> out;
        for (const auto& [action, button] : view().footer()->buttons()) {
            // For example, a footer of Done and a default Open My Strip reads {"Done", "Open My
            // Strip*"}.
            out.push_back(button->text().toStdString() + (button->isDefault() ? "*" : ""));
        }
        return out;
    }
    // A key pressed in the window; answers whether the window took it.
    bool press(int key, const QString& text = {}, Qt::KeyboardModifiers held = Qt::NoModifier) {
        // The event goes straight to handleKey, not through Qt's delivery, so the answer is
        // exactly whether the controller took it.
        QKeyEvent event(QEvent::KeyPress, key, held, text);
        const bool taken = controller->handleKey(event);
        settle();
        return taken;
    }
    // The page is as tall as what it shows: nothing runs past its bottom, and the footer follows
    // its last line at the footer's gap rather than after an empty band.
    void expectPageFitsWhatItShows() {
        const QWidget* page = view().page();
        int lowest = 0;
        // Only visible direct children count; bottom()+1 is the first row below a part.
        for (const QWidget* part : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (part->isVisible()) {
                lowest = std::max(lowest, part->geometry().bottom() + 1);
            }
        }
        EXPECT_LE(lowest, page->height()) << "the page's last part is cut";
        // Up to 2 pixels between the last part and the page's bottom are allowed.
        EXPECT_LE(page->height() - lowest, 2) << "an empty band under the page's last line";
    }
    void keep(const std::string& name, bool dark = false) {
        // keepPictureOnDesktop must report success, so a picture that could not be kept fails the
        // test.
        EXPECT_TRUE(testing::keepPictureOnDesktop(controller->window(), dark, 24, name));
    }
};

TEST_F(OnboardingWindowTest, EachStartingFlowOpensTheWindowAtItsFixedSizeOnItsPage) {
    struct Case {
        OnboardingFlow flow;
        bool trusted;
        Step page;
        std::string title;
        std::vector<std::string> footer;
        bool hasNote;
    };
    const std::vector<Case> cases = {
        {OnboardingFlow::welcomeFlow(),
         false,
         Step::welcome,
         "Your favourite commands.\nA little closer.",
         {"Set Up Later", "Try a Sample Strip*"},
         false},
        {OnboardingFlow::accessFlow(),
         false,
         Step::access,
         "Now try it in your apps",
         {"Back", "Set Up Later"},
         false},
        {OnboardingFlow::afterUpdateFlow(),
         false,
         Step::access,
         "Now try it in your apps",
         {"Back", "Set Up Later"},
         true},
        {OnboardingFlow::repairFlow(),
         true,
         Step::access,
         "Accessibility needs a reset",
         {"Done"},
         true},
        // Access already there: the access flow moves on before the window shows.
        {OnboardingFlow::accessFlow(),
         true,
         Step::starter,
         "Your starter strip",
         {"Done", "Open My Strip*"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Access is set before open, since a flow may move past the access page before the window
        // shows.
        reader->trusted = c.trusted;
        open(c.flow);
        EXPECT_EQ(controller->window().windowTitle(), QStringLiteral("Welcome to Vuviduzo"));
        // Every flow opens the view and the window at 640 by 530, whichever page it starts on.
        EXPECT_EQ(view().size(), QSize(640, 530));
        EXPECT_EQ(controller->window().size(), QSize(640, 530));
        EXPECT_EQ(view().pageStep(), c.page);
        EXPECT_EQ(view().indicator()->step(), c.page);
        EXPECT_EQ(welcome().flow()->stepTitle(), c.title);
        EXPECT_EQ(footer(), c.footer);
        EXPECT_EQ(welcome().flow()->accessNote().has_value(), c.hasNote);
        // The page, indicator and footer fit the window, centred together.
        const QRect page = view().page()->geometry();
        // At least 32 pixels above the indicator and below the footer, within the 530-high window.
        EXPECT_GE(view().indicator()->geometry().top(), 32);
        EXPECT_LE(view().footer()->geometry().bottom(), 530 - 32);
        EXPECT_GT(view().footer()->geometry().top(), view().indicator()->geometry().bottom());
        // The page takes 552 of the 640 width, leaving 88 for the sides.
        EXPECT_EQ(page.width(), 552);
        expectPageFitsWhatItShows();
        // Each case's controller and window go before the next case opens; the strip stays for
        // reuse.
        controller.reset();
    }
    // The sample page, with its strip and note, from the welcome page.
    reader->trusted = false;
    open(OnboardingFlow::welcomeFlow());
    // From the welcome page next() moves to the sample page, whose strip and note must fit as
    // well.
    welcome().next();
    settle();
    ASSERT_EQ(view().pageStep(), Step::sample);
    expectPageFitsWhatItShows();
}

TEST_F(OnboardingWindowTest, TheAccessPageOffersTheSettingsAndSaysWhereTheWaitStands) {
    reader->trusted = false;
    open(OnboardingFlow::accessFlow());
    AccessPage* access = page<AccessPage>();
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->button(), nullptr);
    EXPECT_TRUE(access->button()->isEnabled());
    EXPECT_EQ(access->button()->style(), WindowButton::Style::prominent);
    EXPECT_EQ(view().defaultButton(), access->button()) << "Return opens the settings";
    ASSERT_NE(access->status(), nullptr);
    EXPECT_EQ(access->status()->text(),
              QStringLiteral("You can turn it on later from the tray icon."));
    keep("welcome-access");

    // Clicking the settings button records the request and starts the wait, drawn as a spinning
    // status.
    access->button()->click();
    settle();
    EXPECT_TRUE(*welcome().requested());
    access = page<AccessPage>();
    ASSERT_NE(access->status(), nullptr);
    EXPECT_TRUE(access->status()->spins());

    // Access turned on while waiting: the step moves on at the next check, a second later.
    reader->trusted = true;
    loop.advance(OnboardingModel::pollInterval);
    settle();
    EXPECT_EQ(step(), Step::starter);
    EXPECT_EQ(view().pageStep(), Step::starter);
    // Polling stops once access is found.
    EXPECT_FALSE(welcome().isPolling());
}

TEST_F(OnboardingWindowTest, ARepairKeepsItsButtonOfferedAndDrawsNoStatus) {
    reader->trusted = true;
    open(OnboardingFlow::repairFlow());
    AccessPage* access = page<AccessPage>();
    ASSERT_NE(access, nullptr);
    ASSERT_NE(access->button(), nullptr);
    EXPECT_TRUE(access->button()->isEnabled()) << "access is on, but must be turned off and on";
    EXPECT_EQ(access->button()->style(), WindowButton::Style::prominent);
    EXPECT_TRUE(access->button()->isDefault());
    EXPECT_EQ(access->status(), nullptr);
    keep("welcome-repair");
}

TEST_F(OnboardingWindowTest, EscapeEndsTheFlowOnEveryPageAndClosesTheWindow) {
    reader->trusted = false;
    for (const OnboardingFlow& flow : {OnboardingFlow::welcomeFlow(), OnboardingFlow::accessFlow(),
                                       OnboardingFlow{.step = Step::starter}}) {
        closed = 0;
        open(flow);
        EXPECT_FALSE(press(Qt::Key_Escape, QString(), Qt::ControlModifier))
            << "Escape with a modifier is not the window's";
        EXPECT_EQ(closed, 0);
        // Plain Escape finishes the flow, not on the strip. It closes the window once and stops
        // any polling, on each of the three starting pages.
        EXPECT_TRUE(press(Qt::Key_Escape));
        EXPECT_TRUE(welcome().flow()->isFinished);
        EXPECT_FALSE(welcome().flow()->finishesOnStrip);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(controller->window().isVisible());
        EXPECT_FALSE(welcome().isPolling());
        controller.reset();
    }
}

TEST_F(OnboardingWindowTest, TheDigitsPressTheSampleOnlyOnTheSamplePage) {
    reader->trusted = false;
    open(OnboardingFlow::welcomeFlow());
    // On the welcome page the digit is not taken and the sample note stays as it started.
    EXPECT_FALSE(press(Qt::Key_1, QStringLiteral("1")));
    EXPECT_EQ(*welcome().note(), SampleNote());

    welcome().next(false);
    settle();
    SamplePage* sample = page<SamplePage>();
    ASSERT_NE(sample, nullptr);
    // The sample strip has three buttons: 2 and 3 are taken below and 4 is not.
    EXPECT_EQ(sample->row()->keys().size(), 3u);
    EXPECT_TRUE(sample->status()->text().trimmed().isEmpty()) << "no status before a press";

    EXPECT_TRUE(press(Qt::Key_2, QStringLiteral("2")));
    EXPECT_TRUE(welcome().note()->isChecklist);
    EXPECT_TRUE(press(Qt::Key_3, QStringLiteral("3")));
    EXPECT_TRUE(welcome().note()->hasTable);
    // 4 has no button, and Ctrl+1 is refused because of the modifier.
    EXPECT_FALSE(press(Qt::Key_4, QStringLiteral("4")));
    EXPECT_FALSE(press(Qt::Key_1, QStringLiteral("1"), Qt::ControlModifier));
    // The page's note view shows the same note the model holds.
    EXPECT_EQ(sample->note()->note(), *welcome().note());
    EXPECT_EQ(sample->status()->text(), QStringLiteral("Table added."));
    EXPECT_EQ(sample->note()->tableCells().size(), 3u);
    keep("welcome-sample");

    // A click on the sample strip does the same as its digit.
    welcome().pressSample(OnboardingSample::buttons()[0]);
    settle();
    EXPECT_EQ(welcome().note()->title, "Untitled note");
    EXPECT_EQ(sample->status()->text(), QStringLiteral("New note started."));

    welcome().next(false);
    settle();
    ASSERT_EQ(step(), Step::access);
    // Past the sample page the digits are no longer taken.
    EXPECT_FALSE(press(Qt::Key_2, QStringLiteral("2")));
}

TEST_F(OnboardingWindowTest, TheStripKeysPauseWhileTheWindowIsActiveAndComeBackAfter) {
    auto deps = dependencies();
    deps.hotKeys = &hotKeys;
    strip = std::make_shared<StripModel>(std::move(deps));
    // Escape is enabled on the hot key center first, so the test can see the pause drop it.
    hotKeys.setEscapeEnabled(true, [] {});
    ASSERT_TRUE(hotKeys.escapeRef().has_value());

    open(OnboardingFlow::welcomeFlow());
    // Becoming key pauses the strip keys and drops the Escape registration. It also installs the
    // window's key monitor.
    controller->windowDidBecomeKey();
    EXPECT_TRUE(hotKeys.stripKeysPaused());
    EXPECT_FALSE(hotKeys.escapeRef().has_value()) << "Escape reaches the window";
    EXPECT_TRUE(controller->window().hasKeyMonitor());

    // Resigning key undoes all three and reports the resume.
    controller->windowDidResignKey();
    EXPECT_FALSE(hotKeys.stripKeysPaused());
    EXPECT_FALSE(controller->window().hasKeyMonitor());
    EXPECT_EQ(resumed, 1);
    controller->windowDidResignKey();
    EXPECT_EQ(resumed, 1) << "once per pause";

    controller->windowDidBecomeKey();
    EXPECT_TRUE(hotKeys.stripKeysPaused());
    // Closing while paused also resumes the keys, counted as the second resume, and reports the
    // close.
    controller->closeWindow();
    settle();
    EXPECT_FALSE(hotKeys.stripKeysPaused());
    EXPECT_EQ(resumed, 2);
    EXPECT_EQ(closed, 1);
}

TEST_F(OnboardingWindowTest, TheStarterPagePicturesTheFirstSixButtonsWithTheTips) {
    // The strip is made and shown before the window opens, so its scan of the app's menus can be
    // answered first.
    auto deps = dependencies();
    deps.hotKeys = &hotKeys;
    strip = std::make_shared<StripModel>(std::move(deps));
    strip->setVisible(true);
    // Showing the strip starts a scan; the test answers the last one with a list of items.
    ASSERT_FALSE(reader->scans.empty());
    Items items = editorItems();
    items.push_back(item("Format", "Bold"));
    items.push_back(item("Format", "Italic"));
    // editorItems with Bold and Italic added gives the six buttons of a full row.
    reader->answerLast(items);
    loop.runPending();
    ASSERT_EQ(strip->buttons()->size(), 6u) << "a full row";

    open(OnboardingFlow{.step = Step::starter});
    StarterPage* starter = page<StarterPage>();
    ASSERT_NE(starter, nullptr);
    ASSERT_TRUE(starter->strip()->isVisibleTo(starter));
    EXPECT_EQ(starter->strip()->row()->keys().size(), 6u);
    // The drawn width, stripWidth times scale, matches the width the strip asks for within half a
    // pixel.
    EXPECT_NEAR(starter->strip()->currentFit().stripWidth * starter->strip()->currentFit().scale,
                starter->strip()->sizeHint().width(), 0.5);
    EXPECT_TRUE(starter->strip()->accessibleName().startsWith(QStringLiteral("Starter strip: ")));
    // Five ", " separators, so the accessible name lists all six buttons.
    EXPECT_EQ(starter->strip()->accessibleName().count(QStringLiteral(", ")), 5);
    EXPECT_EQ(starter->line()->text().toStdString(),
              "Default commands for Editor. Make them yours in Settings any time.");
    // The hot keys (as this desktop writes them), what the pointer at the top does, the cheat
    // sheet. No display here has a notch: the tip says what opens the strip instead.
    EXPECT_EQ(starter->tipSymbols(),
              (std::vector<std::string>{"keyboard", "cursorarrow.motionlines", "command"}));
    QStringList tips;
    for (const QLabel* label : starter->findChildren<QLabel*>()) {
        tips << label->text();
    }
    EXPECT_TRUE(tips.contains(QString::fromUtf8(OnboardingSample::noNotchTip))) << "no notch";
    EXPECT_FALSE(tips.contains(QString::fromUtf8(OnboardingSample::notchTip)));
    EXPECT_EQ(footer(), (std::vector<std::string>{"Done", "Open My Strip*"}));
    keep("welcome-starter");
    // Switching the simulated display to dark; settle lets the page redraw before the dark
    // picture.
    display->setDarkAppearance(true);
    settle();
    keep("welcome-starter-dark", true);

    // The page follows the preferences: at the bottom there is no notch tip.
    StripPreferences prefs = *strip->prefs();
    // With the strip at the bottom the tip about the pointer at the top goes, leaving two tip
    // symbols.
    prefs.stripPosition = StripPosition::bottom;
    strip->setPrefs(prefs);
    settle();
    EXPECT_EQ(page<StarterPage>()->tipSymbols(), (std::vector<std::string>{"keyboard", "command"}));

    int shown = 0;
    welcome().onShowStrip = [&] { ++shown; };
    // The default button, Open My Strip, calls onShowStrip once and ends the flow on the strip.
    view().defaultButton()->click();
    settle();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(welcome().flow()->finishesOnStrip);
}

TEST_F(OnboardingWindowTest, TheWelcomePagePicturesTheSampleStripWithItsMiddleButtonHovered) {
    open(OnboardingFlow::welcomeFlow());
    EXPECT_EQ(footer(), (std::vector<std::string>{"Set Up Later", "Try a Sample Strip*"}));
    keep("welcome-welcome");
    // Return presses the default button.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return sent through Qt to the view presses the default button, Try a Sample Strip. The flow
    // moves to the second of four steps.
    QApplication::sendEvent(&view(), &enter);
    settle();
    EXPECT_EQ(step(), Step::sample);
    EXPECT_EQ(view().indicator()->accessibleName(), QStringLiteral("Step 2 of 4"));
}

TEST(MiniStripFit, ARowThatFitsKeepsItsSizeAndAWiderOneShrinksToTheWidthGiven) {
    // Widths 100+120+90=310 fit in 552, so there is no cap and the scale stays 1.
    const MiniStrip::Fit fits = MiniStrip::fit({100, 120, 90}, 552);
    EXPECT_FALSE(fits.cap.has_value());
    EXPECT_DOUBLE_EQ(fits.scale, 1);
    EXPECT_LE(fits.stripWidth, 552);

    // Forty buttons of 200 need at least 8000, so the scale drops below 1 and the scaled width
    // comes to 552.
    const MiniStrip::Fit wide = MiniStrip::fit(std::vector<double>(40, 200), 552);
    EXPECT_LT(wide.scale, 1);
    EXPECT_NEAR(wide.stripWidth * wide.scale, 552, 1e-9);
}

}  // namespace
}  // namespace vz::test
