/*
 * Tests the Keystroke value type. It keeps only four modifier bits (0x1B00) and at most twelve
 * label characters, writes sorted JSON and reads JSON back leniently. It also has a canonical form
 * for comparing keys, display text, a layout warning, and conversion between its modifiers and
 * event flags.
 */
#include <gtest/gtest.h>

#include "core/base/Json.hpp"
#include "core/commands/Keystroke.hpp"
#include "core/commands/KeystrokeFlags.hpp"

namespace vz {
namespace {

TEST(Keystroke, KeepsOnlyTheFourModifiersAndTwelveCharacters) {
    // 0x1F00 | 0x1 keeps only 0x1B00, and the 20-letter label is cut to its first twelve letters.
    Keystroke k(12, 0x1F00 | 0x1, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(k.modifiers(), 0x1B00u);
    EXPECT_EQ(k.label(), "ABCDEFGHIJKL");
    // Characters, not bytes: a flag and an accented letter are one character each.
    Keystroke wide(0, 0, "🇹🇭e\u0301abcdefghijklm");
    // The flag is one character and e plus the combining accent become é. That is two characters,
    // leaving ten Latin letters for a total of twelve.
    EXPECT_EQ(wide.label(), "🇹🇭\u00E9abcdefghij");
}

TEST(Keystroke, PayloadIsSortedJsonThatReadsBack) {
    Keystroke quit(12, HotKey::command, "Q", "com.apple.keylayout.US");
    // Keys come out in alphabetical order. Command is 256 (0x100).
    EXPECT_EQ(quit.payload(),
              R"({"keyCode":12,"label":"Q","layoutID":"com.apple.keylayout.US","modifiers":256,)"
              R"("viaEventTap":false})");
    EXPECT_EQ(Keystroke::parse(quit.payload()), quit);

    Keystroke plain(53, 0, "", std::nullopt, true);
    // With no layout ID, the layoutID key is left out.
    EXPECT_EQ(plain.payload(), R"({"keyCode":53,"label":"","modifiers":0,"viaEventTap":true})");
    EXPECT_EQ(Keystroke::parse(plain.payload()), plain);
}

TEST(Keystroke, LenientReading) {
    struct Case {
        const char* payload;
        std::optional<Keystroke> expected;
    };
    const Case cases[] = {
        {R"({"keyCode":12})", Keystroke(12, 0, "")},
        {R"({"keyCode":127})", Keystroke(127, 0, "")},
        {R"({"keyCode":12.0,"extra":[1]})", Keystroke(12, 0, "")},
        {R"({"keyCode":128})", std::nullopt},
        {R"({"keyCode":-1})", std::nullopt},
        {R"({"keyCode":"12"})", std::nullopt},
        {R"({"keyCode":1.5})", std::nullopt},
        {R"({"keyCode":true})", std::nullopt},
        {R"({"label":"Q"})", std::nullopt},
        {R"([12])", std::nullopt},
        {"not json", std::nullopt},
        {"", std::nullopt},
        {R"({"keyCode":1,"modifiers":7936})", Keystroke(1, 0x1B00, "")},  // 0x1F00
        {R"({"keyCode":1,"modifiers":"256"})", Keystroke(1, 0, "")},
        {R"({"keyCode":1,"modifiers":-256})", Keystroke(1, 0, "")},
        {R"({"keyCode":1,"modifiers":4294967552})", Keystroke(1, 0, "")},  // past 32 bits
        {R"({"keyCode":1,"label":7,"layoutID":null,"viaEventTap":"yes"})", Keystroke(1, 0, "")},
        {R"({"keyCode":1,"label":"ABCDEFGHIJKLMNOPQRST","layoutID":"x.y","viaEventTap":true})",
         Keystroke(1, 0, "ABCDEFGHIJKL", "x.y", true)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Keystroke::parse(c.payload), c.expected) << c.payload;
    }
    // fromJson reports why a key code was refused.
    auto outOfRange = Keystroke::fromJson(*Json::parse(R"({"keyCode":300})"));
    ASSERT_FALSE(outOfRange);
    EXPECT_EQ(outOfRange.error().message, "key code out of range");
}

TEST(Keystroke, CanonicalFormIgnoresLabelLayoutAndTap) {
    Keystroke a(12, HotKey::command | HotKey::shift, "Q", "com.apple.keylayout.US", true);
    Keystroke b(12, HotKey::command | HotKey::shift, "x");
    // Only the key code and the masked modifiers count: command (256) plus shift (512) gives 768.
    EXPECT_EQ(a.canonical(), "code=12;mods=768");
    EXPECT_EQ(b.canonical(), a.canonical());
    EXPECT_EQ(Keystroke::canonical(a.payload()), "code=12;mods=768");
    // A payload that does not parse has no canonical form.
    EXPECT_EQ(Keystroke::canonical("not json"), std::nullopt);
}

TEST(Keystroke, DisplayText) {
    // Modifiers are shown in the order ⌃⌥⇧⌘, and an empty label is shown as # followed by the key
    // code.
    EXPECT_EQ(Keystroke(40, 0x1B00, "K").displayText(), "⌃⌥⇧⌘K");
    EXPECT_EQ(Keystroke(53, 0, "").displayText(), "#53");
    EXPECT_EQ(Keystroke(53, HotKey::option | HotKey::command, "").displayText(), "⌥⌘#53");
}

TEST(Keystroke, LayoutWarning) {
    Keystroke recorded(0, 0, "A", "com.apple.keylayout.German");
    // A difference is only reported when both the recorded and the current layout are known and
    // they differ.
    EXPECT_TRUE(recorded.layoutDiffers("com.apple.keylayout.US"));
    EXPECT_FALSE(recorded.layoutDiffers("com.apple.keylayout.German"));
    EXPECT_FALSE(recorded.layoutDiffers(std::nullopt));
    EXPECT_FALSE(Keystroke(0, 0, "A").layoutDiffers("com.apple.keylayout.US"));
    // The com.apple.keylayout. prefix is removed from the name; an ID without it is shown whole.
    EXPECT_EQ(Keystroke::layoutWarning("com.apple.keylayout.German"),
              "Recorded with the German keyboard layout. With the current layout this key may "
              "type something else.");
    EXPECT_EQ(Keystroke::layoutWarning("Dvorak"),
              "Recorded with the Dvorak keyboard layout. With the current layout this key may type "
              "something else.");
}

TEST(KeystrokeFlags, ConvertsTheFourModifiers) {
    EXPECT_EQ(KeystrokeFlags::event(0x1B00), 0x1E0000u);
    // Bits outside the four modifiers are dropped when converting; caps lock and function are
    // dropped on the way back.
    EXPECT_EQ(KeystrokeFlags::event(0x1B00 | 0x400 | 0x1), 0x1E0000u);
    EXPECT_EQ(
        KeystrokeFlags::carbon(0x1E0000 | KeystrokeFlags::capsLock | KeystrokeFlags::function),
        0x1B00u);
    EXPECT_EQ(KeystrokeFlags::carbon(KeystrokeFlags::shift), 0x200u);

    // Going from event flags drops caps lock, leaves viaEventTap off, and gives back the event
    // flags through event().
    auto fromEvent =
        Keystroke::fromEventFlags(12, KeystrokeFlags::command | KeystrokeFlags::capsLock, "Q");
    EXPECT_EQ(fromEvent.modifiers(), HotKey::command);
    EXPECT_FALSE(fromEvent.viaEventTap());
    EXPECT_EQ(fromEvent.event(), (KeystrokeEvent{12, KeystrokeFlags::command}));
}

}  // namespace
}  // namespace vz
