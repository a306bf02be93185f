/*
 * Tests the simulated desktop in three ways: the apps and menu bars of the demo desktop, the
 * messages `fromJSON` gives for bad descriptions, and how `SimAccessibility` answers reads, writes
 * and presses. The fixture builds a one-app desktop with pid 42 and puts a `SimAccessibility` over
 * that same shared desktop. Changes made straight on `desktop` (trust, settable attributes,
 * terminate) are therefore seen by the next `ax` call. Elements are reached by menu path through
 * the fixture's `item()`, which turns a path into a reference from the pid and the element's
 * token.
 */
#include "platform/sim/SimDesktop.hpp"

#include <gtest/gtest.h>

#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimRunningApplications.hpp"

namespace vz {
namespace {

// Gathers the `AXTitle` of each menu-bar child in bar order. A child with no title shows as "?",
// so it fails an equality check instead of being dropped and shifting the later indices.
std::vector<std::string> barTitles(const SimApp& app) {
    std::vector<std::string> titles;
    for (const SimElement* item : app.menuBar().children()) {
        titles.push_back(item->text("AXTitle").value_or("?"));
    }
    return titles;
}

// Flattens a read into its text. A failed read, a success with no value, and a value that is not a
// string all give nullopt, so a test can compare with a string without unwrapping first.
std::optional<std::string> textOf(
    const std::expected<std::optional<AXAttributeValue>, AXError>& read) {
    // `!read` is the error case and `!*read` is a successful read that carried no value.
    if (!read || !*read) {
        return std::nullopt;
    }
    const auto* text = std::get_if<std::string>(&(*read)->value);
    return text ? std::optional<std::string>(*text) : std::nullopt;
}

// Checks every preset app: its bar starts with "Apple" and then the app's own name, and
// `SimRunningApplications` maps its pid back to the same bundle ID.
TEST(SimDesktop, DemoHasTheAppsOfTheBuiltInPresetsAndKeepsTheMenuBarShape) {
    auto desktop = SimDesktop::demo();
    SimRunningApplications running(desktop);
    // `SimRunningApplications` reports 100 as this program's own pid on the demo desktop.
    EXPECT_EQ(running.currentProcessIdentifier(), 100);
    for (const char* id : {"com.apple.Safari", "com.apple.finder", "com.apple.Preview",
                           "com.apple.TextEdit", "com.apple.calculator"}) {
        const SimApp* app = desktop->appWithBundleID(id);
        ASSERT_NE(app, nullptr) << id;
        auto titles = barTitles(*app);
        // At least three titles are required before indices 0 and 1 are read.
        ASSERT_GE(titles.size(), 3u);
        EXPECT_EQ(titles[0], "Apple");
        EXPECT_EQ(titles[1], app->name());
        EXPECT_EQ(running.application(app->pid())->bundleIdentifier, id);
    }
    // A pid that no app has gives nullopt, not an error.
    EXPECT_EQ(running.application(9999), std::nullopt);
    const SimApp* safari = desktop->appWithBundleID("com.apple.Safari");
    // `item` walks the path one title at a time through nested menus. A missing last step
    // ("Nothing") gives nullptr.
    EXPECT_NE(safari->item({"Develop", "Empty Caches"}), nullptr);
    EXPECT_NE(safari->item({"View", "Translation", "Translate to English"}), nullptr);
    EXPECT_EQ(safari->item({"View", "Translation", "Nothing"}), nullptr);
}

// Each description holds one fault, and the message names where it is. Some messages use the
// 1-based position "app 1"; others use the app's name followed by menu, item or window titles
// joined with " › ". A window without a title is shown as "window", followed by the element's
// role.
TEST(SimDesktop, DescriptionFaultsAreNamed) {
    struct Case {
        const char* json;
        const char* message;
    };
    const Case cases[] = {
        {"{", "The desktop description is not valid JSON."},
        {"[]", "The desktop description must be a JSON object."},
        {R"({"apps": [{"name": "A"}]})", "app 1 needs a \"pid\" greater than 0"},
        {R"({"apps": [{"pid": 7, "name": "A"}, {"pid": 7, "name": "B"}]})",
         "B: pid 7 is used twice"},
        {R"({"self": {"pid": 7}, "apps": [{"pid": 7, "name": "A"}]})",
         "app 1: pid 7 is this program's own"},
        {R"({"apps": [{"pid": 7, "name": "A", "menus": [{"title": "F", "items": [{"title": "X", "enabled": "yes"}]}]}]})",
         "A › F › X: \"enabled\" must be true or false"},
        {R"({"apps": [{"pid": 7, "name": "A", "windows": [{"title": "W", "elements": [{"title": "x"}]}]}]})",
         "A › W: an element needs a \"role\""},
        {R"({"apps": [{"pid": 7, "name": "A", "windows": [{"elements": [{"role": "AXButton", "value": "1"}]}]}]})",
         "A › window › AXButton: \"value\" must be a number"},
        {R"({"apps": [{"pid": 7, "name": "A", "settable": {"AXManualAccessibility": 1}}]})",
         "A: \"settable\" must map attributes to true or false"},
    };
    for (const auto& c : cases) {
        // `fromJSON` returns an expected whose error is the message text itself.
        auto desktop = SimDesktop::fromJSON(c.json);
        ASSERT_FALSE(desktop) << c.json;
        EXPECT_EQ(desktop.error(), c.message);
    }
}

class SimAccessibilityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Pad has a plain-string item ("About Pad") and four File items. Save has a key, Slow has
        // a 0.5 s delay, Stuck refuses presses, and Off is disabled.
        auto made = SimDesktop::fromJSON(R"({"apps": [{"pid": 42, "name": "Pad", "menus": [
            {"title": "Pad", "items": ["About Pad"]},
            {"title": "File", "items": [
                {"title": "Save", "key": "s"},
                {"title": "Slow", "delay": 0.5},
                {"title": "Stuck", "refuses": true},
                {"title": "Off", "enabled": false}]}]}]})");
        // A failed ASSERT inside `SetUp` stops the test before its body runs, so the body never
        // sees a null desktop.
        ASSERT_TRUE(made) << made.error();
        desktop = *made;
        ax = std::make_shared<SimAccessibility>(desktop);
    }

    // The element at `path` must exist. The reference depends only on pid 42 and the token, so two
    // calls for one path give equal references.
    AXUIElement item(const std::vector<std::string>& path) {
        const SimElement* element = desktop->app(42)->item(path);
        return AXUIElement(42, element->token());
    }

    std::shared_ptr<SimDesktop> desktop;
    std::shared_ptr<SimAccessibility> ax;
};

