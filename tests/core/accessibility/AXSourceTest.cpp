/*
 * Tests the accessibility source layer at four levels. First, the mapping from AXError codes to
 * press and set outcomes. Second, the defaults an AXSource subclass inherits when it answers only
 * the required reads. Third, AXNode's builders and the AXNodeSource that serves a node tree to the
 * same interface, including writes and per-message delays. Fourth, LiveAXSource reading through
 * SimAccessibility over a SimDesktop, where type conversions, NFC text, a press time limit and the
 * lack of trust are checked.
 */
#include "core/accessibility/AXSource.hpp"

#include <gtest/gtest.h>

#include "core/accessibility/AXNode.hpp"
#include "core/accessibility/AXNodeSource.hpp"
#include "core/accessibility/LiveAXSource.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {
namespace {

// cannotComplete differs by action: a press becomes unconfirmed, while a set becomes failed. An
// unknown code such as -1 cast to AXError is refused.
TEST(AXOutcomes, ErrorCodesMapToOutcomes) {
    EXPECT_EQ(axPressOutcome(AXError::success), AXPressOutcome::accepted);
    EXPECT_EQ(axPressOutcome(AXError::cannotComplete), AXPressOutcome::unconfirmed);
    EXPECT_EQ(axPressOutcome(AXError::failure), AXPressOutcome::refused);
    EXPECT_EQ(axPressOutcome(static_cast<AXError>(-1)), AXPressOutcome::refused);
    EXPECT_EQ(axSetOutcome(AXError::success), AXSetOutcome::success);
    EXPECT_EQ(axSetOutcome(AXError::attributeUnsupported), AXSetOutcome::unsupported);
    EXPECT_EQ(axSetOutcome(AXError::cannotComplete), AXSetOutcome::failed);
}

// A source that answers only the requirements without defaults, and presses by a switch.
class PressOnlySource final : public AXSource<int> {
  public:
    // press returns this flag, so a test can flip the inherited pressOutcome between accepted and
    // refused.
    bool accept = true;
    bool isTrusted() const override { return true; }
    int application(std::int32_t pid) const override { return pid; }
    // Every element reports owner 1, while every typed read below is absent, leaving the inherited
    // defaults nothing to read.
    std::optional<std::int32_t> owner(const int&) const override { return 1; }
    std::optional<std::string> string(const int&, std::string_view) const override {
        return std::nullopt;
    }
    std::optional<bool> boolean(const int&, std::string_view) const override {
        return std::nullopt;
    }
    std::optional<std::int64_t> integer(const int&, std::string_view) const override {
        return std::nullopt;
    }
    std::optional<int> element(const int&, std::string_view) const override { return std::nullopt; }
    std::optional<std::vector<int>> elements(const int&, std::string_view) const override {
        return std::nullopt;
    }
    std::optional<std::int64_t> rangeLength(const int&, std::string_view) const override {
        return std::nullopt;
    }
    bool press(const int&) const override { return accept; }
};

// With every read absent: url is absent, setBool is failed rather than unsupported, children is
// empty, firstChild is absent, isEnabled is true, and both titles are empty strings.
TEST(AXSource, DefaultsOfASourceThatOnlyPresses) {
    PressOnlySource source;
    EXPECT_EQ(source.pressOutcome(1), AXPressOutcome::accepted);
    source.accept = false;
    EXPECT_EQ(source.pressOutcome(1), AXPressOutcome::refused);
    EXPECT_EQ(source.url(1, "AXURL"), std::nullopt);
    EXPECT_EQ(source.setBool(1, "AXEnabled", true), AXSetOutcome::failed);
    // A failed children read is an empty list; a missing AXEnabled counts as enabled.
    EXPECT_TRUE(source.children(1).empty());
    EXPECT_EQ(source.firstChild(1), std::nullopt);
    EXPECT_TRUE(source.isEnabled(1));
    EXPECT_EQ(source.title(1), "");
    EXPECT_EQ(source.menuTitle(1), "");
}

TEST(AXNode, IdsAndBuilders) {
    // The id is the title when given, else the role, else "node". The title overrides an AXTitle
    // given in strings, and the role is stored as AXRole.
    EXPECT_EQ(AXNode({.role = "AXMenu"}).id, "AXMenu");
    EXPECT_EQ(AXNode(AXNode::Init{}).id, "node");
    EXPECT_EQ(AXNode({.role = "AXMenu", .title = "Go"}).id, "Go");
    AXNode overridden({.role = "AXMenuItem", .title = "T", .strings = {{"AXTitle", "old"}}});
    EXPECT_EQ(overridden.strings.at("AXTitle"), "T");
    EXPECT_EQ(overridden.strings.at("AXRole"), "AXMenuItem");

    // menu puts its items under one child with id "<title>.menu" and role AXMenu, and marks itself
    // enabled.
    AXNode menu = AXNode::menu("File", {AXNode::item("Open"), AXNode::item("Save")});
    ASSERT_EQ(menu.children.size(), 1u);
    EXPECT_EQ(menu.children[0].id, "File.menu");
    EXPECT_EQ(menu.children[0].strings.at("AXRole"), "AXMenu");
    EXPECT_EQ(menu.children[0].children.size(), 2u);
    EXPECT_EQ(menu.bools.at("AXEnabled"), true);

    // Going by the checks, the arguments set enabled, the command char, the modifiers and the mark
    // char. A plain item has no AXEnabled entry and modifiers 0, and equal builds compare equal.
    AXNode item = AXNode::item("Bold", false, "b", 1, "✓");
    EXPECT_EQ(item.bools.at("AXEnabled"), false);
    EXPECT_EQ(item.strings.at("AXMenuItemCmdChar"), "b");
    EXPECT_EQ(item.ints.at("AXMenuItemCmdModifiers"), 1);
    EXPECT_EQ(item.strings.at("AXMenuItemMarkChar"), "✓");
    AXNode plain = AXNode::item("Plain");
    EXPECT_FALSE(plain.bools.contains("AXEnabled"));
    EXPECT_EQ(plain.ints.at("AXMenuItemCmdModifiers"), 0);
    EXPECT_EQ(plain, AXNode::item("Plain"));
    EXPECT_NE(plain, item);
}

TEST(AXNodeSource, ReadsTheTreeAndItsDerivedValues) {
    // padded checks trimming of a title, described checks menuTitle falling back to a trimmed
    // description while title stays empty, and broken fails every read.
    AXNode padded({.role = "AXMenuItem",
                   .strings = {{"AXTitle", "  Open\n"}, {"AXDescription", "d"}},
                   .rangeLengths = {{"AXSelectedTextRange", 0}}});
    AXNode described(
        {.role = "AXMenuItem", .strings = {{"AXTitle", ""}, {"AXDescription", "  Search  "}}});
    AXNode broken({.id = "broken", .title = "X", .failsReads = true});
    // The tree is: the application for pid 9, then its AXMenuBar with id "menubar", then the File
    // top item, then its single menu child holding the three items.
    AXNodeSource source(9, AXNode::app({AXNode::menu("File", {padded, described, broken})}));

    auto app = source.application(9);
    EXPECT_TRUE(source.children(app).empty()) << "the application has no children";
    auto bar = source.element(app, "AXMenuBar");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->node->id, "menubar");
    EXPECT_EQ(source.owner(*bar), 9);
    auto top = source.children(*bar).at(0);
    ASSERT_EQ(source.children(top).size(), 1u);
    auto items = source.children(*source.firstChild(top));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(source.title(items[0]), "Open");
    EXPECT_EQ(source.menuTitle(items[1]), "Search");
    EXPECT_EQ(source.title(items[1]), "");
    EXPECT_EQ(source.rangeLength(items[0], "AXSelectedTextRange"), 0);
    EXPECT_TRUE(source.isEnabled(items[0]));
    // A node that fails reads has no strings and no owner, and its press is refused.
    EXPECT_EQ(source.string(items[2], "AXTitle"), std::nullopt);
    EXPECT_EQ(source.owner(items[2]), std::nullopt);
    EXPECT_EQ(source.pressOutcome(items[2]), AXPressOutcome::refused);
    // A present but empty list (AXWindows) differs from an absent one (AXSheets).
    EXPECT_EQ(source.elements(app, "AXWindows"), std::vector<AXNodeElement>{});
    EXPECT_EQ(source.elements(app, "AXSheets"), std::nullopt);

