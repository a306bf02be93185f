/*
 * Checks ActionApproval, which keeps one base64 HMAC-SHA256 record per command id in a Defaults
 * dictionary under ActionApproval::key. Each record is computed with a provider's key over the
 * command's kind and payload and, for needsConfirmation and need, its optional hot key. approve
 * writes a record, needsConfirmation and need compare a fresh mac against the stored one, and
 * prune drops records for ids outside a given set. WatchedDefaults checks that a concurrent
 * approve and prune never interleave their read-change-write sequences. The KeychainApprovalKey
 * tests cover creating, caching and carrying over the key, and running without one.
 */
#include "core/commands/ActionApproval.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/base/MemoryDefaults.hpp"
#include "core/commands/FixedApprovalKey.hpp"
#include "core/commands/KeychainApprovalKey.hpp"
#include "platform/sim/SimKeychain.hpp"

namespace vz {
namespace {

// A fixed 32-byte key holding the bytes 0 through 31, so every mac in these tests is reproducible.
Data bytes0to31() {
    Data key;
    for (int i = 0; i < 32; ++i) {
        key.push_back(static_cast<std::uint8_t>(i));
    }
    return key;
}

// Each call makes a new random id, so two commands with the same text get separate records.
CustomAction tidyCommand(CustomActionKind kind, std::string payload) {
    return CustomAction(UUID::random(), "Tidy", std::nullopt, kind, std::move(payload));
}

// Payload text of a keystroke, as Keystroke builds it from key code, modifiers, label and optional
// layout.
std::string keys(std::uint16_t code, std::uint32_t modifiers, std::string label = "Q",
                 std::optional<std::string> layout = std::nullopt) {
    return Keystroke(code, modifiers, label, std::move(layout)).payload();
}

class ActionApprovalTest : public ::testing::Test {
  protected:
    MemoryDefaults defaults;
    // Each test starts with empty in-memory defaults and an approval keyed with bytes0to31.
    ActionApproval approval{std::make_shared<FixedApprovalKey>(bytes0to31())};
};

TEST_F(ActionApprovalTest, TheCodeIsTheStandardHmacOfTheMessage) {
    // openssl dgst -sha256 -mac HMAC -macopt hexkey:00…1f over "shell", 0x00, "abc".
    EXPECT_EQ(approval.mac(tidyCommand(CustomActionKind::shell, "abc"), std::nullopt),
              "WtIYJkue5h/Qe8TePW1GIbdPo5dTbTPx29s23QbKHyI=");
    // An empty key still produces a code, and it differs from the one made with the real key.
    ActionApproval keyless{std::make_shared<FixedApprovalKey>(Data{})};
    EXPECT_NE(keyless.mac(tidyCommand(CustomActionKind::shell, "abc"), std::nullopt),
              approval.mac(tidyCommand(CustomActionKind::shell, "abc"), std::nullopt));
}

TEST_F(ActionApprovalTest, CommandsThatNeverAskStoreNothing) {
    // These kinds, and this keystroke, never ask. Approving them leaves no approval key in the
    // defaults at all, not even an empty dictionary.
    for (const auto& action : {tidyCommand(CustomActionKind::shortcut, "Morning"),
                               tidyCommand(CustomActionKind::url, "x"),
                               tidyCommand(CustomActionKind::app, "/Applications/X.app"),
                               tidyCommand(CustomActionKind::keystroke, keys(8, 0x100, "C"))}) {
        EXPECT_FALSE(approval.needsConfirmation(action, std::nullopt, defaults));
        approval.approve(action, std::nullopt, defaults);
    }
    EXPECT_FALSE(defaults.contains(ActionApproval::key));
}

TEST_F(ActionApprovalTest, AScriptAsksUntilItsExactTextIsApproved) {
    auto script = tidyCommand(CustomActionKind::shell, "say hello");
    EXPECT_TRUE(approval.needsConfirmation(script, std::nullopt, defaults));
    approval.approve(script, std::nullopt, defaults);
    EXPECT_FALSE(approval.needsConfirmation(script, std::nullopt, defaults));
    const auto stored = defaults.dictionary(ActionApproval::key);
    ASSERT_TRUE(stored);
    // The record is stored under the uuid string, and is 44 characters long because base64 turns
    // 32 mac bytes into ceil(32/3)*4 = 44 characters.
    EXPECT_EQ(stored->at(script.id.uuidString()).stringValue()->size(), 44u);

    auto edited = script;
    edited.payload = "say hellO";
    // One changed letter changes the mac, so the edited text asks; asking does not overwrite the
    // stored record.
    EXPECT_TRUE(approval.needsConfirmation(edited, std::nullopt, defaults));
    // Back to the approved text before the edit was approved: the old record matches.
    edited.payload = "say hello";
    EXPECT_FALSE(approval.needsConfirmation(edited, std::nullopt, defaults));

    // Another command with the same text has a record of its own.
    EXPECT_TRUE(approval.needsConfirmation(tidyCommand(CustomActionKind::shell, "say hello"),
                                           std::nullopt, defaults));
    // The same text as an AppleScript is another thing to approve.
    auto asAppleScript = script;
    asAppleScript.kind = CustomActionKind::appleScript;
    EXPECT_TRUE(approval.needsConfirmation(asAppleScript, std::nullopt, defaults));
}

// Why a command asks, which its prompt says: never approved, changed since, or no key to keep
// an approval with (no keyring), whatever is stored.
TEST_F(ActionApprovalTest, TheNeedSaysWhyACommandAsks) {
    using Need = ActionApproval::Need;
    auto script = tidyCommand(CustomActionKind::shell, "say hello");
    EXPECT_EQ(approval.need(script, std::nullopt, defaults), Need::firstRun);
    approval.approve(script, std::nullopt, defaults);
    EXPECT_EQ(approval.need(script, std::nullopt, defaults), Need::none);
    auto edited = script;
    edited.payload = "say hellO";
    EXPECT_EQ(approval.need(edited, std::nullopt, defaults), Need::changed);
    // A hot key added to an approved script gives changed rather than firstRun, because a record
    // for the id exists but its mac differs.
    EXPECT_EQ(approval.need(script, HotKey{12, 0x1100, "Q"}, defaults), Need::changed);
    EXPECT_EQ(approval.need(tidyCommand(CustomActionKind::url, "https://example.com"), std::nullopt,
                            defaults),
              Need::none);

    auto keychain = std::make_shared<SimKeychain>();
    keychain->available = false;
    ActionApproval keyless{
        std::make_shared<KeychainApprovalKey>(std::make_shared<SystemKeychainStore>(keychain))};
    // With the keychain unavailable the provider has no key, so every script reports notKept,
    // whether or not a record is stored, and canKeep is false.
    EXPECT_EQ(keyless.need(script, std::nullopt, defaults), Need::notKept);
    EXPECT_EQ(keyless.need(tidyCommand(CustomActionKind::shell, "ls"), std::nullopt, defaults),
              Need::notKept);
    EXPECT_FALSE(keyless.canKeep());
    EXPECT_TRUE(approval.canKeep());
}

TEST_F(ActionApprovalTest, BindingChangingOrRemovingTheHotKeyAsksAgain) {
    auto script = tidyCommand(CustomActionKind::appleScript, "beep");
    approval.approve(script, std::nullopt, defaults);
    const HotKey bound{12, 0x1100, "Q"};
    // The record made without a binding does not match once a hot key is bound; approving again
    // ties the record to that key code and those modifier bits.
    EXPECT_TRUE(approval.needsConfirmation(script, bound, defaults));
    approval.approve(script, bound, defaults);
    EXPECT_FALSE(approval.needsConfirmation(script, bound, defaults));
    // Only the four modifier bits count.
    EXPECT_FALSE(approval.needsConfirmation(script, HotKey{12, 0x1100 | 0x400, "q"}, defaults));
    // A different key code asks again.
    EXPECT_TRUE(approval.needsConfirmation(script, HotKey{13, 0x1100, "W"}, defaults));
    // Removing the binding asks again, because the last approval covered the bound key.
    EXPECT_TRUE(approval.needsConfirmation(script, std::nullopt, defaults));
}

TEST_F(ActionApprovalTest, AKeystrokeApprovalCoversTheKeysNotTheirLabelOrLayout) {
    auto quit = tidyCommand(CustomActionKind::keystroke, keys(12, 0x100));
    EXPECT_TRUE(approval.needsConfirmation(quit, std::nullopt, defaults));
    approval.approve(quit, std::nullopt, defaults);
    EXPECT_FALSE(approval.needsConfirmation(quit, std::nullopt, defaults));

    // A new label and layout with the same code and modifiers still match the record.
    quit.payload = keys(12, 0x100, "q", "com.apple.keylayout.German");
    EXPECT_FALSE(approval.needsConfirmation(quit, std::nullopt, defaults));
    // Different modifier bits ask again.
    quit.payload = keys(12, 0x300);
    EXPECT_TRUE(approval.needsConfirmation(quit, std::nullopt, defaults));
    // Unreadable keys are guarded as well.
    quit.payload = "not keys";
    EXPECT_TRUE(approval.needsConfirmation(quit, std::nullopt, defaults));
}

TEST_F(ActionApprovalTest, MalformedOrForeignRecordsCountAsAbsent) {
    auto script = tidyCommand(CustomActionKind::shell, "ls");
    const auto id = script.id.uuidString();
    // A correct record for this script, reused beside the malformed contents below.
    const auto good = *approval.mac(script, std::nullopt);

    defaults.set(ActionApproval::key, DefaultsValue::Dictionary{{id, good}, {"other", 3}});
    EXPECT_TRUE(approval.needsConfirmation(script, std::nullopt, defaults))
        << "a dictionary with a value that is not a text holds no records";
    // A record that is not valid base64 counts as absent.
    defaults.set(ActionApproval::key, DefaultsValue::Dictionary{{id, "not base64!"}});
    EXPECT_TRUE(approval.needsConfirmation(script, std::nullopt, defaults));
    // A record made under another key does not verify, so a changed key makes every script ask
    // again.
    ActionApproval otherKey{std::make_shared<FixedApprovalKey>(Data(32, 7))};
    defaults.set(ActionApproval::key, DefaultsValue::Dictionary{{id, good}});
    EXPECT_TRUE(otherKey.needsConfirmation(script, std::nullopt, defaults));

    // approve drops unreadable contents and keeps only the new record.
    defaults.set(ActionApproval::key, "garbage");
    // approve replaces the whole unreadable value with a dictionary holding just this record.
    approval.approve(script, std::nullopt, defaults);
    EXPECT_EQ(defaults.value(ActionApproval::key),
              DefaultsValue(DefaultsValue::Dictionary{{id, good}}));
}

TEST_F(ActionApprovalTest, PruneKeepsOnlyTheGivenCommands) {
    auto a = tidyCommand(CustomActionKind::shell, "a");
    auto b = tidyCommand(CustomActionKind::shell, "b");
    approval.approve(a, std::nullopt, defaults);
    approval.approve(b, std::nullopt, defaults);
    const auto both = defaults.value(ActionApproval::key);

    // Pruning with every stored id leaves the dictionary value unchanged.
    ActionApproval::prune({a.id, b.id}, defaults);
    EXPECT_EQ(defaults.value(ActionApproval::key), both);
    ActionApproval::prune({a.id}, defaults);
    EXPECT_FALSE(approval.needsConfirmation(a, std::nullopt, defaults));
    EXPECT_TRUE(approval.needsConfirmation(b, std::nullopt, defaults));
    // An empty set leaves an empty dictionary in place; the key itself is not removed.
    ActionApproval::prune({}, defaults);
    EXPECT_EQ(defaults.value(ActionApproval::key), DefaultsValue(DefaultsValue::Dictionary{}));

    // prune, unlike approve, leaves a value that is not a dictionary exactly as it was.
    defaults.set(ActionApproval::key, "garbage");
    ActionApproval::prune({}, defaults);
    EXPECT_EQ(defaults.string(ActionApproval::key), "garbage");
}

// Watches the read, change and write of the approval records for two that overlap. A read
// waits a moment for the other side to read too, so that an overlap the code allows happens.
class WatchedDefaults final : public Defaults {
  public:
    // Set once a read of the approval key starts while another read is still waiting for its
    // write.
    mutable std::atomic<bool> overlapped{false};