TEST_F(SimAccessibilityTest, ReadsKeepTheirTypesAndElementsLeadDown) {
    AXUIElement app = ax->createApplication(42);
    auto bar = ax->copyAttributeValue(app, "AXMenuBar");
    ASSERT_TRUE(bar && *bar);
    const auto* barElement = std::get_if<AXUIElement>(&(*bar)->value);
    ASSERT_NE(barElement, nullptr);
    EXPECT_EQ(ax->getPid(*barElement), 42);
    auto items = ax->copyAttributeValue(*barElement, "AXChildren");
    ASSERT_TRUE(items && *items);
    const auto& list = std::get<AXArray>((*items)->value);
    // The bar holds one more menu than the two described, so the described File menu sits at index
    // 2.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(textOf(ax->copyAttributeValue(std::get<AXUIElement>(list[2].value), "AXTitle")),
              "File");

    AXUIElement save = item({"File", "Save"});
    EXPECT_EQ(textOf(ax->copyAttributeValue(save, "AXMenuItemCmdChar")), "s");
    auto modifiers = ax->copyAttributeValue(save, "AXMenuItemCmdModifiers");
    ASSERT_TRUE(modifiers && *modifiers);
    // The modifiers read 0 even though the description gave only "key".
    EXPECT_EQ(std::get<AXNumber>((*modifiers)->value).integerValue(), 0);
    // An attribute the element lacks gives `attributeUnsupported`, not an empty value.
    EXPECT_EQ(ax->copyAttributeValue(save, "AXNothing").error(), AXError::attributeUnsupported);
}

// Only a check that asks for the prompt (`true`) raises `promptCount`. Once trust is off, reads
// and presses both return `apiDisabled`, and no press is recorded.
TEST_F(SimAccessibilityTest, WithoutTrustEveryMessageIsRefusedAndAPromptIsCounted) {
    desktop->setTrusted(false);
    EXPECT_FALSE(ax->isProcessTrusted());
    EXPECT_FALSE(ax->isProcessTrustedWithOptions(false));
    EXPECT_EQ(desktop->promptCount(), 0);
    EXPECT_FALSE(ax->isProcessTrustedWithOptions(true));
    EXPECT_EQ(desktop->promptCount(), 1);
    EXPECT_EQ(ax->copyAttributeValue(ax->createApplication(42), "AXMenuBar").error(),
              AXError::apiDisabled);
    EXPECT_EQ(axCode(ax->performAction(item({"File", "Save"}), "AXPress")), AXError::apiDisabled);
    EXPECT_TRUE(desktop->presses().empty());
}

