/*
 * Tests HotKeyCenter, which registers the program's global shortcuts through one HotKeyRegistrar
 * handler: the toggle and search slots, Escape, the digit keys, the strip's edit keys and button
 * shortcuts. SimHotKeyRegistrar plays the system. It takes and gives back keys to force refusals,
 * counts register and unregister calls and delivers presses to the handler. The handler posts each
 * action to a ManualLoop, so nothing runs until runPending. Each action appends a token to log,
 * and the tests compare that string to see which actions ran, in what order and with what digit
 * label.
 */
#include "core/hotkeys/HotKeyCenter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "core/base/ManualLoop.hpp"
#include "core/commands/KeystrokeLoopGuard.hpp"
#include "core/hotkeys/HotKeyRecovery.hpp"
#include "platform/sim/SimHotKeyRegistrar.hpp"

namespace vz {
namespace {

const HotKey toggleKey = HotKey::defaultHotKey();                   // ⌃⌥Space
const HotKey searchKey{40, HotKey::control | HotKey::option, "K"};  // ⌃⌥K
const HotKey buttonA{0, HotKey::command | HotKey::option, "A"};     // ⌥⌘A
const HotKey buttonB{11, HotKey::command | HotKey::option, "B"};    // ⌥⌘B
const ButtonTarget exportButton = ButtonTarget::menu("com.example", {"File", "Export"});
const ButtonTarget printButton = ButtonTarget::menu(std::nullopt, {"File", "Print"});

class HotKeyCenterTest : public ::testing::Test {
  protected:
    HotKeyCenterTest() {
        // Each action writes its own token; a digit adds the label shown with it, when there is
        // one.
        center.toggleAction = [this] { log += "toggle;"; };
        center.searchAction = [this] { log += "search;"; };
        center.numberAction = [this](int index, const std::optional<std::string>& shown) {
            log += "digit" + std::to_string(index) + (shown ? "=" + *shown : "") + ";";
        };
        center.buttonAction = [this](const ButtonTarget& target) {
            log += target == exportButton ? "export;" : "button;";
        };
    }

    // Presses a combination and lets the main loop run what the press posted.
    bool press(std::uint32_t keyCode, std::uint32_t modifiers = 0) {
        const bool held = registrar.press(keyCode, modifiers);
        loop.runPending();
        return held;
    }
    bool press(const HotKey& key) { return press(key.keyCode, key.modifiers); }

    std::function<void(StripEditKey)> editLogger() {
        // Logs each edit key by the number its index returns.
        return [this](StripEditKey key) { log += "edit" + std::to_string(key.index()) + ";"; };
    }

    // Registers one key of every kind.
    void holdEverything() {
        ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, toggleKey));
        ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::search, searchKey));
        center.setEscapeEnabled(true, [this] { log += "escape;"; });
        // The strip is showing with two enabled buttons and the third argument false, so digits 0
        // and 1 are held.
        center.syncNumberKeys(true, {true, true}, false);
        center.syncEditKeys({StripEditKey::left, StripEditKey::undo}, editLogger());
        center.buttonWanted = {{exportButton, buttonA}};
        center.syncButtonKeys();
    }

    ManualLoop loop;
    SimHotKeyRegistrar registrar;
    // Built after loop and registrar, which it refers to, because members are constructed in
    // declaration order.
    HotKeyCenter center{registrar, loop, loop};
    std::string log;
};

