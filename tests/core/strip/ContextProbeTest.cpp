/*
 * Tests ContextProbe, which classifies the focused accessibility element of a simulated app, and
 * ContextProber, which bounds a probe by a time limit on a loop. The fixture shares one SimDesktop
 * with a SimAccessibility. app() launches a process and sets its focused element, and probe()
 * builds a fresh LiveAXSource with a deadline measured from the desktop's clock. HeldAccessibility
 * blocks every attribute read until it is released, so the tests can produce an answer that
 * arrives after the limit.
 */
#include "core/strip/ContextProbe.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "core/accessibility/LiveAXSource.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/strip/ContextProber.hpp"
#include "platform/sim/SimAccessibility.hpp"
#include "platform/sim/SimDesktop.hpp"

namespace vz {
namespace {

// The strip's own process; a probe of it must answer none.
constexpr std::int32_t ownPid = 100;
constexpr std::int32_t appPid = 501;

struct ContextProbeTest : ::testing::Test {
    std::shared_ptr<SimDesktop> desktop = std::make_shared<SimDesktop>();
    std::shared_ptr<SimAccessibility> accessibility = std::make_shared<SimAccessibility>(desktop);

    ContextProbeTest() { desktop->setOwnPid(ownPid); }

    // An app whose focused element is made by `focus`.
    SimElement& app(std::int32_t pid, std::optional<std::string> bundleID, std::string role) {
        // Adds the child and registers it as the focused element, then returns it so the tests can
        // set attributes on it.
        SimApp* made = desktop->launch(pid, std::move(bundleID), "App");
        SimElement& focused = made->application().addChild(std::move(role));
        made->application().setElement("AXFocusedUIElement", focused);
        return focused;
    }

    StripContext probe(std::int32_t pid, std::optional<std::string> bundleID) {
        // A new source on each call, so no cached state carries from one probe to the next; the
        // deadline and the clock both use simulated desktop time.
        LiveAXSource source(accessibility, ownPid, 0.15f);
        return ContextProbe::probe(source, pid, bundleID, desktop->time() + ContextProbe::deadline,
                                   [this] { return desktop->time(); });
    }
};

void selectText(SimElement& element, std::int64_t length) {
    // The selection starts at location 3 with the given length; a length of 0 is a caret and
    // counts as no selection.
    element.set("AXSelectedTextRange", AXAttributeValue{AXValue::range(3, length)});
}

TEST_F(ContextProbeTest, ClassifiesTheFocusedElement) {
    SimElement& text = app(appPid, "com.example.writer", "AXTextArea");
    selectText(text, 5);
    EXPECT_EQ(probe(appPid, "com.example.writer"), StripContext::textSelection());
    selectText(text, 0);
    EXPECT_EQ(probe(appPid, "com.example.writer"), StripContext::none()) << "a caret";

    // The browser's address field wins over text selected in it; the same identifier elsewhere
    // means nothing.
    SimElement& field = app(502, "com.apple.Safari", "AXTextField");
    // The address-field identifier counts only in the browser's bundle, and there it wins over the
    // selected text.
    field.setText("AXIdentifier", "WEB_BROWSER_ADDRESS_AND_SEARCH_FIELD");
    selectText(field, 4);
    EXPECT_EQ(probe(502, "com.apple.Safari"), StripContext::addressField());
    // The same identifier in another app is ignored, so the selection still counts as text.
    text.setText("AXIdentifier", "WEB_BROWSER_ADDRESS_AND_SEARCH_FIELD");
    selectText(text, 2);
    EXPECT_EQ(probe(appPid, "com.example.writer"), StripContext::textSelection());
}

TEST_F(ContextProbeTest, CountsTheFileManagersSelectedEntries) {
    // The count comes from AXSelectedChildren when present.
    SimElement& list = app(503, "com.apple.finder", "AXOutline");
    SimElement& a = list.addChild("AXRow");
    SimElement& b = list.addChild("AXRow");
    SimElement& c = list.addChild("AXRow");
    list.setElements("AXSelectedChildren", {&a, &b, &c});
    EXPECT_EQ(probe(503, "com.apple.finder"), StripContext::finderFiles(3));

    // Without selected children, AXSelectedRows gives the count, and an empty list of rows gives
    // none.
    list.remove("AXSelectedChildren");
    list.setElements("AXSelectedRows", {&a});
    EXPECT_EQ(probe(503, "com.apple.finder"), StripContext::finderFiles(1)) << "rows as fallback";
    list.setElements("AXSelectedRows", {});
    EXPECT_EQ(probe(503, "com.apple.finder"), StripContext::none());

    // Its search field with text selected is a text selection.
    SimElement& search = desktop->app(503)->application().addChild("AXTextField");
    desktop->app(503)->application().setElement("AXFocusedUIElement", search);
    selectText(search, 3);
    EXPECT_EQ(probe(503, "com.apple.finder"), StripContext::textSelection());
}

TEST_F(ContextProbeTest, AnythingMissingOrLateIsNothing) {
    SimElement& text = app(appPid, "com.example.writer", "AXTextArea");
    selectText(text, 5);
    // Probing the strip's own pid, or pid 0, yields none.
    EXPECT_EQ(probe(ownPid, std::nullopt), StripContext::none());
    EXPECT_EQ(probe(0, std::nullopt), StripContext::none());

    // The focused element reports a different owner process, so it is rejected.
    text.setOwnerPid(999);
    EXPECT_EQ(probe(appPid, std::nullopt), StripContext::none()) << "focus of another process";
    text.setOwnerPid(std::nullopt);

    // Each read takes 0.1 s: the selection is read after the deadline.
    desktop->app(appPid)->setMessageDelay(0.1);
    EXPECT_EQ(probe(appPid, std::nullopt), StripContext::none());
    desktop->app(appPid)->setMessageDelay(0);

    // Without the accessibility trust, every probe answers none.
    desktop->setTrusted(false);
    EXPECT_EQ(probe(appPid, std::nullopt), StripContext::none());
}

// Accessibility whose reads wait until the test lets them go.
class HeldAccessibility final : public Accessibility {
  public:
    // Every call except copyAttributeValue passes straight to `inner_` without waiting.
    explicit HeldAccessibility(std::shared_ptr<Accessibility> inner) : inner_(std::move(inner)) {}
    // `held_` only ever goes from true to false, so after one release every later read passes at
    // once.
    void release() {
        std::lock_guard lock(mutex_);
        held_ = false;
        wake_.notify_all();
    }
    bool isProcessTrusted() const override { return inner_->isProcessTrusted(); }
    bool isProcessTrustedWithOptions(bool prompt) override {
        return inner_->isProcessTrustedWithOptions(prompt);
    }
    AXUIElement createApplication(std::int32_t pid) override {
        return inner_->createApplication(pid);
    }
    Expected<void, AXError> setMessagingTimeout(const AXUIElement& e, float s) override {
        return inner_->setMessagingTimeout(e, s);
    }
    Expected<std::int32_t, AXError> getPid(const AXUIElement& e) const override {
        return inner_->getPid(e);
    }
    Expected<std::optional<AXAttributeValue>, AXError> copyAttributeValue(
        const AXUIElement& e, std::string_view attribute) override {
        // The predicate form keeps a spurious wake from letting a read through. The lock is
        // dropped before the inner call, so a read in progress never blocks release().
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !held_; });
        lock.unlock();
        return inner_->copyAttributeValue(e, attribute);
    }
    Expected<void, AXError> setAttributeValue(const AXUIElement& e, std::string_view a,
                                              const AXAttributeValue& v) override {
        return inner_->setAttributeValue(e, a, v);
    }
    Expected<void, AXError> performAction(const AXUIElement& e, std::string_view a) override {
        return inner_->performAction(e, a);
    }

