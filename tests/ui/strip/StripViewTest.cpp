/*
 * Drives a StripModel through the fixture's simulated desktop, menu reader and manual loop, then
 * checks the StripView built over it: which content state it shows, its child widgets' texts,
 * accessibility roles and geometry, and the pictures it draws. The model publishes changes during
 * a turn, and the view rebuilds only when the loop runs (redraw) or when refreshIfPending is
 * called. So each test alternates model changes with redraw or settle before it checks anything,
 * and settle is needed whenever live controls are attached, because it also drains their queues.
 * Tests that save pictures for real fonts build the model themselves with StripText::measure
 * instead of the fixture's eight points a character.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QMenu>

#include "core/panel/StripAccessibility.hpp"
#include "core/strip/StripInteractionHooks.hpp"
#include "platform/sim/SimAppIcons.hpp"
#include "tests/ui/strip/StripViewFixture.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/live/StripIconChip.hpp"
#include "ui/meeting/MeetingClusterView.hpp"
#include "ui/strip/HoverTrackingView.hpp"
#include "ui/strip/StripAppChip.hpp"
#include "ui/strip/StripCaption.hpp"
#include "ui/strip/StripChipButton.hpp"
#include "ui/strip/StripChrome.hpp"
#include "ui/strip/StripMessage.hpp"
#include "ui/strip/StripNotice.hpp"
#include "ui/strip/StripPermissionRow.hpp"
#include "ui/strip/StripRow.hpp"
#include "ui/strip/StripSmallButton.hpp"
#include "ui/strip/StripText.hpp"
#include "ui/strip/ThemedSurface.hpp"

namespace vz::test {
namespace {

// Converts Qt strings to std::string so gtest can compare them and print them on failure.
std::string text(const QString& s) {
    return QtText::fromQString(s);
}

// Gathers the keys' accessible names in row order, so a whole row can be compared against one
// expected list.
std::vector<std::string> keyTitles(const StripView& view) {
    std::vector<std::string> out;
    for (const StripKey* k : view.row()->keys()) {
        out.push_back(text(k->accessibleName()));
    }
    return out;
}

// One picture of every state: not blank, and as large as the view says it is.
void expectDrawn(StripView& view, const std::string& state) {
    // Finishes animations before grabbing, so the picture shows the settled state and not a frame
    // halfway through a transition.
    view.finishAnimations();
    const QImage image = grabbed(view);
    EXPECT_EQ(image.size(), view.sizeHint()) << state;
    // An image with 8 or fewer distinct colours is taken as blank.
    EXPECT_GT(colourCount(image), 8) << state << ": the picture is blank";
}

// Table-driven: each case reaches its state on a fresh model and view, then checks content,
// message, permission row, search button, key count and app chip together.
TEST_F(StripViewTest, EachRowStateShowsItsContent) {
    struct Case {
        std::string name;
        std::function<void()> reach;
        StripView::Content content;
        std::string message;  // empty: no message
        bool permission;
        bool search;
        std::size_t keys;
    };
    const std::vector<Case> cases = {
        {"buttons", [this] { showWith(editorItems()); }, StripView::Content::buttons, "", false,
         true, 6},
        {"reading", [this] { model->setVisible(true); }, StripView::Content::reading,
         "Reading menus…", false, false, 0},
        {"empty", [this] { showWith({}); }, StripView::Content::empty,
         "No commands for this app. Search its menus to pin one.", false, true, 0},
        {"no app in front, even while reading",
         [this] {
             // Making the strip visible starts a menu read, but with no frontmost app and the
             // editor's process forgotten the view must still report noTarget.
             model->setVisible(true);
             workspace->setFrontmost(std::nullopt);
             model->forgetProcess(editorPid);
         },
         StripView::Content::noTarget, "No app in front", false, false, 0},
        {"not trusted",
         [this] {
             // An untrusted reader only takes effect once refreshTrust is called.
             reader->trusted = false;
             model->refreshTrust();
         },
         StripView::Content::permission, "Turn on accessibility support to show app commands.",
         true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's scans and restores trust so no case inherits another's reader
        // state.
        reader->scans.clear();
        reader->trusted = true;
        makeModel();
        StripView& v = makeView();
        c.reach();
        redraw();
        EXPECT_EQ(v.content(), c.content);
        // In the permission state the message lives inside the permission row; in every other
        // state it is the view's own message.
        const StripMessage* message =
            c.permission && v.permissionRow() ? v.permissionRow()->message() : v.message();
        if (c.message.empty()) {
            EXPECT_EQ(message, nullptr);
        } else {
            ASSERT_NE(message, nullptr);
            EXPECT_EQ(text(message->text()), c.message);
            EXPECT_EQ(text(message->accessibleName()), c.message);
            // Only the reading state shows a progress indicator beside its message.
            EXPECT_EQ(message->progress(), c.content == StripView::Content::reading);
        }
        EXPECT_EQ(v.permissionRow() != nullptr, c.permission);
        EXPECT_EQ(v.searchButton() != nullptr, c.search);
        EXPECT_EQ(v.row()->keys().size(), c.keys);
        EXPECT_EQ(v.appChip() != nullptr, c.content == StripView::Content::buttons);
        expectDrawn(v, c.name);
        // The picture name is cut at the first comma: "no app in front, even while reading" is
        // saved as "strip-no app in front", while a name without a comma (find returns npos) is
        // kept whole.
        keepPicture(v, false, "strip-" + c.name.substr(0, c.name.find(',')));
        // The view was built over *model, so it is dropped before the next case makes another
        // model.
        view.reset();
    }
}

TEST_F(StripViewTest, TheFullRowHasTheAppChipKeysAndTheTrailingSearchWithItsDivider) {
    makeModel();
    StripView& v = makeView();
    showWith(editorItems());
    // Badges for all six positions, so the first key carries the number 1.
    model->setBadges({0, 1, 2, 3, 4, 5});
    redraw();
    ASSERT_NE(v.appChip(), nullptr);
    EXPECT_EQ(v.appChip()->name(), "Editor");
    EXPECT_EQ(text(v.appChip()->accessibleName()), "Editor commands");
    QAccessibleInterface* chip = QAccessible::queryAccessibleInterface(v.appChip());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->role(), QAccessible::Heading);
    // The chip is a single heading element with no accessible children.
    EXPECT_EQ(chip->childCount(), 0) << "one element";
    EXPECT_EQ(text(v.appChip()->toolTip()), "Editor");
    EXPECT_EQ(keyTitles(v),
              (std::vector<std::string>{"Export as PDF", "Insert Table", "Insert Chart",
                                        "Show Ruler", "Align Left", "Group Shapes"}));
    const StripKey* first = v.row()->keys()[0];
    EXPECT_EQ(first->number(), std::optional<int>(1));
    EXPECT_EQ(text(first->toolTip()), StripAccessibility::help(first->button(), first->number()));
    EXPECT_EQ(text(first->accessibleDescription()),
              StripAccessibility::hint(first->button(), first->number()));
    // Every key is as wide as the fit assumed.
    for (std::size_t i = 0; i < v.row()->keys().size(); ++i) {
        const StripKey* k = v.row()->keys()[i];
        // Each key's width is the ceiling of the width the layout measured for that button at its
        // index with the same eight-point measure, so the drawn row matches the fit.
        EXPECT_EQ(k->width(), static_cast<int>(std::ceil(StripLayout::measuredWidth(
                                  k->button(), i, false, eightPerCharacter))));
    }
    ASSERT_NE(v.searchButton(), nullptr);
    // The tooltip appends the search hot key's label as the keyboard names it.
    EXPECT_EQ(text(v.searchButton()->toolTip()),
              "Search this app’s menus to pin a command (" +
                  KeyNames::label(model->prefs()->searchHotKey.displayText()) + ")");
    EXPECT_EQ(text(v.searchButton()->accessibleName()), "Search Menus");
    EXPECT_EQ(text(v.searchButton()->accessibleDescription()),
              "Opens a search of the app’s menu commands to pin one.");
    // The divider stands in the middle of the 12-point gap before the trailing group.
    ASSERT_TRUE(v.dividerX().has_value());
    const double searchLeft = v.searchButton()->mapTo(&v, QPoint(0, 0)).x();
    // The divider's centre line sits 6 points left of the search button: with the button at x =
    // 500, dividerX is 493.5 and dividerX + 0.5 is 494.
    EXPECT_DOUBLE_EQ(*v.dividerX() + 0.5, searchLeft - 6);
    v.searchButton()->click();
    EXPECT_EQ(searches, 1);
    expectDrawn(v, "full row");
    keepPicture(v, false, "strip-row-light");
    // Switching to dark appearance repaints, and animations are finished again before the second
    // picture.
    display.setDarkAppearance(true);
    v.finishAnimations();
    keepPicture(v, true, "strip-row-dark");
}

TEST_F(StripViewTest, WhatTheModelPublishesInOneTurnIsDrawnOnce) {
    makeModel();
    StripView& v = makeView();
    model->setVisible(true);
    // The baseline is taken after makeView, so rebuilds done while building the view are not
    // counted.
    const int start = v.rebuildCount();
    redraw();
    EXPECT_EQ(v.rebuildCount(), start + 1) << "the reading state";
    EXPECT_EQ(v.content(), StripView::Content::reading);

    // The scan's answer publishes the items, the row, the end of reading, the chip, the key cap
    // and the search button; then the badges, a notice and a pin in the same turn.
    reader->answerLast(editorItems());
    model->setBadges({0, 1, 2});
    model->setNotice("Something happened.");
    PinStore pins;
    pins.setPinned({"View", "Show Ruler"}, PinScope::app, "com.example.editor", true);
    model->setPins(pins);
    EXPECT_EQ(v.rebuildCount(), start + 1) << "nothing is drawn before the turn ends";
    // The view records that a refresh is waiting rather than drawing at once.
    EXPECT_TRUE(v.refreshPending());
    redraw();
    EXPECT_EQ(v.rebuildCount(), start + 2);
    EXPECT_EQ(v.content(), StripView::Content::buttons);
    EXPECT_EQ(v.row()->keys()[0]->number(), std::optional<int>(1));
    // A second turn with nothing new published must not rebuild.
    redraw();
    EXPECT_EQ(v.rebuildCount(), start + 2) << "nothing more to draw";

    // A measure before the turn ends draws what waits, once.
    model->setBadges({});
    // refreshIfPending draws the waiting change at once, so the following turn finds nothing left
    // to draw.
    v.refreshIfPending();
    EXPECT_EQ(v.rebuildCount(), start + 3);
    // With no badges the first key has no number.
    EXPECT_FALSE(v.row()->keys()[0]->number());
    redraw();
    EXPECT_EQ(v.rebuildCount(), start + 3);
}

TEST_F(StripViewTest, TheEmptyStateKeepsItsSearchButtonWhateverTheFitSays) {
    makeModel();
    StripView& v = makeView();
    showWith({});
    ASSERT_EQ(v.content(), StripView::Content::empty);
    EXPECT_NE(v.searchButton(), nullptr);
    // The empty state keeps the search button but has no trailing group, so no divider is placed.
    EXPECT_FALSE(v.dividerX().has_value()) << "no trailing group in the empty state";
}

TEST_F(StripViewTest, PressingAKeyRunsItAndItsFlashFollowsTheBoard) {
    makeModel();
    StripView& v = makeView();
    showWith(editorItems());
    redraw();
    StripKey* ruler = v.row()->key("View\x1FShow Ruler");
    ASSERT_NE(ruler, nullptr);
    // A click sends the key's menu path to the reader, and the key shows the pressed flash, shrunk
    // to 0.96 scale, until the press is answered.
    ruler->click();
    ASSERT_EQ(reader->presses.size(), 1u);
    EXPECT_EQ(reader->presses[0].path, (std::vector<std::string>{"View", "Show Ruler"}));
    EXPECT_EQ(ruler->flashPhase(), PressPhase::pressed);
    EXPECT_EQ(ruler->state(), StripButtonState::pressed);
    EXPECT_DOUBLE_EQ(ruler->targetScale(), 0.96);
    // Answering the press moves the flash to success and the scale back to 1.0.
    reader->answerPress(0, PressResult::pressed);
    EXPECT_EQ(ruler->flashPhase(), PressPhase::success);
    EXPECT_DOUBLE_EQ(ruler->targetScale(), 1.0);
    // Under Reduce Motion nothing scales.
    display.setReduceMotion(true);
    // With Reduce Motion on, even a pressed flash keeps the key at full scale.
    model->flashes().show(PressPhase::pressed, ruler->button().id());
    EXPECT_DOUBLE_EQ(ruler->targetScale(), 1.0);
}

TEST_F(StripViewTest, KeysKeepTheirIdentityAcrossARebuild) {
    makeModel();
    StripView& v = makeView();
    showWith(editorItems());
    redraw();
    StripKey* ruler = v.row()->key("View\x1FShow Ruler");
    ASSERT_NE(ruler, nullptr);
    // Hovering before the rebuild lets the test check that hover state survives it.
    ruler->tracker()->mouseEntered();
    // The app's menus change: the ruler moves to another place but stays the same key.
    Items items = editorItems();
    // Rotating by three moves the first three items to the end: order 0–5 becomes 3,4,5,0,1,2, so
    // the ruler's item moves from index 3 to index 0.
    std::rotate(items.begin(), items.begin() + 3, items.end());
    model->setItems(items);
    redraw();
    // The same StripKey object is found after the rebuild and keeps its hover and hovered state.
    EXPECT_EQ(v.row()->key("View\x1FShow Ruler"), ruler);
    EXPECT_TRUE(ruler->hovering());
    EXPECT_EQ(ruler->state(), StripButtonState::hovered);
}

TEST_F(StripViewTest, TheNoticeOffersTheRightActionOnlyWithANotice) {
    const UUID id = UUID::nameBased("cmd");
    const std::string link = "https://example.com/ask";
    using A = StripView::NoticeAction;
    struct Case {
        std::optional<std::string> notice;
        std::optional<UUID> edit;
        std::optional<std::string> link;
        std::optional<A> expected;
    };
    // Editing a custom command wins over a link; a link alone gives openLink; with no notice there
    // is never an action, whatever else is set.
    const std::vector<Case> cases = {
        {"Failed.", id, link, A::editCustomCommand},
        {"Failed.", std::nullopt, link, A::openLink},
        {"Failed.", std::nullopt, std::nullopt, std::nullopt},
        {std::nullopt, id, link, std::nullopt},
        {std::nullopt, std::nullopt, link, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripView::noticeAction(c.notice, c.edit, c.link), c.expected);
    }

    // A failed press shows its notice without an action.
    makeModel();
    StripView& v = makeView();
    showWith(editorItems());
    v.row()->key("View\x1FShow Ruler")->click();
    // A notFound answer becomes a notice naming the command, with no action button.
    reader->answerPress(0, PressResult::notFound);
    redraw();
    ASSERT_NE(v.chrome()->notice(), nullptr);
    EXPECT_EQ(text(v.chrome()->notice()->text()), "“Show Ruler” is no longer in the menu.");
    EXPECT_EQ(v.chrome()->notice()->actionButton(), nullptr);
    expectDrawn(v, "notice");
}

TEST_F(StripViewTest, TheSparseMenuHintOffersToAskForAPreset) {
    makeModel();
    StripView& v = makeView();
    // A single menu item is enough for the model to publish a notice, and the view gives it the
    // ask-for-preset action button.
    showWith({item("File", "Export as PDF…")});
    ASSERT_TRUE(model->notice().get().has_value());
    ASSERT_NE(v.chrome()->notice(), nullptr);
    StripSmallButton* ask = v.chrome()->notice()->actionButton();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(text(ask->text()), "Ask for a Preset…");
    expectDrawn(v, "notice with action");
    keepPicture(v, false, "strip-notice");
}

TEST_F(StripViewTest, ThePermissionRowOpensTheSettingsAndChangesNothing) {
    reader->trusted = false;
    makeModel();
    StripView& v = makeView();
    model->refreshTrust();
    redraw();
    ASSERT_NE(v.permissionRow(), nullptr);
    StripSmallButton* open = v.permissionRow()->button();
    EXPECT_EQ(text(open->text()), "Turn On");
    EXPECT_EQ(text(open->accessibleName()), "Turn On Accessibility Support");
    EXPECT_EQ(text(open->accessibleDescription()),
              "Turns on the desktop's accessibility support (assistive technologies).");
    // Fixed heights: 22 for the button and 48 for the permission row.
    EXPECT_EQ(open->height(), 22);
    EXPECT_EQ(v.permissionRow()->height(), 48);
    // The click only emits accessibilitySettingsRequested; the content stays permission until
    // trust actually changes.
    open->click();
    EXPECT_EQ(accessibilityOpened, 1);
    EXPECT_EQ(v.content(), StripView::Content::permission);
    // Once trust returns and the turn ends, the permission row is removed.
    reader->trusted = true;
    model->refreshTrust();
    redraw();
    EXPECT_EQ(v.permissionRow(), nullptr);
}

TEST_F(StripViewTest, ThemeAppearanceAndAccentChangesRepaint) {
    makeModel();
    StripView& v = makeView();
    showWith(editorItems());
    EXPECT_EQ(v.stripPalette(), StripPalette::light());
    // Kept as a reference so the dark picture can be shown to differ.
    const QImage light = grabbed(v);

    display.setDarkAppearance(true);
    EXPECT_EQ(v.stripPalette(), StripPalette::dark());
    // Keys get the new palette through their environment, not only the view.
    EXPECT_EQ(v.row()->keys()[0]->currentEnvironment().palette(), StripPalette::dark());
    EXPECT_NE(grabbed(v), light);

    StripPreferences prefs = model->prefs().get();
    // The night terminal style forces the night palette and a monospaced environment regardless of
    // appearance.
    prefs.theme.style = StripTheme::Style::nightTerminal;
    model->setPrefs(prefs);
    EXPECT_EQ(v.stripPalette(), StripPalette::night());
    EXPECT_TRUE(v.environment().monospaced());
    keepPicture(v, true, "strip-row-night");

    prefs.theme.style = StripTheme::Style::tintedGlass;
    prefs.theme.selection = StripTheme::SelectionColor::system;
    model->setPrefs(prefs);
    // Tinted glass with the system selection colour takes the display's accent: still the dark
    // palette (dark appearance is on) but carrying that accent.
    display.setAccentColor(DisplayColor{0.55, 0.2, 0.8});
    EXPECT_EQ(v.surface().accent(), RGB(0.55, 0.2, 0.8));
    EXPECT_EQ(v.stripPalette(), StripPalette::dark().withSystemAccent(RGB(0.55, 0.2, 0.8)));

    // Increase Contrast replaces the accented palette with the dark high-contrast one.
    display.setIncreaseContrast(true);
    EXPECT_EQ(v.stripPalette(), StripPalette::darkHighContrast());
}

TEST_F(StripViewTest, ThemedSurfaceIgnoresOtherPreferencesAndFollowsWindows) {
    makeModel();
    int applied = 0;
    ThemedSurface surface(*model, &display);
    QObject::connect(&surface, &ThemedSurface::environmentChanged,
                     [&](const DesignTokens::Glass::Environment&) { ++applied; });
    // Counted from after the connection so only changes made below are seen.
    const int start = applied;
    StripPreferences prefs = model->prefs().get();
    // Flipping an unrelated preference must not emit environmentChanged.
    prefs.hoverToOpen = !prefs.hoverToOpen;
    model->setPrefs(prefs);
    EXPECT_EQ(applied, start) << "another preference changed: no redraw for the theme";

    auto window = std::make_unique<QWidget>();
    // The Subscription is held in follow for the rest of the test; under the automatic style the
    // window gets no appearance property.
    Subscription follow = ThemedSurface::followTheme(window.get(), *model);
    EXPECT_FALSE(window->property("vuviduzoAppearance").isValid()) << "auto follows the system";
    prefs.theme.style = StripTheme::Style::nightTerminal;
    model->setPrefs(prefs);
    // One emission, and the followed window now carries the dark appearance property.
    EXPECT_EQ(applied, start + 1);
    EXPECT_EQ(window->property("vuviduzoAppearance").toString(), "NSAppearanceNameDarkAqua");
    // The window is destroyed while the subscription is still alive; the next theme change still
    // reaches the surface, raising the count to two.
    window.reset();
    prefs.theme.style = StripTheme::Style::solid;
    model->setPrefs(prefs);  // the window is gone: nothing happens
    EXPECT_EQ(applied, start + 2);
}

TEST_F(StripViewTest, WithoutLiveControlsThereAreNoChips) {
    makeModel();
    StripView& v = makeView();
    showWith(editorItems());
    // A model without live controls offers no chips.
    EXPECT_TRUE(v.liveChips().empty());
    EXPECT_STREQ(StripView::liveSymbol(LiveControlKind::nowPlaying), "play.circle");
    EXPECT_STREQ(StripView::liveSymbol(LiveControlKind::volume), "speaker.wave.2");
    EXPECT_STREQ(StripView::liveSymbol(LiveControlKind::zoom), "plus.magnifyingglass");
    EXPECT_STREQ(StripView::liveLabel(LiveControlKind::nowPlaying), "Now Playing");
}

TEST_F(StripViewTest, TheEditModeFooterShowsItsHint) {
    makeModel();
    StripView& v = makeView();
    showWith(editorItems());
    EXPECT_EQ(v.footer(), nullptr);
    // Captured by reference: the slots read it each time the view calls them.
    bool editing = true;
    int framesReported = 0;
    StripView::Slots slots;
    slots.editing = [&] { return editing; };
    slots.rowArrange = [&] {
        StripRowArrange arrange;
        arrange.selected = 1;
        arrange.hidden = true;
        // The frames callback expects one frame for each of the six keys.
        arrange.frames = [&](const std::map<int, Rect>& frames) {
            ++framesReported;
            EXPECT_EQ(frames.size(), 6u);
        };
        return std::optional<StripRowArrange>(arrange);
    };
    v.setSlots(slots);
    ASSERT_NE(v.footer(), nullptr);
    EXPECT_EQ(text(v.footer()->accessibleName()),
              "Editing the strip. Left and right arrows select, Alt and an arrow moves, Backspace "
              "removes, Ctrl+Z undoes, Return finishes.");
    // Even with the arrangement hidden, the keys still report their frames, and the first key is
    // drawn fully transparent.
    EXPECT_GT(framesReported, 0) << "hidden keys still report their frames";
    EXPECT_DOUBLE_EQ(v.row()->keys()[0]->shownOpacity(), 0.0);
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

// The keyboard edit mode's footer names its keys as this desktop writes them.
TEST_F(StripViewTest, PictureOfTheEditModeWithItsKeys) {
    auto deps = dependencies();
    // Real text measuring; the view is built directly instead of with makeView, so the eight-point
    // environment and the signal counters are not set up.
    deps.textWidth = StripText::measure();
    make(std::move(deps));
    view = std::make_unique<StripView>(*model, loop, &display);
    StripView& v = *view;
    showWith(editorItems());
    StripView::Slots slots;
    slots.editing = [] { return true; };
    slots.rowArrange = [] {
        StripRowArrange arrange;
        arrange.selected = 1;
        return std::optional<StripRowArrange>(arrange);
    };
    v.setSlots(slots);
    // settle rather than redraw, so everything published while applying the slots has been drawn.
    settle();
    ASSERT_NE(v.footer(), nullptr);
    EXPECT_EQ(text(v.footer()->text()),
              "← → select  Alt move  Backspace remove  Ctrl+Z undo  Return done");
    expectDrawn(v, "editing");
    keepPicture(v, false, "strip-editing");
}

// The app chip shows the icon the desktop has for the app in front (Kate's, from the Breeze
// theme), and its dashed placeholder for an app it has none for.
TEST_F(StripViewTest, TheAppChipShowsTheFrontAppsIcon) {
    auto icons = std::make_shared<SimAppIcons>();
    // Only the editor's bundle has an icon entry; the viewer gets none.
    icons->icons["com.example.editor"] = AppIcon{.name = "kate"};
    auto deps = dependencies();
    deps.textWidth = StripText::measure();
    deps.icons = icons;
    make(std::move(deps));
    view = std::make_unique<StripView>(*model, loop, &display);
    StripView& v = *view;
    showWith({item("File", "Export as PDF…"), item("Insert", "Table")});
    settle();
    ASSERT_NE(v.appChip(), nullptr);
    // Lets the shared icon loader settle before checking that the chip shows the icon.
    QtAppIcon::shared().settle();
    EXPECT_TRUE(v.appChip()->showsIcon());
    const QImage withIcon = grabbed(*v.appChip());
    keepPicture(v, false, "strip-app-icon");
    display.setDarkAppearance(true);
    keepPicture(v, true, "strip-app-icon-dark");
    display.setDarkAppearance(false);

    // Activating the viewer and answering its menu read puts an app without an icon in front.
    workspace->activate(viewerPid);
    reader->answerLast(Items{item("View", "Zoom In")});
    settle();
    ASSERT_NE(v.appChip(), nullptr);
    EXPECT_FALSE(v.appChip()->icon());
    EXPECT_FALSE(v.appChip()->showsIcon());
    // The placeholder is drawn in its place: the chip's picture changes.
    EXPECT_NE(grabbed(*v.appChip()).copy(0, 0, 30, 48), withIcon.copy(0, 0, 30, 48));
}

// The picture of the strip in docs/: the real fonts, an app chip with its name, number badges and
// a pinned key.
TEST_F(StripViewTest, PictureOfTheFullRow) {
    auto deps = dependencies();
    deps.textWidth = StripText::measure();
    // Live controls are attached, so settle is needed for their queues.
    deps.live = liveModel();
    make(std::move(deps));
    view = std::make_unique<StripView>(*model, loop, &display);
    StripView& v = *view;
    PinStore pins;
    pins.setPinned({"View", "Show Ruler"}, PinScope::app, "com.example.editor", true);
    model->setPins(pins);
    showWith({item("File", "Export as PDF…"), item("Insert", "Table"), item("View", "Show Ruler"),
              item("Format", "Align Left")});
    settle();
    model->setBadges({0, 1, 2, 3});
    redraw();
    ASSERT_EQ(v.content(), StripView::Content::buttons);
    ASSERT_NE(v.appChip(), nullptr);
    EXPECT_TRUE(v.appChip()->showsName());
    // The pinned key reports its pin through its accessibility value.
    EXPECT_EQ(text(v.row()->key("View\x1FShow Ruler")->accessibilityValue().c_str()),
              "Pinned for this app");
    expectDrawn(v, "picture");
    keepPicture(v, false, "strip-full-row-light");
    display.setDarkAppearance(true);
    keepPicture(v, true, "strip-full-row-dark");
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

TEST_F(StripViewTest, LiveChipsFollowTheSearchButtonAndAnExpandedControlTakesTheStrip) {
    auto deps = dependencies();
    deps.textWidth = eightPerCharacter;
    deps.live = liveModel();
    make(std::move(deps));
    LiveModel& live = *model->live();
    StripView& v = makeView();
    // (The loop is not run: the players' answers wait in it.)
    StripModelTest::showWith({item("File", "Print"), item("View", "Show Ruler")});
    v.refreshIfPending();
    EXPECT_TRUE(v.liveChips().empty()) << "the players have not answered yet";
    // Running the loop and the live queues delivers the players' answers, and two chips appear.
    settle();
    const auto chips = v.liveChips();
    ASSERT_EQ(chips.size(), 2u);
    EXPECT_EQ(QtText::fromQString(chips[0]->toolTip()), "Now Playing");
    EXPECT_EQ(QtText::fromQString(chips[1]->accessibleName()), "Volume");
    ASSERT_NE(v.searchButton(), nullptr);
    // The chips follow the search button, and the divider still sits 6 points before the search
    // button.
    EXPECT_LT(v.searchButton()->mapTo(&v, QPoint()).x(), chips[0]->mapTo(&v, QPoint()).x());
    ASSERT_TRUE(v.dividerX().has_value());
    EXPECT_DOUBLE_EQ(*v.dividerX() + 0.5, v.searchButton()->mapTo(&v, QPoint()).x() - 6);
    expectDrawn(v, "live chips");
    keepPicture(v, false, "strip-live-chips");

    // A tap expands the control, whose row alone then fills the strip.
    chips[1]->click();
    settle();
    EXPECT_EQ(live.session()->expanded, LiveControlKind::volume);
    EXPECT_EQ(v.content(), StripView::Content::liveControl);
    ASSERT_NE(v.liveControl(), nullptr);
    EXPECT_EQ(v.liveControl()->kind(), LiveControlKind::volume);
    EXPECT_EQ(v.row()->isVisibleTo(&v), false);
    EXPECT_EQ(QtText::fromQString(v.liveControl()->closeChip()->accessibleName()), "Close Volume");
    expectDrawn(v, "volume row");
    keepPicture(v, false, "strip-live-volume");
    // The close chip collapses the session; refreshIfPending brings back the key row.
    v.liveControl()->closeChip()->click();
    EXPECT_FALSE(live.session()->expanded);
    v.refreshIfPending();
    EXPECT_EQ(v.content(), StripView::Content::buttons);

    // Now playing says it is checking until the player answers, then names the player.
    live.expand(LiveControlKind::nowPlaying);
    v.refreshIfPending();
    ASSERT_NE(v.liveControl(), nullptr);
    EXPECT_EQ(v.liveControl()->title(), "Now Playing");
    const auto waiting = v.liveControl()->findChildren<StripMessage*>();
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(QtText::fromQString(waiting[0]->text()), "Checking\u2026");
    EXPECT_TRUE(waiting[0]->progress());
    settle();
    ASSERT_NE(v.liveControl(), nullptr);
    EXPECT_EQ(v.liveControl()->title(), "Music");
    EXPECT_TRUE(v.liveControl()->findChildren<StripMessage*>().empty());

    // Not trusted: never the expanded control, nor the meeting controls.
    reader->trusted = false;
    model->refreshTrust();
    v.refreshIfPending();
    EXPECT_EQ(v.content(), StripView::Content::permission);
}

TEST_F(StripViewTest, KeysTakeTheKeyCapOfANarrowStrip) {
    makeModel();
    StripView& v = makeView();
    Items items = {item("File", "Export Everything"), item("Edit", "Transform All"),
                   item("View", "Show Inspector"),    item("Format", "Align Centered"),
                   item("Insert", "Insert Diagram"),  item("Arrange", "Distribute All")};
    showWith(items);
    // Narrows the strip in 10-point steps (840, 830, …) until the model publishes a key cap,
    // giving up above 400; each step rebuilds the row.
    for (double width = 840; width > 400 && !model->keyCap().get(); width -= 10) {
        model->setStripMaxWidth(width);
        model->rebuildRow();
    }
    ASSERT_TRUE(model->keyCap().get().has_value()) << "some narrow strip needs a cap";
    redraw();
    const double cap = *model->keyCap().get();
    bool capped = false;
    for (const StripKey* k : v.row()->keys()) {
        // No key may be wider than the cap rounded up, and at least one key's face must report
        // that the cap applies to it.
        EXPECT_LE(k->width(), static_cast<int>(std::ceil(cap)));
        capped = capped || k->face().capApplies(false, eightPerCharacter);
    }
    EXPECT_TRUE(capped);
    expectDrawn(v, "key cap");
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

TEST_F(StripViewTest, ACallPutsTheMeetingControlsFirstAndTheirPressesReachTheMeeting) {
    makeModel();
    StripView& v = makeView();
    showWith(editorItems());
    ASSERT_NE(v.appChip(), nullptr);
    EXPECT_EQ(v.meetingCluster(), nullptr);

    MeetingModel& meeting = *model->meeting();
    // Setting a call shows the meeting cluster at the front, before the row, and removes the app
    // chip.
    meeting.call.set(MeetingCall{.app = MeetingApp::zoom,
                                 .pid = 506,
                                 .mic = MicState::live,
                                 .camera = CameraState::off,
                                 .canLeave = true});
    redraw();
    MeetingClusterView* cluster = v.meetingCluster();
    ASSERT_NE(cluster, nullptr);
    EXPECT_EQ(v.appChip(), nullptr) << "during a call the app chip steps aside";
    EXPECT_LT(cluster->mapTo(&v, QPoint()).x(), v.row()->mapTo(&v, QPoint()).x());
    EXPECT_EQ(cluster->call().mic, MicState::live);

    // The first press of leave arms it; the cluster shows the armed state.
    ASSERT_NE(cluster->button(MeetingCommand::leave), nullptr);
    // The first press of leave only arms it, in both the model and the cluster.
    cluster->button(MeetingCommand::leave)->click();
    redraw();
    EXPECT_TRUE(meeting.leaveArmed.get());
    EXPECT_TRUE(cluster->leaveArmed());
    expectDrawn(v, "meeting");
    keepPicture(v, false, "strip-meeting");

    // Not trusted: no meeting controls; the call ending takes them away.
    reader->trusted = false;
    // Losing trust removes the cluster, restoring trust brings it back, and clearing the call
    // removes it again.
    model->refreshTrust();
    redraw();
    EXPECT_EQ(v.meetingCluster(), nullptr);
    reader->trusted = true;
    model->refreshTrust();
    redraw();
    ASSERT_NE(v.meetingCluster(), nullptr);
    meeting.call.set(std::nullopt);
    redraw();
    EXPECT_EQ(v.meetingCluster(), nullptr);
}

}  // namespace
}  // namespace vz::test