TEST_F(HotKeyCenterTest, EachIdReachesItsAction) {
    EXPECT_FALSE(center.handlerInstalled()) << "the handler is installed on first use";
    holdEverything();
    // Every kind of key shares one handler.
    EXPECT_EQ(registrar.handlerCount(), 1u);
    // The ids as checked: 1 for toggle, 3 for Escape, 101 for the second digit, 206 for the undo
    // edit key and 1001 for the first button.
    EXPECT_EQ(registrar.registration(HotKeyCenter::signature, 1)->keyCode, 49u);
    EXPECT_EQ(registrar.registration(HotKeyCenter::signature, 3)->keyCode, 53u);
    EXPECT_EQ(registrar.registration(HotKeyCenter::signature, 101)->keyCode, 19u);
    EXPECT_EQ(registrar.registration(HotKeyCenter::signature, 206)->modifiers, HotKey::command);
    EXPECT_EQ(registrar.registration(HotKeyCenter::signature, 1001)->keyCode, 0u);

    EXPECT_TRUE(registrar.press(toggleKey.keyCode, toggleKey.modifiers));
    EXPECT_EQ(log, "") << "presses run on the main loop, not in the handler";
    loop.runPending();
    EXPECT_EQ(log, "toggle;");

    // Presses search, Escape, the two digits, the left and undo edit keys and the button, in that
    // order, matching the log below.
    for (auto [code, mods] : std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {40, 0x1800}, {53, 0}, {18, 0}, {19, 0}, {123, 0}, {6, 0x100}, {0, 0x900}}) {
        EXPECT_TRUE(press(code, mods)) << code;
    }
    EXPECT_EQ(log, "toggle;search;escape;digit0;digit1;edit0;edit6;export;");

    // Events that are not this program's are passed on.
    EXPECT_EQ(registrar.deliver(HotKeyID{0x41424344, 1}), HotKeyRegistrar::eventNotHandledError);
    // A press with no id is passed on too, while this program's signature with id 1 is taken.
    EXPECT_EQ(registrar.deliver(std::nullopt), HotKeyRegistrar::eventNotHandledError);
    EXPECT_EQ(registrar.deliver(HotKeyID{HotKeyCenter::signature, 1}), HotKeyRegistrar::noError);
}

// A digit presses what the strip showed with it when the key went down: the row may change before
// the press runs on the main loop.
TEST_F(HotKeyCenterTest, ADigitCarriesTheButtonShownWhenItsKeyWentDown) {
    center.syncNumberKeys(true, {true, true, true}, false);
    center.setShownDigits({{0, "open"}, {1, "copy"}});
    // Both presses are captured with the labels shown at key-down: digit 1 shows copy and digit 2
    // shows nothing.
    EXPECT_TRUE(registrar.press(NumberKeys::keyCodes[1], 0));
    EXPECT_TRUE(registrar.press(NumberKeys::keyCodes[2], 0));
    // The row is replaced before the loop runs the presses.
    center.setShownDigits({{0, "zoom"}, {1, "paste"}, {2, "find"}});
    EXPECT_EQ(center.shownDigit(1), "paste");
    loop.runPending();
    EXPECT_EQ(log, "digit1=copy;digit2;") << "the third showed nothing when pressed";
}

TEST_F(HotKeyCenterTest, EscapeNotHeldFallsThroughToTheButtonsAndFindsNothing) {
    center.setEscapeEnabled(true, [this] { log += "escape;"; });
    center.setEscapeEnabled(false, nullptr);
    EXPECT_FALSE(center.escapeRef());
    // Escape's id, a digit that is not held and an id of no kind all reach the handler, yet none
    // of them runs anything once the loop drains.
    registrar.deliver(HotKeyID{HotKeyCenter::signature, HotKeyCenter::escapeID});
    registrar.deliver(HotKeyID{HotKeyCenter::signature, 102});  // a digit that is not held
    registrar.deliver(HotKeyID{HotKeyCenter::signature, 4242});
    loop.runPending();
    EXPECT_EQ(log, "");
}

TEST_F(HotKeyCenterTest, PressesDuringTheQuietPeriodAreDropped) {
    ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, toggleKey));
    // The quiet period is measured on the monotonic clock: a press 0.2 s in is dropped, and one
    // 0.3 s in runs even though the wall clock moved back 3600.
    center.quietUntil = loop.monotonic() + KeystrokeLoopGuard::echoWindow;
    loop.advance(0.2);
    press(toggleKey);
    EXPECT_EQ(log, "");
    // Setting the wall clock back does not stretch the quiet period.
    loop.setWallClock(loop.now() - 3600);
    loop.advance(0.1);
    press(toggleKey);
    EXPECT_EQ(log, "toggle;");
}

