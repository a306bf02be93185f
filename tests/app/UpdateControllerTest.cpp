/*
 * Tests the update controller over a recording factory whose updaters write into the factory's own
 * log, so everything from creation through start to each check lands in one ordered list. The
 * factory also keeps the delegate it was handed, showing which object the updater answers to. The
 * controller opens pages through a callback that collects addresses in opened. The tests cover
 * rejecting a feed and falling back to the download page, starting only once, a system with no
 * updater, folding scheduled notices into one reminder, and the channel answers.
 */
#include "app/UpdateController.hpp"

#include <gtest/gtest.h>

#include <QAction>

#include "core/base/Crypto.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/shell/UpdateConfig.hpp"
#include "support/QtTestApp.hpp"

namespace vz {
namespace {

// An updater that records what it is told.
class RecordingUpdater final : public SoftwareUpdater {
  public:
    // Holds a reference to the factory's log, so the factory has to outlive each updater it makes.
    explicit RecordingUpdater(std::vector<std::string>& log) : log_(log) {}
    void clearFeedURLFromUserDefaults() override { log_.push_back("clearFeed"); }
    // Each header becomes its own entry, in the map's key order.
    void setHTTPHeaders(const std::map<std::string, std::string>& headers) override {
        for (const auto& [name, value] : headers) {
            log_.push_back("header " + name + ": " + value);
        }
    }
    void start() override { log_.push_back("start"); }
    void checkForUpdates() override { log_.push_back("check"); }
    bool automaticallyChecksForUpdates() const override { return automatic_; }
    void setAutomaticallyChecksForUpdates(bool checks) override { automatic_ = checks; }

  private:
    std::vector<std::string>& log_;
    // Automatic checks start out on, until the controller sets them.
    bool automatic_ = true;
};

class RecordingFactory final : public SoftwareUpdaterFactory {
  public:
    std::vector<std::string> log;
    SoftwareUpdaterDelegate* delegate = nullptr;
    std::unique_ptr<SoftwareUpdater> makeUpdater(SoftwareUpdaterDelegate& to) override {
        log.push_back("make");
        delegate = &to;
        return std::make_unique<RecordingUpdater>(log);
    }
};

// An https feed and a 32-byte public key, base64-encoded: the configuration the controller
// accepts.
DefaultsValue::Dictionary configured() {
    return {{UpdateConfig::feedKey, "https://vuviduzo.app/appcast.xml"},
            {UpdateConfig::publicKeyKey, Crypto::base64Encode(Data(32, 7))}};
}

struct UpdateControllerTest : ::testing::Test {
    // Made before anything else of the test.
    QApplication& app = testing::qtApp();
    ManualLoop loop;
    std::shared_ptr<RecordingFactory> factory = std::make_shared<RecordingFactory>();
    std::vector<std::string> opened;
    UpdateController updates{loop, UpdateController::standardFactory(factory),
                             [this](const std::string& url) { opened.push_back(url); }};
    std::vector<bool> reminders;