    // An app that is not there is an element whose every read is absent.
    EXPECT_EQ(source.element(source.application(10), "AXMenuBar"), std::nullopt);
}

TEST(AXNodeSource, WritesSettableBooleansAndReportsDelays) {
    // AXEnhancedUserInterface is present but not settable, and AXManualAccessibility is settable
    // but unset. Each message to the application costs 0.25 s through the delay hook.
    AXNode app =
        AXNode::app({}, {AXNode::window("W", {AXNode::webArea("https://example.com/", {})})});
    app.bools.insert_or_assign("AXEnhancedUserInterface", false);
    app.settable.insert("AXManualAccessibility");
    app.delay = 0.25;
    AXNodeSource source(9, app);
    double spent = 0;
    source.setDelayHook([&](double seconds) { spent += seconds; });

    auto element = source.application(9);
    // A settable attribute reads absent until written. Writing a present but unsettable one fails,
    // and writing one that is neither present nor settable is unsupported. Only the successful
    // write appears in writes(), under element id "app".
    EXPECT_EQ(source.boolean(element, "AXManualAccessibility"), std::nullopt);
    EXPECT_EQ(source.setBool(element, "AXManualAccessibility", true), AXSetOutcome::success);
    EXPECT_EQ(source.boolean(element, "AXManualAccessibility"), true);
    EXPECT_EQ(source.setBool(element, "AXEnhancedUserInterface", true), AXSetOutcome::failed)
        << "present but not settable";
    EXPECT_EQ(source.setBool(element, "AXFrontmost", true), AXSetOutcome::unsupported);
    const std::vector<AXNodeSource::BoolWrite> written = {{"app", "AXManualAccessibility", true}};
    EXPECT_EQ(source.writes(), written);
    // 1.25 = 5 × 0.25, one for each call on the application above: boolean, setBool, boolean,
    // setBool, setBool.
    EXPECT_DOUBLE_EQ(spent, 1.25) << "five messages to the slow application";

    auto window = source.elements(element, "AXWindows")->at(0);
    auto area = source.children(window).at(0);
    EXPECT_EQ(source.string(area, "AXRole"), "AXWebArea");
    EXPECT_EQ(source.url(area, "AXURL"), "https://example.com/");
    // The elements call on the application is the sixth message (6 × 0.25 = 1.5); reads on the
    // window and the web area cost nothing.
    EXPECT_DOUBLE_EQ(spent, 1.5) << "only the application is slow";
}