TEST_F(HotKeyCenterTest, PressFromAnotherThreadRunsOnTheMainLoop) {
    ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, toggleKey));
    std::thread::id ranOn;
    // Records the thread the action runs on; waitForPosted blocks until the other thread's press
    // is posted, and the action must then run on this thread.
    center.toggleAction = [&] { ranOn = std::this_thread::get_id(); };
    std::thread system([&] { registrar.press(toggleKey.keyCode, toggleKey.modifiers); });
    ASSERT_TRUE(loop.waitForPosted());
    system.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(HotKeyCenterTest, DigitsOnlyWhileTheStripShowsAndSearchIsClosed) {
    // With the strip hidden no digit is registered and no handler is installed yet.
    EXPECT_EQ(center.syncNumberKeys(false, {true, true, true}, false), std::set<int>());
    EXPECT_TRUE(registrar.registrations().empty());
    EXPECT_FALSE(center.handlerInstalled());

    // The returned set lists the digit indexes held; the disabled button's index 1 is absent.
    EXPECT_EQ(center.syncNumberKeys(true, {true, false, true, true, true, true, true}, false),
              (std::set<int>{0, 2, 3, 4, 5}));
    EXPECT_TRUE(registrar.isRegistered(18, 0));
    EXPECT_FALSE(registrar.isRegistered(19, 0)) << "a disabled button leaves its digit alone";
    EXPECT_TRUE(registrar.isRegistered(22, 0)) << "digit 6 is key code 22";
    // Key code 23 runs digit index 4.
    press(23);
    EXPECT_EQ(log, "digit4;");

    // With the third argument true every digit is released.
    EXPECT_EQ(center.syncNumberKeys(true, {true, true}, true), std::set<int>());
    EXPECT_TRUE(registrar.registrations().empty());
    EXPECT_TRUE(center.numberRefs().empty());

    center.syncNumberKeys(true, {true}, false);
    // Pausing releases the digits and makes later syncs return nothing; suspend does the same once
    // the pause ends.
    center.setStripKeysPaused(true);
    EXPECT_FALSE(registrar.isRegistered(18, 0));
    EXPECT_EQ(center.syncNumberKeys(true, {true}, false), std::set<int>());
    center.setStripKeysPaused(false);
    center.suspend();
    EXPECT_EQ(center.syncNumberKeys(true, {true}, false), std::set<int>());
    EXPECT_TRUE(registrar.registrations().empty());
}

TEST_F(HotKeyCenterTest, ARefusedDigitIsRetriedOnceThenGivenUpUntilTheStripCloses) {
    // Key 19, digit 1, is taken: the first sync still reports it and asks for a retry, and the
    // second try fails and gives it up.
    registrar.take(19, 0);
    EXPECT_EQ(center.syncNumberKeys(true, {true, true}, false), (std::set<int>{0, 1}))
        << "a digit that failed once keeps its badge";
    EXPECT_TRUE(center.numberKeysNeedRetry());
    EXPECT_EQ(center.syncNumberKeys(true, {true, true}, false), (std::set<int>{0}));
    EXPECT_FALSE(center.numberKeysNeedRetry());

    // Even once the key is free again, a given-up digit is not requested.
    registrar.giveBack(19, 0);
    const int calls = registrar.registerCalls();
    EXPECT_EQ(center.syncNumberKeys(true, {true, true}, false), (std::set<int>{0}));
    EXPECT_EQ(registrar.registerCalls(), calls) << "a given-up digit is not tried again";

    // Hiding the strip ends the give-up, so the next showing registers both digits.
    center.syncNumberKeys(false, {true, true}, false);
    EXPECT_EQ(center.syncNumberKeys(true, {true, true}, false), (std::set<int>{0, 1}));
    EXPECT_TRUE(registrar.isRegistered(19, 0));
}

TEST_F(HotKeyCenterTest, ARefusedSlotKeyKeepsTheWorkingOne) {
    ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, toggleKey));
    // The toggle key's code with other modifiers, held by someone else.
    const HotKey taken{49, HotKey::command | HotKey::shift, "Space"};
    registrar.take(taken.keyCode, taken.modifiers);

    // The refused key leaves the slot on its old key, still registered, and sets lastError.
    EXPECT_FALSE(center.registerSlot(HotKeyCenter::Slot::toggle, taken));
    EXPECT_EQ(center.toggleKey(), toggleKey);
    EXPECT_TRUE(registrar.isRegistered(toggleKey.keyCode, toggleKey.modifiers));
    EXPECT_EQ(center.lastError(),
              "⇧⌘Space could not be registered; another app probably uses it. The previous "
              "shortcut is still active.");
    press(toggleKey);
    EXPECT_EQ(log, "toggle;");

    // The search slot had no key, so a refusal leaves it with none.
    EXPECT_FALSE(center.registerSlot(HotKeyCenter::Slot::search, taken));
    EXPECT_FALSE(center.searchKey());
    EXPECT_FALSE(center.searchRef());

    // The same keys again (another label, a stray bit) register nothing and take the new label.
    const int calls = registrar.registerCalls();
    const HotKey relabelled{49, toggleKey.modifiers | 0x400, "␣"};
    EXPECT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, relabelled));
    EXPECT_EQ(registrar.registerCalls(), calls);
    EXPECT_EQ(center.toggleKey(), relabelled);
    EXPECT_EQ(center.lastError(), std::nullopt);

    // A new key is registered before the old one goes.
    EXPECT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, searchKey));
    // The search slot is empty, so searchKey is free for the toggle slot: id 1 now carries key
    // code 40 and the old key is gone.
    EXPECT_FALSE(registrar.isRegistered(49, toggleKey.modifiers));
    EXPECT_EQ(registrar.registration(HotKeyCenter::signature, 1)->keyCode, 40u);
}

