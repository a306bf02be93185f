/*
 * Checks EditorDragPayload's stored JSON. Each case is written byte for byte under its own key,
 * with the value under "_0", and reads back equal through both decode and exported/imported.
 * Reading refuses wrong types, unknown chip names, malformed ids and two known cases at once, and
 * imported reports each refusal as coderReadCorrupt. Unknown extra keys, whitespace and lowercase
 * ids are accepted, and data over maxBytes is refused.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/editing/EditorDragPayload.hpp"

namespace vz {
namespace {

using P = EditorDragPayload;

// A fixed id lets the expected JSON spell it out.
const UUID itemID = *UUID::parse("E621E1F8-C36C-495A-93FC-0C247A3E6E5F");

std::string storedText(const P& payload) {
    return stringFromData(payload.encoded());
}
std::optional<P> decode(std::string_view json) {
    return P::decode(dataFromString(json));
}

TEST(EditorDragPayload, StoredFormIsByteExact) {
    struct Case {
        P payload;
        const char* json;
    };
    const Case cases[] = {
        {P::newChip(EditorChipKind::keystroke), R"({"newChip":{"_0":"keystroke"}})"},
        {P::newChip(EditorChipKind::appleScript), R"({"newChip":{"_0":"appleScript"}})"},
        {P::existing(itemID), R"({"existing":{"_0":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"}})"},
        {P::action(itemID), R"({"action":{"_0":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F"}})"},
        {P::presetSlot(-1), R"({"presetSlot":{"_0":-1}})"},
        {P::menuItem({"File", "Save/Export \"Draft\""}),
         R"({"menuItem":{"_0":["File","Save\/Export \"Draft\""]}})"},
        {P::raycast("left-half"), R"({"raycast":{"_0":"left-half"}})"},
    };
    for (const auto& c : cases) {
        // The stored text must match exactly, so a slash in a menu title is written as \/ and a
        // quote as \".
        EXPECT_EQ(storedText(c.payload), c.json);
        EXPECT_EQ(P::decode(c.payload.encoded()), c.payload) << c.json;
        EXPECT_EQ(P::imported(c.payload.exported()), c.payload) << c.json;
    }
    // 30 is the full length of the keystroke text above, so nothing is added around it.
    EXPECT_EQ(storedText(P::newChip(EditorChipKind::keystroke)).size(), 30u);
    EXPECT_NE(P::existing(itemID), P::action(itemID));
    // existing and action with the same id differ in equality and hash, while the repeated
    // existing one collapses.
    std::unordered_set<P> set = {P::existing(itemID), P::action(itemID), P::existing(itemID)};
    EXPECT_EQ(set.size(), 2u);
}

TEST(EditorDragPayload, ReadingIsStrict) {
    const char* refused[] = {
        "",
        "[]",
        "{}",
        "not json",
        R"({"newChip":{"_0":"Keystroke"}})",
        R"({"newChip":{"_0":"button"}})",
        R"({"newChip":"keystroke"})",
        R"({"newChip":{"value":"keystroke"}})",
        R"({"newChip":{"_0":"keystroke"},"raycast":{"_0":"x"}})",
        R"({"existing":{"_0":"not-a-uuid"}})",
        R"({"action":{"_0":42}})",
        R"({"presetSlot":{"_0":"1"}})",
        R"({"presetSlot":{"_0":1.5}})",
        R"({"presetSlot":{"_0":true}})",
        R"({"menuItem":{"_0":["File",1]}})",
        R"({"menuItem":{"_0":"File"}})",
        R"({"raycast":{"_0":null}})",
    };
    for (const char* json : refused) {
        EXPECT_EQ(decode(json), std::nullopt) << json;
        const auto imported = P::imported(dataFromString(json));
        ASSERT_FALSE(imported.has_value()) << json;
        EXPECT_EQ(imported.error(), P::TransferError::coderReadCorrupt);
    }
    // Unknown keys inside the case and beside it are ignored when only one known case is present.
    EXPECT_EQ(decode(R"({"newChip":{"_0":"shell","extra":1},"other":{}})"),
              P::newChip(EditorChipKind::shell));
    EXPECT_EQ(decode(R"( { "menuItem" : { "_0" : [ "a/b" ] } } )"), P::menuItem({"a/b"}));
    EXPECT_EQ(decode(R"({"existing":{"_0":"e621e1f8-c36c-495a-93fc-0c247a3e6e5f"}})"),
              P::existing(itemID));
}

TEST(EditorDragPayload, DataOverTheLimitIsNotParsed) {
    // {"raycast":{"_0":"…"}} has 21 bytes around the id.
    const auto sized = [](std::size_t total) {
        return R"({"raycast":{"_0":")" + std::string(total - 21, 'x') + R"("}})";
    };
    ASSERT_EQ(sized(P::maxBytes).size(), P::maxBytes);
    // At exactly maxBytes the payload decodes; one byte more is refused.
    EXPECT_EQ(decode(sized(P::maxBytes)), P::raycast(std::string(P::maxBytes - 21, 'x')));
    EXPECT_EQ(decode(sized(P::maxBytes + 1)), std::nullopt);
    EXPECT_EQ(std::string(P::contentType), "app.vuviduzo.editor-item");
}

}  // namespace
}  // namespace vz