// With a 1.0 s limit, the 0.5 s delay completes and the clock reads 0.5. With a 0.25 s limit, the
// read fails and the clock moves only by the limit: 0.5 + 0.25 = 0.75.
TEST_F(SimAccessibilityTest, DelaysMoveTheSimulatedClockAndTimeOutPastTheLimit) {
    AXUIElement slow = item({"File", "Slow"});
    ax->setMessagingTimeout(slow, 1.0f);
    ASSERT_TRUE(ax->copyAttributeValue(slow, "AXTitle"));
    EXPECT_DOUBLE_EQ(desktop->time(), 0.5);

    ax->setMessagingTimeout(slow, 0.25f);
    EXPECT_EQ(ax->copyAttributeValue(slow, "AXTitle").error(), AXError::cannotComplete);
    EXPECT_DOUBLE_EQ(desktop->time(), 0.75);

    // A press that times out still takes effect; it is recorded as unanswered.
    EXPECT_EQ(axCode(ax->performAction(slow, "AXPress")), AXError::cannotComplete);
    ASSERT_EQ(desktop->presses().size(), 1u);
    EXPECT_EQ(desktop->presses()[0].path, (std::vector<std::string>{"File", "Slow"}));
    EXPECT_FALSE(desktop->presses()[0].answered);

    // The limit belongs to the reference: a new reference to the same element has the default.
    AXUIElement again = item({"File", "Slow"});
    EXPECT_EQ(again, slow);
    // The fresh reference has the default limit, which lets the 0.5 s delay finish.
    EXPECT_TRUE(ax->copyAttributeValue(again, "AXTitle"));
}

// Stuck (refuses) and Off (disabled) both fail, and an action other than `AXPress` is unsupported.
// None of these is recorded, so the one press is Save's. It was answered, at time 0, because Save
// has no delay.
TEST_F(SimAccessibilityTest, PressesAreRecordedOrRefused) {
    EXPECT_EQ(axCode(ax->performAction(item({"File", "Save"}), "AXPress")), AXError::success);
    EXPECT_EQ(axCode(ax->performAction(item({"File", "Stuck"}), "AXPress")), AXError::failure);
    EXPECT_EQ(axCode(ax->performAction(item({"File", "Off"}), "AXPress")), AXError::failure);
    EXPECT_EQ(axCode(ax->performAction(item({"File", "Save"}), "AXShowMenu")),
              AXError::actionUnsupported);
    ASSERT_EQ(desktop->presses().size(), 1u);
    EXPECT_EQ(desktop->presses()[0], (SimPress{.pid = 42,
                                               .path = {"File", "Save"},
                                               .token = item({"File", "Save"}).token(),
                                               .answered = true,
                                               .time = 0}));
}

// Each condition is checked in turn. An unknown attribute gives `attributeUnsupported`, a known
// but unsettable one gives `failure`, and a settable one given a value of another type gives
// `illegalArgument`. After the bool write succeeds, pressing Off no longer fails, so the write
// changed its enabled state.
TEST_F(SimAccessibilityTest, WritesNeedASettableAttributeOfTheSameType) {
    SimElement* off = desktop->app(42)->item({"File", "Off"});
    AXUIElement element = item({"File", "Off"});
    EXPECT_EQ(axCode(ax->setAttributeValue(element, "AXSelected", AXAttributeValue{true})),
              AXError::attributeUnsupported);
    EXPECT_EQ(axCode(ax->setAttributeValue(element, "AXEnabled", AXAttributeValue{true})),
              AXError::failure);
    off->setSettable("AXEnabled", true);
    EXPECT_EQ(
        axCode(ax->setAttributeValue(element, "AXEnabled", AXAttributeValue{std::string("x")})),
        AXError::illegalArgument);
    EXPECT_EQ(axCode(ax->setAttributeValue(element, "AXEnabled", AXAttributeValue{true})),
              AXError::success);
    EXPECT_EQ(axCode(ax->performAction(element, "AXPress")), AXError::success);
}

// After `terminate`, old references and new application references are both invalid. `getPid` is
// still answered from the reference itself, and an empty reference is an illegal argument.
TEST_F(SimAccessibilityTest, ElementsOfAnEndedAppAreInvalid) {
    AXUIElement save = item({"File", "Save"});
    desktop->terminate(42);
    EXPECT_EQ(ax->copyAttributeValue(save, "AXTitle").error(), AXError::invalidUIElement);
    EXPECT_EQ(ax->copyAttributeValue(ax->createApplication(42), "AXMenuBar").error(),
              AXError::invalidUIElement);
    EXPECT_EQ(ax->getPid(save), 42);  // answered locally
    EXPECT_EQ(ax->getPid(AXUIElement()).error(), AXError::illegalArgument);
}

}  // namespace
}  // namespace vz