TEST_F(HotKeyCenterTest, SuspendTakesEverythingAndResumeGivesSlotsAndButtonsBack) {
    holdEverything();
    // Suspend releases everything and loses no slot.
    center.suspend();
    EXPECT_TRUE(registrar.registrations().empty());
    EXPECT_TRUE(center.lostSlots().empty());

    const int calls = registrar.registerCalls();
    // Changes made while suspended are kept, but nothing is registered until resume.
    EXPECT_TRUE(center.registerSlot(HotKeyCenter::Slot::search, buttonB));
    center.setEscapeEnabled(true, [] {});
    center.syncEditKeys({StripEditKey::left}, editLogger());
    center.syncButtonKeys();
    EXPECT_EQ(registrar.registerCalls(), calls) << "nothing is registered while suspended";

    // Resume brings back the toggle slot, the search slot on its new key buttonB and the button
    // key buttonA; a second resume with nothing lost also returns true.
    EXPECT_TRUE(center.resume());
    EXPECT_TRUE(registrar.isRegistered(toggleKey.keyCode, toggleKey.modifiers));
    EXPECT_TRUE(registrar.isRegistered(buttonB.keyCode, buttonB.modifiers));
    EXPECT_TRUE(registrar.isRegistered(buttonA.keyCode, buttonA.modifiers));
    EXPECT_EQ(registrar.registrations().size(), 3u)
        << "Escape, digits and edit keys wait for their owners";
    EXPECT_TRUE(center.resume());
}

TEST_F(HotKeyCenterTest, AFailedResumeLeavesLostSlotsForTheRetry) {
    ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, toggleKey));
    ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::search, searchKey));
    center.suspend();
    // Both slot keys are taken by others while suspended, so resume fails and lists both slots,
    // toggle first.
    registrar.take(toggleKey.keyCode, toggleKey.modifiers);
    registrar.take(searchKey.keyCode, searchKey.modifiers);

    EXPECT_FALSE(center.resume());
    EXPECT_EQ(center.lostSlots(), (std::vector<HotKeyCenter::Slot>{HotKeyCenter::Slot::toggle,
                                                                   HotKeyCenter::Slot::search}));
    EXPECT_EQ(center.toggleKey(), toggleKey) << "a lost slot keeps its key";
    EXPECT_EQ(center.lastError(),
              "⌃⌥Space could not be registered; another app probably uses it. The previous "
              "shortcut is still active. ⌃⌥K could not be registered; another app probably uses "
              "it. The previous shortcut is still active.");
    EXPECT_EQ(center.reservedKeys(), (std::vector<HotKey>{toggleKey, searchKey}))
        << "lost keys are still claimed";

    // Only the toggle key comes back: the closure runs twice, as attempts shows, and search stays
    // lost.
    registrar.giveBack(toggleKey.keyCode, toggleKey.modifiers);
    int attempts = 0;
    const bool recovered = HotKeyRecovery::retryOnce([&] {
        ++attempts;
        for (auto slot : center.lostSlots()) {
            center.registerSlot(slot, *center.key(slot));
        }
        return center.lostSlots().empty();
    });
    EXPECT_FALSE(recovered);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(center.lostSlots(), std::vector<HotKeyCenter::Slot>{HotKeyCenter::Slot::search});
    EXPECT_EQ(
        HotKeyRecovery::lostMessage(*center.searchKey()),
        "⌃⌥K stopped working: the desktop did not give it back. Record it again here, or choose "
        "another one.");
}