// Typed reads of the live source over the simulated desktop's interface.
class LiveAXSourceTest : public ::testing::Test {
  protected:
    // Pid 30 gets a Probe menu whose item has a padded title and attributes stored as mismatched
    // types, plus a Slow item with a 0.5 s delay. The source is built after the desktop exists,
    // with own process id 1 and a 0.25 s limit.
    void SetUp() override {
        desktop = std::make_shared<SimDesktop>();
        SimApp* app = desktop->launch(30, "test.app", "Probe");
        SimElement& menu = app->addMenu("Probe");
        SimElement& probe = app->addItem(menu, {.title = "  Probe Item \n"});
        probe.setNumber("AXNumberTitle", 3);
        probe.setNumber("AXNumberFlag", 1);
        probe.setBool("AXFlagNumber", true);
        probe.set("AXSelectedTextRange", AXAttributeValue{AXValue::range(4, 0)});
        probe.set("AXPosition", AXAttributeValue{AXValue::point(1, 2)});
        probe.set("AXURL", AXAttributeValue{AXURL{"https://example.com/"}});
        probe.setText("AXDocument", "https://example.com/");
        // The array mixes a string with an element, so elements() rejects the whole list.
        probe.set("AXMixed",
                  AXAttributeValue{AXArray{AXAttributeValue{std::string("x")},
                                           AXAttributeValue{AXUIElement(30, probe.token())}}});
        // An e followed by a combining acute accent must come back precomposed.
        probe.setText("AXDecomposed", "Cafe\u0301");
        slow = &app->addItem(menu, {.title = "Slow"});
        slow->setDelay(0.5);
        element = AXUIElement(30, probe.token());
        source.emplace(std::make_shared<SimAccessibility>(desktop), 1, 0.25f);
    }