    // Counts only between these two calls.
    void watch() {
        // Clears the count left over from the previous round.
        open_ = 0;
        watching_ = true;
    }
    void stopWatching() { watching_ = false; }

    const std::string& domainName() const override { return inner_.domainName(); }
    std::optional<DefaultsValue> value(const std::string& key) const override {
        auto value = inner_.value(key);
        if (watching_ && key == ActionApproval::key) {
            // fetch_add returns the count before this read, so any value above zero means the
            // other side has read and not yet written.
            if (open_.fetch_add(1) > 0) {
                overlapped = true;
            }
            // Each turn can hand the core to another program for a whole time slice on a busy
            // machine: a few turns are enough for a side that can come at all.
            for (int turn = 0; turn < 100 && open_.load() < 2; ++turn) {
                std::this_thread::yield();
            }
        }
        return value;
    }
    void set(const std::string& key, DefaultsValue value) override {
        inner_.set(key, std::move(value));
        // Each write of the approval key closes the read that came before it.
        if (watching_ && key == ActionApproval::key) {
            open_.fetch_sub(1);
        }
    }
    void remove(const std::string& key) override { inner_.remove(key); }
    DefaultsValue::Dictionary dictionaryRepresentation() const override {
        return inner_.dictionaryRepresentation();
    }
    std::optional<DefaultsValue::Dictionary> persistentDomain(
        const std::string& name) const override {
        return inner_.persistentDomain(name);
    }
    void removePersistentDomain(const std::string& name) override {
        inner_.removePersistentDomain(name);
    }
    void setPersistentDomain(const DefaultsValue::Dictionary& values,
                             const std::string& name) override {
        inner_.setPersistentDomain(values, name);
    }
    // Nothing is written to disk here, so there is nothing to flush.
    void synchronize() override {}