TEST_F(HotKeyCenterTest, PausingHoldsBackOnlyTheStripKeys) {
    holdEverything();
    const int unregisters = registrar.unregisterCalls();
    // Pausing releases Escape, the two digits and the two edit keys, five unregisters in all,
    // while both slots and the button stay.
    center.setStripKeysPaused(true);
    EXPECT_FALSE(center.escapeRef());
    EXPECT_TRUE(center.numberRefs().empty());
    EXPECT_TRUE(center.editRefs().empty());
    EXPECT_EQ(registrar.registrations().size(), 3u) << "two slots and one button stay";
    EXPECT_EQ(registrar.unregisterCalls(), unregisters + 5);

    // A second pause changes nothing, and unpausing registers nothing by itself: each owner has to
    // sync again.
    center.setStripKeysPaused(true);
    EXPECT_EQ(registrar.unregisterCalls(), unregisters + 5);
    const int registers = registrar.registerCalls();
    center.setStripKeysPaused(false);
    EXPECT_EQ(registrar.registerCalls(), registers) << "the owners re-sync";

    // Enabling Escape after the pause registers it again.
    center.setEscapeEnabled(true, [this] { log += "escape;"; });
    press(53);
    EXPECT_EQ(log, "escape;");
}

TEST_F(HotKeyCenterTest, EditKeysFollowTheWantedSet) {
    // The wanted set here holds ten edit keys; option with key 124 runs edit 3 and key 76 runs
    // edit 8.
    center.syncEditKeys(StripEditKey::wanted(true, true, false, false, false), editLogger());
    EXPECT_EQ(center.editRefs().size(), 10u);
    press(124, HotKey::option);
    press(76);
    EXPECT_EQ(log, "edit3;edit8;");

    // Only Escape is wanted now, so one registration remains.
    center.syncEditKeys({StripEditKey::escape}, editLogger());
    EXPECT_EQ(registrar.registrations().size(), 1u);
    // Key 51 is taken, so the Delete edit key is skipped at this sync and registered at the next
    // one once it is given back.
    registrar.take(51, 0);
    center.syncEditKeys({StripEditKey::deleteKey, StripEditKey::escape}, editLogger());
    EXPECT_EQ(center.editRefs().size(), 1u) << "a refused edit key is skipped";
    registrar.giveBack(51, 0);
    center.syncEditKeys({StripEditKey::deleteKey, StripEditKey::escape}, editLogger());
    EXPECT_EQ(center.editRefs().size(), 2u) << "and tried again at the next sync";

    // An empty set releases everything, and a late delivery of id 209 runs nothing.
    center.syncEditKeys({}, editLogger());
    EXPECT_TRUE(registrar.registrations().empty());
    registrar.deliver(HotKeyID{HotKeyCenter::signature, 209});
    loop.runPending();
    EXPECT_EQ(log, "edit3;edit8;");
}

TEST_F(HotKeyCenterTest, ARefusedButtonKeyLeavesTheOldOneLive) {
    // Both buttons go live; then export's key is moved to a key someone else holds.
    center.buttonWanted = {{exportButton, buttonA}, {printButton, buttonB}};
    center.syncButtonKeys();
    ASSERT_EQ(center.buttonBook().live.size(), 2u);

    const HotKey taken{1, HotKey::command | HotKey::control, "S"};
    registrar.take(taken.keyCode, taken.modifiers);
    center.buttonWanted = {{exportButton, taken}, {printButton, buttonB}};
    // The refused key is recorded as failed, and export keeps buttonA, which still fires.
    center.syncButtonKeys();
    EXPECT_EQ(center.buttonBook().failed, (std::map<ButtonTarget, HotKey>{{exportButton, taken}}));
    EXPECT_TRUE(registrar.isRegistered(buttonA.keyCode, buttonA.modifiers));
    press(buttonA);
    EXPECT_EQ(log, "export;");

    // Dropping export releases its live key and clears its failure.
    center.buttonWanted = {{printButton, buttonB}};
    center.syncButtonKeys();
    EXPECT_FALSE(registrar.isRegistered(buttonA.keyCode, buttonA.modifiers));
    EXPECT_TRUE(center.buttonBook().failed.empty());
}