    std::shared_ptr<SimDesktop> desktop;
    SimElement* slow = nullptr;
    AXUIElement element;
    std::optional<LiveAXSource> source;
};

TEST_F(LiveAXSourceTest, ReadsConvertOnlyWhatTheTypesAllow) {
    // The checks cover each conversion: a number is no string, a number reads as a Boolean, true
    // reads as 1, a text is no integer, range(4, 0) gives length 0, a point is no range, and only
    // a URL value (not a text) is a url.
    EXPECT_EQ(source->title(element), "Probe Item");
    EXPECT_EQ(source->string(element, "AXNumberTitle"), std::nullopt) << "a number is no text";
    EXPECT_EQ(source->boolean(element, "AXNumberFlag"), true) << "a number reads as a Boolean";
    EXPECT_EQ(source->integer(element, "AXFlagNumber"), 1) << "a Boolean reads as an integer";
    EXPECT_EQ(source->integer(element, "AXTitle"), std::nullopt);
    EXPECT_EQ(source->rangeLength(element, "AXSelectedTextRange"), 0);
    EXPECT_EQ(source->rangeLength(element, "AXPosition"), std::nullopt);
    EXPECT_EQ(source->url(element, "AXURL"), "https://example.com/");
    EXPECT_EQ(source->url(element, "AXDocument"), std::nullopt) << "a text is no URL";
    EXPECT_EQ(source->elements(element, "AXMixed"), std::nullopt);
    EXPECT_EQ(source->string(element, "AXDecomposed"), "Caf\u00E9") << "texts arrive in NFC";
    EXPECT_EQ(source->owner(element), 30);
    EXPECT_EQ(source->ownProcessID(), 1);
}

TEST_F(LiveAXSourceTest, PressTimeOutIsUnconfirmedAndWritesReportTheirOutcome) {
    AXUIElement late(30, slow->token());
    // The 0.5 s delay exceeds the 0.25 s limit, so pressOutcome and press each send one message
    // cut at 0.25, giving a total of 0.5 and two recorded presses. press reports false when the
    // outcome is unconfirmed.
    EXPECT_EQ(source->pressOutcome(late), AXPressOutcome::unconfirmed);
    EXPECT_FALSE(source->press(late));
    EXPECT_DOUBLE_EQ(desktop->time(), 0.5) << "two messages, each cut at the 0.25 s limit";
    EXPECT_EQ(desktop->presses().size(), 2u);

    // AXSelected is absent and unsettable, so its write is unsupported; AXEnabled is present but
    // not settable, so its write fails. Once it is made settable the write succeeds and isEnabled
    // reads false. The item is found by its unpadded path of titles.
    EXPECT_EQ(source->setBool(element, "AXSelected", true), AXSetOutcome::unsupported);
    EXPECT_EQ(source->setBool(element, "AXEnabled", false), AXSetOutcome::failed);
    desktop->app(30)->item({"Probe", "  Probe Item \n"})->setSettable("AXEnabled", true);
    EXPECT_EQ(source->setBool(element, "AXEnabled", false), AXSetOutcome::success);
    EXPECT_FALSE(source->isEnabled(element));
}

TEST_F(LiveAXSourceTest, WithoutTrustReadsAreAbsent) {
    // Untrusted reads fall back to the defaults: an empty title, no children, enabled, and a
    // refused press.
    desktop->setTrusted(false);
    EXPECT_FALSE(source->isTrusted());
    EXPECT_EQ(source->title(element), "");
    EXPECT_TRUE(source->children(element).empty());
    EXPECT_TRUE(source->isEnabled(element));
    EXPECT_EQ(source->pressOutcome(element), AXPressOutcome::refused);
}

}  // namespace
}  // namespace vz