  private:
    MemoryDefaults inner_;
    std::atomic<bool> watching_{false};
    // Reads of the approval key not yet followed by a write; mutable because value is const.
    mutable std::atomic<int> open_{0};
};

TEST_F(ActionApprovalTest, ApprovingWhilePruningNeverLosesTheApproval) {
    // Approving runs on the approvals queue, pruning on the main thread, at any moment.
    WatchedDefaults watched;
    // existing always contains the script being approved, so prune keeps its record. A lost record
    // would come from a prune writing back a dictionary read before approve wrote.
    std::set<UUID> existing;
    for (int round = 0; round < 5; ++round) {
        const auto script = tidyCommand(CustomActionKind::shell, "echo " + std::to_string(round));
        existing.insert(script.id);
        // Each round starts from an empty dictionary, so the final check sees only this round's
        // approval.
        watched.set(ActionApproval::key, DefaultsValue(DefaultsValue::Dictionary{}));
        watched.watch();
        std::atomic<int> ready{0};
        // Both threads spin until each has arrived, so approve and prune start as close together
        // as the scheduler allows.
        auto together = [&] {
            ready.fetch_add(1);
            while (ready.load() < 2) {
                std::this_thread::yield();
            }
        };
        std::thread approving([&] {
            together();
            approval.approve(script, std::nullopt, watched);
        });
        std::thread pruning([&] {
            together();
            ActionApproval::prune(existing, watched);
        });
        approving.join();
        pruning.join();
        watched.stopWatching();
        // overlapped stays false only if the two read-change-write sequences never interleaved.
        EXPECT_FALSE(watched.overlapped.load()) << round;
        EXPECT_FALSE(approval.needsConfirmation(script, std::nullopt, watched)) << round;
    }
}

TEST(KeychainApprovalKey, MakesKeepsAndReusesOneKey) {
    auto keychain = std::make_shared<SimKeychain>();
    auto store = std::make_shared<SystemKeychainStore>(keychain);
    KeychainApprovalKey provider(store);
    // The first call creates a 32-byte key, adds it to the keychain under the service and account
    // shown, and returns it.
    const auto key = provider.key();
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), 32u);
    EXPECT_EQ(keychain->readGenericPassword("app.vuviduzo.Vuviduzo.actions", "approval-key"), key);
    // The read count is taken here so the next call can show that no further keychain read
    // happens.
    const int reads = keychain->reads;
    EXPECT_EQ(provider.key(), key);
    EXPECT_TRUE(provider.canKeep());
    EXPECT_EQ(keychain->reads, reads) << "the key is cached";
    // Another process (a new provider) finds the same key.
    EXPECT_EQ(KeychainApprovalKey(store).key(), key);
}

