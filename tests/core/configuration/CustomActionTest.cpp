/*
 * Checks the custom command model: a CustomAction's defaults, time-limit clamping, validation
 * messages, button and scope, and the keystroke denylist that decides approval. It also covers
 * loading and saving through CustomActionStore in a MemoryDefaults, and how CustomActionRow puts
 * custom buttons before filler ones. Finally it checks the bytes ActionApproval builds for an
 * action and its constant-time comparison. Stored data is fed as JSON text, so malformed elements,
 * duplicate ids and unusual names exercise the loader's per-element recovery.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/base/Json.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/commands/ActionApproval.hpp"
#include "core/commands/KeystrokeDenylist.hpp"
#include "core/configuration/AppSet.hpp"
#include "core/configuration/CustomActionRow.hpp"
#include "core/configuration/CustomActionStore.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "tests/support/FixedIDs.hpp"

namespace vz {
namespace {

using test::idA;
using test::idB;

// Builds a keystroke payload through Keystroke's own encoding, so the tests never spell out its
// text format.
std::string keystrokePayload(std::uint16_t code, std::uint32_t mods, const char* label) {
    return Keystroke(code, mods, label).payload();
}

// A missing symbol is replaced by the kind's default, terminal for shell, but an empty string is
// kept as a choice of no symbol. Time limits are clamped into 1 through 60 seconds, and any
// non-finite value, infinity or NaN, falls back to 10.
TEST(CustomAction, InitializerFillsTheSymbolAndClampsTheTimeLimit) {
    CustomAction a(idA, "Run", std::nullopt, CustomActionKind::shell, "ls");
    EXPECT_EQ(a.symbol, "terminal");
    EXPECT_EQ(CustomAction(idA, "Run", "", CustomActionKind::shell, "ls").symbol, "");
    struct Case {
        double in, out;
    };
    // For example, 0.5 rises to 1 and 300 drops to 60, while 1 and 30 are already inside the range
    // and stay as they are.
    for (auto c : {Case{0.5, 1}, Case{1, 1}, Case{30, 30}, Case{300, 60},
                   Case{std::numeric_limits<double>::infinity(), 10},
                   Case{std::numeric_limits<double>::quiet_NaN(), 10}}) {
        EXPECT_EQ(CustomAction::clampTimeout(c.in), c.out) << c.in;
    }
}

// Only the first problem is reported, and a blank name wins over a bad payload, so the first row's
// ftp link is never checked. URL payloads are trimmed before the policy check, and a script of
// only newlines counts as empty. App text goes through the AppTarget rules and shortcut text
// through ShortcutName. A keystroke payload that does not decode asks for keys to be recorded.
TEST(CustomAction, ProblemsWithTheirExactMessages) {
    SimProcessEnvironment process;
    auto make = [](const char* name, CustomActionKind kind, const char* payload) {
        return CustomAction(idA, name, std::nullopt, kind, payload);
    };
    struct Case {
        CustomAction action;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {make("   ", CustomActionKind::url, "ftp://x"), "Give the custom command a name."},
        {make("Go", CustomActionKind::url, "ftp://example.com"),
         "Use an http, https, mailto or Raycast link."},
        {make("Go", CustomActionKind::url, " https://example.com "), std::nullopt},
        {make("Go", CustomActionKind::appleScript, "\n\n"), "Type the script."},
        {make("Go", CustomActionKind::shell, "ls"), std::nullopt},
        {make("Go", CustomActionKind::app, "Text Edit"),
         "Choose an app, or type its desktop entry id."},
        {make("Go", CustomActionKind::app, "com.apple.Safari"), std::nullopt},
        {make("Go", CustomActionKind::app, "gnumeric"), std::nullopt},
        {make("Go", CustomActionKind::shortcut, "-x"), "A shortcut name cannot start with “-”."},
        {make("Go", CustomActionKind::keystroke, "{}"), "Record the keys to send."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.action.problem(process), c.problem) << c.action.name << " " << c.action.payload;
    }
}

// The title keeps the spaces as typed while the label is trimmed. A blank name falls back to a
// label chosen by kind, Open Link for URLs.
TEST(CustomAction, ButtonShowsTheUntrimmedTitleAndALabelFromTheBareName) {
    CustomAction a(idA, "  Deploy  ", "", CustomActionKind::shell, "make deploy");
    auto button = a.button();
    EXPECT_EQ(button.title, "  Deploy  ");
    EXPECT_EQ(button.label, "Deploy");
    EXPECT_EQ(button.symbol, "terminal");
    // The literal is split after \x1F because a hex escape would otherwise swallow the hex letters
    // a and c that follow. The adjacent literals join into one element, so the path has two parts:
    // the marker word and the id string.
    EXPECT_EQ(button.path, (std::vector<std::string>{"\x1F"
                                                     "action",
                                                     idA.uuidString()}));
    EXPECT_EQ(button.custom, idA);
    EXPECT_EQ(CustomAction(idA, " ", "x", CustomActionKind::url, "").button().label, "Open Link");
}

// An action without a bundle id applies everywhere, including when no app is known. A scoped
// action needs an exact, case-sensitive match and never applies when there is no app. Approval is
// required for a denied keystroke, for a payload that does not decode as a keystroke, and for
// AppleScript, but not for a link.
TEST(CustomAction, ScopeAndApproval) {
    CustomAction everywhere(idA, "A", std::nullopt, CustomActionKind::url, "https://a");
    CustomAction safariOnly(idB, "B", std::nullopt, CustomActionKind::url, "https://b",
                            "com.apple.Safari");
    EXPECT_TRUE(everywhere.applies(std::nullopt));
    EXPECT_FALSE(safariOnly.applies(std::nullopt));
    EXPECT_FALSE(safariOnly.applies("com.apple.safari"));
    EXPECT_TRUE(safariOnly.applies("com.apple.Safari"));

    auto keys = [](std::string payload) {
        return CustomAction(idA, "K", std::nullopt, CustomActionKind::keystroke, payload);
    };
    EXPECT_TRUE(keys(keystrokePayload(12, 0x100, "Q")).requiresApproval());
    EXPECT_FALSE(keys(keystrokePayload(13, 0x100, "W")).requiresApproval());
    EXPECT_TRUE(keys("not a keystroke").requiresApproval());
    EXPECT_TRUE(CustomAction(idA, "S", std::nullopt, CustomActionKind::appleScript, "x")
                    .requiresApproval());
    EXPECT_FALSE(everywhere.requiresApproval());
}

// A keystroke is denied by key code and modifiers with the 0x400 bit ignored, so 0x500 is denied
// just as 0x100 is. It is also denied by label, trimmed and compared without case, under the same
// modifiers. So Q under 0x900 passes, yet code 53 with its label under 0x900 is denied. An empty
// payload is denied outright.
TEST(KeystrokeDenylist, DeniesByCodeOrByLabel) {
    EXPECT_TRUE(KeystrokeDenylist::isDenied(12, 0x100));
    EXPECT_TRUE(KeystrokeDenylist::isDenied(12, 0x500)) << "caps lock does not count";
    EXPECT_FALSE(KeystrokeDenylist::isDenied(13, 0x100));
    EXPECT_TRUE(KeystrokeDenylist::isDenied(Keystroke(0, 0x100, " q ")));
    EXPECT_FALSE(KeystrokeDenylist::isDenied(Keystroke(0, 0x900, "Q")));
    EXPECT_TRUE(KeystrokeDenylist::isDenied(Keystroke(53, 0x900, "⎋")));
    EXPECT_TRUE(KeystrokeDenylist::isDeniedPayload(""));
}

// Loading skips bad elements and keeps going: the number, the string, the record without a payload
// and the one whose kind is Shell, a case-sensitive mismatch. Ids compare without case, so the
// last record, ending in 0A, duplicates the first and is dropped, leaving two of seven. Missing
// fields get defaults: symbol link for url and pinned true. Stored timeouts are clamped on read,
// 0.5 to 1 and 300 to 60.
TEST(CustomActionStore, LoadsElementByElementAndTheFirstIdWins) {
    const std::string list = R"([
        {"id": "00000000-0000-4000-8000-00000000000a", "name": "A", "kind": "url",
         "payload": "https://a", "timeout": 0.5},
        7, "text", {"id": "00000000-0000-4000-8000-00000000000c", "name": "no payload",
                    "kind": "url"},
        {"id": "00000000-0000-4000-8000-00000000000d", "name": "bad kind", "kind": "Shell",
         "payload": "ls"},
        {"id": "00000000-0000-4000-8000-00000000000b", "name": "B", "kind": "shell",
         "payload": "ls", "symbol": "", "pinned": false, "timeout": 300, "bundleID": null},
        {"id": "00000000-0000-4000-8000-00000000000A", "name": "A again", "kind": "url",
         "payload": "https://x"}
    ])";
    MemoryDefaults defaults;
    defaults.set(CustomActionStore::key, dataFromString(list));
    auto actions = CustomActionStore::load(defaults);
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].id, idA);
    EXPECT_EQ(actions[0].name, "A");
    EXPECT_EQ(actions[0].symbol, "link");
    EXPECT_TRUE(actions[0].pinned);
    EXPECT_EQ(actions[0].timeout(), 1);
    EXPECT_EQ(actions[1].symbol, "");
    EXPECT_FALSE(actions[1].pinned);
    EXPECT_EQ(actions[1].timeout(), 60);
    EXPECT_EQ(actions[1].bundleID, std::nullopt);

    // Saving and then loading must give back the same list. Data that is not JSON loads as an
    // empty list instead of failing.
    CustomActionStore::save(actions, defaults);
    EXPECT_EQ(CustomActionStore::load(defaults), actions);
    defaults.set(CustomActionStore::key, "not data");
    EXPECT_TRUE(CustomActionStore::load(defaults).empty());
}

// A stored name is read as one clean line of the length a name is given; a clean name reads
// back exactly as written, spaces at its ends included, so saving leaves it as it was. An app
// set's stored app name is read the same way.
TEST(CustomActionStore, StoredNamesAreReadAsOneCleanBoundedLine) {
    // Action names are cut to 23 characters, here Name plus 18 x, followed by an ellipsis. The
    // bidi override, bell and escape characters are removed while the text after the escape stays,
    // and CRLF becomes one space.
    const std::string megabyte(1 << 20, 'x');
    const std::pair<std::string, std::string> cases[] = {
        {"  Word  ", "  Word  "},
        {"Big\u202E\a\x1B[31mgnp.exe\r\nnext", "Big[31mgnp.exe next"},
        {"Name " + megabyte, "Name " + std::string(18, 'x') + "…"},
    };
    for (const auto& [stored, read] : cases) {
        const nlohmann::json record = {
            {"id", idA.uuidString()}, {"name", stored}, {"kind", "url"}, {"payload", "https://a"}};
        MemoryDefaults defaults;
        defaults.set(CustomActionStore::key,
                     dataFromString(Json::dumpSorted(nlohmann::json::array({record}))));
        const auto actions = CustomActionStore::load(defaults);
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].name, read) << stored.substr(0, 20);

        const nlohmann::json set = {
            {"bundleID", "com.a"}, {"appName", stored}, {"items", nlohmann::json::array()}};
        const auto app = AppSet::fromJson(set);
        ASSERT_TRUE(app);
        // App names have a longer limit: 99 characters, Name plus 94 x, then an ellipsis. So only
        // the very long case reads differently from the action name.
        EXPECT_EQ(app->appName, stored.size() < 100 ? read : "Name " + std::string(94, 'x') + "…");
    }
}

// The action scoped to com.other is left out when no app is given, so three custom buttons remain.
// A limit of zero or below yields no buttons at all.
TEST(CustomActionRow, CustomButtonsComeFirstAndTheRowFillsTheRest) {
    std::vector<CustomAction> actions;
    for (int i = 0; i < 3; ++i) {
        actions.emplace_back(UUID::random(), "C" + std::to_string(i), std::nullopt,
                             CustomActionKind::url, "https://x");
    }
    actions.emplace_back(UUID::random(), "other app", std::nullopt, CustomActionKind::url,
                         "https://x", "com.other");
    EXPECT_TRUE(CustomActionRow::buttons(actions, std::nullopt, 0).empty());
    EXPECT_TRUE(CustomActionRow::buttons(actions, std::nullopt, -3).empty());
    auto custom = CustomActionRow::buttons(actions, std::nullopt, 10);
    ASSERT_EQ(custom.size(), 3u);

    int asked = -1;
    // merge passes the room left to the filler callback and keeps no more of its result than that
    // room. Of the five menu buttons offered, three are kept, and the custom buttons stay in
    // front.
    auto row = CustomActionRow::merge(custom, 10, [&](int room) {
        asked = room;
        return std::vector<StripButton>(5, StripButton{.title = "menu"});
    });
    EXPECT_EQ(asked, 3);
    ASSERT_EQ(row.size(), 6u);
    EXPECT_EQ(row[0].title, "C0");
    EXPECT_EQ(row[5].title, "menu");
}

// The message is the kind name, a NUL, then the payload; a hot key adds a NUL and
// hotkey=code;modifiers. The modifiers 0x1800 | 0x400 make 7168, but the message holds 6144
// because the 0x400 bit is dropped. Keystroke payloads are rewritten as code and mods, so 0x100
// and 0x500 both become mods=256 and give equal bytes. A payload that does not decode is kept
// after invalid:.
TEST(ActionApproval, MessageBytes) {
    auto bytes = ActionApproval::message(CustomActionKind::shell, "abc", std::nullopt);
    EXPECT_EQ(bytes, dataFromString(std::string("shell\0abc", 9)));
    auto withKey =
        ActionApproval::message(CustomActionKind::shell, "abc", HotKey{40, 0x1800 | 0x400, "K"});
    EXPECT_EQ(withKey, dataFromString(std::string("shell\0abc\0hotkey=40;6144", 24)));

    auto capsOff = ActionApproval::message(CustomActionKind::keystroke,
                                           keystrokePayload(12, 0x100, "Q"), std::nullopt);
    auto capsOn = ActionApproval::message(CustomActionKind::keystroke,
                                          keystrokePayload(12, 0x500, "Q"), std::nullopt);
    EXPECT_EQ(capsOff, capsOn);
    EXPECT_EQ(capsOff, dataFromString(std::string("keystroke\0code=12;mods=256", 26)));
    EXPECT_EQ(ActionApproval::message(CustomActionKind::keystroke, "junk", std::nullopt),
              dataFromString(std::string("keystroke\0invalid:junk", 22)));
    // constantTimeEqual agrees with byte equality on these inputs, including two messages of
    // different lengths.
    EXPECT_TRUE(ActionApproval::constantTimeEqual(capsOff, capsOn));
    EXPECT_FALSE(ActionApproval::constantTimeEqual(capsOff, bytes));
}

}  // namespace
}  // namespace vz