TEST_F(HotKeyCenterTest, ReservedKeysListEverythingHeldInOrder) {
    holdEverything();
    // Order: slots, buttons, Escape, edit keys, then digits.
    EXPECT_EQ(center.reservedKeys(), (std::vector<HotKey>{
                                         toggleKey,
                                         searchKey,
                                         buttonA,
                                         HotKey{53, 0, "Esc"},
                                         HotKey{123, 0, "←"},
                                         HotKey{6, HotKey::command, "⌘Z"},
                                         HotKey{18, 0, "1"},
                                         HotKey{19, 0, "2"},
                                     }));
}

TEST_F(HotKeyCenterTest, CanRegisterProbesOnlyWhenNeeded) {
    center.buttonWanted = {{exportButton, buttonA}};
    center.syncButtonKeys();
    ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, toggleKey));
    const int calls = registrar.registerCalls();

    // A key matching the target's own live key apart from an extra modifier bit passes without a
    // registration call.
    EXPECT_TRUE(center.canRegister(HotKey{0, buttonA.modifiers | 0x400, "a"}, exportButton));
    EXPECT_EQ(registrar.registerCalls(), calls) << "the target's own live key needs no probe";

    // The toggle key and another button's key are refused; a free key is probed by registering it
    // and releasing it at once.
    EXPECT_FALSE(center.canRegister(toggleKey, exportButton));
    EXPECT_FALSE(center.canRegister(buttonA, printButton));
    EXPECT_TRUE(center.canRegister(buttonB, exportButton));
    EXPECT_FALSE(registrar.isRegistered(buttonB.keyCode, buttonB.modifiers))
        << "the probe is released at once";
    // Only toggle and buttonA remain registered.
    EXPECT_EQ(registrar.registrations().size(), 2u);
}

TEST_F(HotKeyCenterTest, UnregisterAllLeavesTheEditKeys) {
    holdEverything();
    // unregisterAll leaves the two edit keys, ids 200 and 206, and forgets the slots, the wanted
    // buttons and any lost slots.
    center.unregisterAll();
    const auto left = registrar.registrations();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].id.id, 200u);
    EXPECT_EQ(left[1].id.id, 206u);
    EXPECT_FALSE(center.toggleKey());
    EXPECT_FALSE(center.searchKey());
    EXPECT_TRUE(center.buttonWanted.empty());
    EXPECT_TRUE(center.buttonBook().live.empty());
    EXPECT_TRUE(center.lostSlots().empty());
}

TEST(HotKeyCenter, ReleasesItsKeysWhenDestroyedAndIgnoresLatePresses) {
    ManualLoop loop;
    SimHotKeyRegistrar registrar;
    int toggles = 0;
    {
        HotKeyCenter center(registrar, loop, loop);
        center.toggleAction = [&] { ++toggles; };
        ASSERT_TRUE(center.registerSlot(HotKeyCenter::Slot::toggle, HotKey::defaultHotKey()));
        center.syncEditKeys({StripEditKey::left}, [](StripEditKey) {});
        registrar.press(49, 0x1800);  // posted, but the centre is gone before it runs
    }
    EXPECT_TRUE(registrar.registrations().empty());
    // The posted press runs after the centre is gone and does nothing; a later delivery finds no
    // handler for the signature.
    loop.runPending();
    EXPECT_EQ(registrar.deliver(HotKeyID{HotKeyCenter::signature, 1}),
              HotKeyRegistrar::eventNotHandledError);
    loop.runPending();
    EXPECT_EQ(toggles, 0);
}

TEST(HotKeyCenter, ARefusedHandlerIsInstalledLater) {
    ManualLoop loop;
    SimHotKeyRegistrar registrar;
    HotKeyCenter center(registrar, loop, loop);
    // While the registrar refuses handlers, the key is registered without one; the next
    // registration installs the handler, and only once.
    registrar.setRefusesHandlers(true);
    center.registerSlot(HotKeyCenter::Slot::toggle, HotKey::defaultHotKey());
    EXPECT_FALSE(center.handlerInstalled());
    registrar.setRefusesHandlers(false);
    center.registerSlot(HotKeyCenter::Slot::search, HotKey{40, 0x1800, "K"});
    EXPECT_TRUE(center.handlerInstalled());
    EXPECT_EQ(registrar.handlerCount(), 1u);
}

}  // namespace
}  // namespace vz
