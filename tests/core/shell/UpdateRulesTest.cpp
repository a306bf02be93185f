/*
 * Checks the rules that decide whether self-updating may start, and the texts and pages shown when
 * it may not. UpdateConfig::canStart is driven by a table of info dictionaries that pair a feed
 * with a public key. The other tests cover the fixed texts, UpdateChannel's parsing of raw values,
 * its beta tests and menu line, and UpdateReminder's pending flag. Each test stands alone. Only
 * the reminder test depends on the order of its calls, because willShow and clear change the flag
 * that the later calls read.
 */
#include <gtest/gtest.h>

#include "core/base/Crypto.hpp"
#include "core/shell/UpdateChannel.hpp"
#include "core/shell/UpdateConfig.hpp"
#include "core/shell/UpdateReminder.hpp"

namespace vz {
namespace {

// Every byte of the decoded key is the same, so the cases that use this helper differ only in the
// decoded length that canStart measures.
std::string keyOfSize(std::size_t bytes) {
    return Crypto::base64Encode(Data(bytes, 0xAB));
}

// Uses the config's own key names, so a case changes only the values; either value may be a
// non-string DefaultsValue, as the cases with 42 show.
DefaultsValue::Dictionary info(DefaultsValue feed, DefaultsValue publicKey) {
    return {{UpdateConfig::feedKey, std::move(feed)},
            {UpdateConfig::publicKeyKey, std::move(publicKey)}};
}

TEST(UpdateConfig, StartsOnlyWithASecureFeedAndAThirtyTwoByteKey) {
    struct Case {
        std::optional<DefaultsValue::Dictionary> info;
        bool starts;
        const char* why;
    };
    // One valid 32-byte key, reused by every case that varies only the feed.
    const std::string good = keyOfSize(32);
    // Read together, the rows show that the scheme matches without regard to case while the
    // localhost exception matches only as written. Blanks around the key are dropped, but a line
    // break inside it rejects it.
    const Case cases[] = {
        {info("https://vuviduzo.app/appcast.xml", good), true, "https"},
        {info("HTTPS://vuviduzo.app/appcast.xml", good), true, "scheme in capitals"},
        {info("http://localhost:8000/appcast.xml", good), true, "http on localhost"},
        {info("http://vuviduzo.app/appcast.xml", good), false, "http elsewhere"},
        {info("http://LOCALHOST/appcast.xml", good), false, "localhost is compared as written"},
        {info("ftp://vuviduzo.app/appcast.xml", good), false, "other scheme"},
        {info("/appcast.xml", good), false, "no host"},
        {info("https:///appcast.xml", good), false, "empty host"},
        {info("https://vuviduzo.app/app cast.xml", good), false, "not a URL"},
        {info("https://vuviduzo.app/a", keyOfSize(31)), false, "31 bytes"},
        {info("https://vuviduzo.app/a", keyOfSize(33)), false, "33 bytes"},
        {info("https://vuviduzo.app/a", " \n" + good + "\n "), true, "key with outer blanks"},
        {info("https://vuviduzo.app/a", good.substr(0, 20) + "\n" + good.substr(20)), false,
         "key with an inner line break"},
        {info(42, good), false, "feed is a number"},
        {info("https://vuviduzo.app/a", 42), false, "key is a number"},
        {DefaultsValue::Dictionary{}, false, "empty dictionary"},
        {std::nullopt, false, "no dictionary"},
    };
    // Streaming `why` into the failure message lets a failing row name itself.
    for (const auto& c : cases) {
        EXPECT_EQ(UpdateConfig::canStart(c.info), c.starts) << c.why;
    }
}

TEST(UpdateConfig, TextsAndPagesWhileOff) {
    // Only an English Accept-Language header is sent. aboutNotice gives nothing for true and the
    // off notice for false.
    EXPECT_EQ(UpdateConfig::httpHeaders(),
              (std::map<std::string, std::string>{{"Accept-Language", "en"}}));
    EXPECT_EQ(UpdateConfig::aboutNotice(true), std::nullopt);
    EXPECT_EQ(UpdateConfig::aboutNotice(false), UpdateConfig::offNotice());
    // While off, both channels lead to the same page, as the url check below asserts; only the
    // help text differs.
    auto release = UpdateConfig::pageWhileOff(UpdateChannel::release);
    auto beta = UpdateConfig::pageWhileOff(UpdateChannel::beta);
    EXPECT_EQ(release.help, "Downloads the latest Vuviduzo from the website.");
    EXPECT_EQ(beta.help, UpdateChannel::helpWhileOff());
    EXPECT_EQ(release.url, beta.url);

    // Nothing updates itself here: the beta texts name the page the betas are on and how they
    // are told apart, and say that choosing Beta downloads nothing.
    const std::string page = std::string(UpdateConfig::downloadPage).substr(8);
    // substr(8) drops the eight characters of the scheme and its slashes. The assert pins what
    // remains, so the searches below look for the bare host and path as the help text writes them.
    ASSERT_EQ(page, "vuviduzo.app/download");
    EXPECT_NE(beta.help.find(page), std::string::npos) << beta.help;
    EXPECT_NE(beta.help.find("“beta” in their name"), std::string::npos) << beta.help;
    // This is the text used when the build has no self-updating at all.
    const std::string& off = UpdateChannel::helpWithoutUpdates();
    EXPECT_NE(off.find("this choice downloads nothing"), std::string::npos) << off;
    EXPECT_NE(off.find("“beta” in their name"), std::string::npos) << off;
}

// fromRaw matches only the exact raw value, so a capitalised name is rejected. isBeta finds the
// word in any case, with or without a separator, and menuLine gives a line only for a beta
// version.
TEST(UpdateChannel, RawValuesBetaVersionsAndMenuLine) {
    EXPECT_EQ(UpdateChannel::fromRaw("beta"), UpdateChannel::beta);
    EXPECT_EQ(UpdateChannel::fromRaw("Beta"), std::nullopt);
    EXPECT_EQ(UpdateChannel(UpdateChannel::beta).feedChannels(), std::set<std::string>{"beta"});
    EXPECT_TRUE(UpdateChannel(UpdateChannel::release).feedChannels().empty());
    EXPECT_TRUE(UpdateChannel::isBeta("2.1-Beta3"));
    EXPECT_TRUE(UpdateChannel::isBeta("2.1beta"));
    EXPECT_FALSE(UpdateChannel::isBeta("2.1"));
    EXPECT_FALSE(UpdateChannel::isBeta(std::nullopt));
    EXPECT_EQ(UpdateChannel::menuLine("2.1-beta3"), "Version 2.1-beta3 · Beta");
    EXPECT_EQ(UpdateChannel::menuLine("2.1"), std::nullopt);
    EXPECT_EQ(UpdateChannel::menuLine(std::nullopt), std::nullopt);
}

// willShow sets the pending flag only for (false, false). Once pending, a later (true, true)
// leaves the flag set; only clear() resets it, and the menu title and symbol follow the flag.
TEST(UpdateReminder, PendsOnlyForAGentleReminder) {
    UpdateReminder reminder;
    reminder.willShow(true, false);
    reminder.willShow(false, true);
    EXPECT_FALSE(reminder.isPending);
    EXPECT_EQ(reminder.menuTitle(), "Check for Updates…");
    EXPECT_EQ(reminder.menuSymbol(), std::nullopt);
    reminder.willShow(false, false);
    EXPECT_TRUE(reminder.isPending);
    reminder.willShow(true, true);
    EXPECT_TRUE(reminder.isPending);
    EXPECT_EQ(reminder.menuTitle(), "Update Available…");
    EXPECT_EQ(reminder.menuSymbol(), "arrow.down.circle");
    reminder.clear();
    EXPECT_FALSE(reminder.isPending);
    EXPECT_FALSE(UpdateReminder::frameworkShowsScheduledUpdate(false));
}

}  // namespace
}  // namespace vz