  private:
    std::shared_ptr<Accessibility> inner_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // Starts true, so each read waits from construction until release().
    bool held_ = true;
};

TEST_F(ContextProbeTest, TheProberAnswersNothingAtItsLimitAndDropsTheLateAnswer) {
    SimElement& text = app(appPid, "com.example.writer", "AXTextArea");
    selectText(text, 5);
    ManualLoop loop;
    auto held = std::make_shared<HeldAccessibility>(accessibility);
    // The prober's limit is 0.15 s on the manual loop, so only loop.advance moves its time.
    ContextProber<LiveAXSource> prober(LiveAXSource(held, ownPid, 0.15f), 0.15, loop);
    std::vector<StripContext> answers;
    prober.probe(appPid, "com.example.writer", [&](StripContext c) { answers.push_back(c); });

    // At 0.149 s no answer exists; the last 0.001 s reaches the limit, and the prober answers
    // none.
    loop.advance(0.149);
    EXPECT_TRUE(answers.empty());
    loop.advance(0.001);
    EXPECT_EQ(answers, std::vector<StripContext>{StripContext::none()});

    // The released read finishes and posts its answer, but that completion has already run, so
    // `answers` stays at one.
    held->release();
    ASSERT_TRUE(loop.waitForPosted());
    EXPECT_EQ(answers.size(), 1u) << "the late answer resumes nobody";

    // A prompt answer comes before the limit.
    prober.probe(appPid, "com.example.writer", [&](StripContext c) { answers.push_back(c); });
    ASSERT_TRUE(loop.waitForPosted());
    EXPECT_EQ(answers.back(), StripContext::textSelection());
    loop.advance(0.2);
    EXPECT_EQ(answers.size(), 2u);
}

}  // namespace
}  // namespace vz