    void watchReminders() {
        QObject::connect(&updates, &UpdateController::reminderChanged,
                         [this](const UpdateReminder& r) { reminders.push_back(r.isPending); });
    }
};

// Neither a missing configuration nor a plain-http feed enables updates, and the factory is never
// asked for an updater.
TEST_F(UpdateControllerTest, WithoutAnAcceptableFeedNothingStartsAndTheRowOpensTheDownloadPage) {
    updates.start(std::nullopt);
    auto plainHttp = configured();
    plainHttp[UpdateConfig::feedKey] = "http://vuviduzo.app/appcast.xml";
    updates.start(plainHttp);
    EXPECT_FALSE(updates.isEnabled());
    EXPECT_EQ(updates.controller(), nullptr);
    EXPECT_TRUE(factory->log.empty());

    // While updates are off, the row explains the download, and triggering it opens the download
    // page through the callback.
    QAction item("Check for Updates…");
    updates.configure(item);
    EXPECT_EQ(item.toolTip(), "Downloads the latest Vuviduzo from the website.");
    EXPECT_EQ(item.whatsThis(), item.toolTip());
    item.trigger();
    EXPECT_EQ(opened, std::vector<std::string>{"https://vuviduzo.app/download"});

    // On the beta channel, the off-state tool tip is the channel's help text, and the download
    // address is stored in the action's data.
    updates.channel = [] { return UpdateChannel(UpdateChannel::beta); };
    QAction beta("Check for Updates…");
    updates.configure(beta);
    EXPECT_EQ(beta.toolTip().toStdString(), UpdateChannel::helpWhileOff());
    EXPECT_EQ(beta.data().toString(), "https://vuviduzo.app/download");

    // An action with no address in its data opens nothing, and a null action is accepted; opened
    // keeps only the earlier page.
    QAction bare("Check for Updates…");
    updates.openPageWhileOff(&bare);
    updates.openPageWhileOff(nullptr);
    EXPECT_EQ(opened.size(), 1u) << "a row without an address opens nothing";
}

TEST_F(UpdateControllerTest, AnAcceptableFeedStartsTheUpdaterOnceAndTheRowChecks) {
    updates.start(configured());
    // The second start makes no second updater; the log shows a single make.
    updates.start(configured());
    EXPECT_TRUE(updates.isEnabled());
    ASSERT_NE(updates.controller(), nullptr);
    EXPECT_EQ(factory->delegate, &updates);
    // Set-up order: the updater is made, its stored feed is cleared, headers are set, and only
    // then is it started.
    EXPECT_EQ(factory->log, (std::vector<std::string>{"make", "clearFeed",
                                                      "header Accept-Language: en", "start"}));

    QAction item("Check for Updates…");
    updates.configure(item);
    EXPECT_EQ(item.whatsThis(), "Asks the update server whether a newer Vuviduzo is available.");
    // QAction's tool tip falls back to its text when none is set, so equality shows the controller
    // set none.
    EXPECT_TRUE(item.toolTip() == item.text()) << "no tool tip of its own";
    item.trigger();
    EXPECT_EQ(factory->log.back(), "check");
    EXPECT_TRUE(opened.empty());
}

TEST_F(UpdateControllerTest, NoUpdaterOnThisSystemLeavesUpdatesEnabledWithoutAController) {
    // A null factory still counts as enabled, but no updater controller is made.
    UpdateController none(loop, UpdateController::standardFactory(nullptr), {});
    none.start(configured());
    EXPECT_TRUE(none.isEnabled());
    EXPECT_EQ(none.controller(), nullptr);
}

TEST_F(UpdateControllerTest, ScheduledUpdatesTheUpdaterLeavesToUsBecomeOneReminder) {
    watchReminders();
    updates.standardWillHandleShowingUpdate(false, true);
    updates.standardWillHandleShowingUpdate(true, false);
    EXPECT_TRUE(reminders.empty()) << "a check the user asked for, or one shown by the updater";
    updates.standardDidReceiveUserAttention();
    updates.standardWillFinishUpdateSession();
    EXPECT_TRUE(reminders.empty()) << "nothing pending, nothing cleared";

    // Only notices with both flags false are scheduled updates left to the controller. Repeats of
    // them, or a later notice with other flags, fire no second callback.
    updates.standardWillHandleShowingUpdate(false, false);
    updates.standardWillHandleShowingUpdate(false, false);
    updates.standardWillHandleShowingUpdate(true, true);
    EXPECT_EQ(reminders, std::vector<bool>{true}) << "two notices, one callback";
    EXPECT_TRUE(updates.reminder().isPending);

    // User attention and then the session's end clear the pending reminder, with one false
    // callback.
    updates.standardDidReceiveUserAttention();
    updates.standardWillFinishUpdateSession();
    EXPECT_EQ(reminders, (std::vector<bool>{true, false}));
}

TEST_F(UpdateControllerTest, AnswersTheUpdatersQuestions) {
    // The release channel allows no extra channels; beta allows exactly "beta".
    EXPECT_TRUE(updates.allowedChannels().empty()) << "release by default";
    updates.channel = [] { return UpdateChannel(UpdateChannel::beta); };
    EXPECT_EQ(updates.allowedChannels(), std::set<std::string>{"beta"});
    EXPECT_TRUE(updates.supportsGentleScheduledUpdateReminders());
    // In these two cases, whether the controller handles showing a scheduled update follows the
    // flag it is passed.
    EXPECT_TRUE(updates.standardShouldHandleShowingScheduledUpdate(true));
    EXPECT_FALSE(updates.standardShouldHandleShowingScheduledUpdate(false));
}

}  // namespace
}  // namespace vz