TEST(KeychainApprovalKey, CarriesTheFormerKeyOver) {
    auto keychain = std::make_shared<SimKeychain>();
    // A 40-byte item under the former service name is returned unchanged, so an item longer than
    // 32 bytes is accepted.
    const Data former(40, 9);
    keychain->put("app.morvanet.Morvanet.actions", "approval-key", former);
    KeychainApprovalKey provider(std::make_shared<SystemKeychainStore>(keychain));
    EXPECT_EQ(provider.key(), former);
}

TEST(KeychainApprovalKey, WithoutAUsableItemThereIsNoKeyAndEveryScriptAsks) {
    // A short item under the service is not used, and no new key can be added beside it.
    auto keychain = std::make_shared<SimKeychain>();
    keychain->put("app.vuviduzo.Vuviduzo.actions", "approval-key", Data(16, 1));
    EXPECT_FALSE(KeychainApprovalKey(std::make_shared<SystemKeychainStore>(keychain)).key());
    // Asking whether a key could be kept reads no item and adds none.
    KeychainApprovalKey untouched(std::make_shared<SystemKeychainStore>(keychain));
    const int reads = keychain->reads;
    const int added = keychain->adds;
    EXPECT_TRUE(untouched.canKeep());
    EXPECT_EQ(keychain->reads, reads);
    EXPECT_EQ(keychain->adds, added);

    // No secret store at all: nothing is kept anywhere, and the next call tries again.
    auto absent = std::make_shared<SimKeychain>();
    absent->available = false;
    auto provider =
        std::make_shared<KeychainApprovalKey>(std::make_shared<SystemKeychainStore>(absent));
    EXPECT_FALSE(provider->key());
    EXPECT_FALSE(provider->canKeep());
    const int adds = absent->adds;
    EXPECT_FALSE(provider->key());
    EXPECT_GT(absent->adds, adds);

    MemoryDefaults defaults;
    // The provider that has no key drives an approval, so approving cannot store anything.
    ActionApproval approval(provider);
    auto script = tidyCommand(CustomActionKind::shell, "ls");
    approval.approve(script, std::nullopt, defaults);
    EXPECT_TRUE(defaults.dictionaryRepresentation().empty()) << "confirming stores nothing";
    EXPECT_TRUE(approval.needsConfirmation(script, std::nullopt, defaults));
}

}  // namespace
}  // namespace vz
