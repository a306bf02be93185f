// The open strip's keys and monitors alone, over a stand-in strip panel that records the hide
// events it is handed, with the real hot-key centre, mouse monitors, arranger and card presenter.
#include "app/StripPanelHideEvents.hpp"

#include <gtest/gtest.h>

#include "app/StripArranger.hpp"
#include "app/StripPanelCard.hpp"
#include "tests/app/StripPanelFixture.hpp"

namespace vz::test {
namespace {

constexpr MouseEventMonitor::WindowID stripWindowID = 77;

// The fixture is its own host for both the router and the card presenter, so it records every hide
// event the router hands over and stubs out showing, card-key changes and announcements.
struct StripPanelHideEventsTest : StripPanelTest, StripPanelHideEvents::Host, StripPanelCard::Host {
    StripPanelState state;
    HideController rules;
    std::unique_ptr<StripArranger> arranger;
    std::unique_ptr<StripPanelCard> card;
    std::unique_ptr<StripPanelHideEvents> router;
    std::vector<Event::Kind> events;

    // Records only the event's kind and answers false for every event, so the router sees each one
    // as not taken by the panel.
    bool handleHideEvent(Event event) override {
        events.push_back(event.kind);
        return false;
    }
    MouseEventMonitor::WindowID stripWindow() const override { return stripWindowID; }
    void show(bool) override {}
    void cardKeysChanged() override {}
    void announce(const std::string&, int) override {}

    // Built in dependency order: the card needs the arranger, and the router needs both plus the
    // rules and state shared with this fixture. The model is made visible and its scan answered,
    // so the row and its badges exist before any test opens the strip.
    StripPanelHideEventsTest() {
        shared = std::make_shared<StripModel>(panelDependencies());
        arranger = std::make_unique<StripArranger>(m(), loop, loop);
        card = std::make_unique<StripPanelCard>(m(), *arranger, loop, state, *this);
        router = std::make_unique<StripPanelHideEvents>(
            m(), *arranger, *card, rules, state,
            StripPanelHideEvents::Services{
                .loop = loop, .clock = loop, .hotKeys = hotKeys, .mouse = mouse},
            *this);
        // Routes the model's front-app changes into the router; this is how activating another app
        // in the workspace becomes an appSwitched event.
        m().onFrontmostChanged = [this] { router->frontmostChanged(); };
        m().setVisible(true);
        answerScan();
    }
    // The callback is cleared first so nothing reaches a router being destroyed, then the objects
    // go in reverse order of building, the router before the card and arranger it holds references
    // to.
    ~StripPanelHideEventsTest() override {
        m().onFrontmostChanged = nullptr;
        router.reset();
        card.reset();
        arranger.reset();
    }

    // The strip opens (in the rules' mode) and the router takes the keys it wants.
    void openAs(HideController::Mode mode) {
        // State and rules are set before the router is asked, since updateKeys and updateMonitors
        // read both to decide what to hold.
        state.shown = true;
        rules.opened(mode, loop.monotonic());
        router->updateKeys();
        router->updateMonitors();
    }
};

TEST_F(StripPanelHideEventsTest, TheKeysAndMonitorsAreHeldExactlyWhileTheOpenStripWantsThem) {
    router->updateKeys();
    router->updateMonitors();
    EXPECT_TRUE(digitsHeld().empty()) << "closed";
    EXPECT_FALSE(escapeHeld());

    openAs(HideController::Mode::hover);
    EXPECT_FALSE(digitsHeld().empty());
    // One digit key is held per badge on the row.
    EXPECT_EQ(m().badges()->size(), digitsHeld().size());
    EXPECT_FALSE(escapeHeld()) << "a hover-opened strip leaves by the pointer";
    EXPECT_FALSE(router->hasClickOutsideMonitor());

    openAs(HideController::Mode::hotKey);
    EXPECT_TRUE(escapeHeld());
    EXPECT_TRUE(router->hasClickOutsideMonitor());

    // An open search panel outranks the open strip: both digits and Escape are let go while it is
    // up.
    state.searchOpen = true;
    router->updateKeys();
    router->updateMonitors();
    EXPECT_TRUE(digitsHeld().empty()) << "the search panel takes the keys";
    EXPECT_FALSE(escapeHeld());
    state.searchOpen = false;

    // A forced hide from the performance guard drops the badges, Escape and the click-outside
    // monitor together.
    state.perfForceHide = true;
    router->updateKeys();
    router->updateMonitors();
    EXPECT_TRUE(m().badges()->empty());
    EXPECT_FALSE(escapeHeld());
    EXPECT_FALSE(router->hasClickOutsideMonitor());
}

TEST_F(StripPanelHideEventsTest, EscapeClicksAndAppSwitchesBecomeHideEventsUnlessACardTakesThem) {
    openAs(HideController::Mode::hotKey);
    pressEscape();
    mouse->postGlobal(Type::leftMouseDown, farAway);
    EXPECT_EQ(events, (std::vector<Event::Kind>{Event::Kind::escape, Event::Kind::clickOutside}));

    // A card on the user's strip takes Escape: "Not Now", and no hide event.
    events.clear();
    m().suggest()->show(offer(), loop.now());
    // The monitors are updated after the card appears so the router sees that the card now takes
    // keys.
    router->updateMonitors();
    ASSERT_TRUE(card->takesKeys());
    pressEscape();
    EXPECT_FALSE(m().suggest()->card.get());
    EXPECT_TRUE(events.empty());

    // Another app in front: its digits go at once; a switched-off app is a full-screen event.
    workspace->activate(viewerPid);
    EXPECT_EQ(events, std::vector<Event::Kind>{Event::Kind::appSwitched});
    EXPECT_TRUE(digitsHeld().empty());
    // With the editor switched off, bringing it to the front reports fullScreen before
    // appSwitched.
    StripPause pause;
    pause.offApps = {"com.example.editor"};
    m().setPause(pause);
    events.clear();
    workspace->activate(editorPid);
    EXPECT_EQ(events,
              (std::vector<Event::Kind>{Event::Kind::fullScreen, Event::Kind::appSwitched}));
}

TEST_F(StripPanelHideEventsTest, APressOnTheStripAndTheProgramsMenusHoldIt) {
    openAs(HideController::Mode::hotKey);
    mouse->postLocal({.type = Type::leftMouseDown, .location = {}, .window = stripWindowID});
    EXPECT_TRUE(router->busy().contains(Busy::pressHeld));
    mouse->postLocal({.type = Type::leftMouseUp, .location = {}, .window = 0});
    EXPECT_FALSE(router->busy().contains(Busy::pressHeld)) << "a release anywhere ends it";

    router->menuTrackingChanged(true);
    EXPECT_TRUE(router->busy().contains(Busy::contextMenu));
    // Hiding clears the context-menu hold; with shown false afterwards, a new menu-tracking start
    // is ignored.
    router->stripHidden();
    state.shown = false;
    EXPECT_FALSE(router->busy().contains(Busy::contextMenu));
    router->menuTrackingChanged(true);
    EXPECT_FALSE(router->menuOpen()) << "a menu over the closed strip holds nothing";
}

}  // namespace
}  // namespace vz::test
