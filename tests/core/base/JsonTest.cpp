/*
 * Tests the JSON helpers. The typed member reads are strict about kinds, and decodeEach keeps only
 * the elements that decode. Output has sorted keys and never throws, and nesting past maxDepth is
 * refused from the text before any parse recursion. JsonMembers splits a top-level object into
 * keys and raw value text without parsing the values, and writes such pairs back with sorted keys.
 */
#include "core/base/Json.hpp"

#include <gtest/gtest.h>

#include "core/base/DefaultsValue.hpp"
#include "core/base/JsonMembers.hpp"

namespace vz {
namespace {

// Returns inner wrapped in the given number of array levels, so nested(3) is "[[[1]]]" with depth
// 3.
std::string nested(int levels, const std::string& inner = "1") {
    return std::string(static_cast<std::size_t>(levels), '[') + inner +
           std::string(static_cast<std::size_t>(levels), ']');
}

TEST(Json, DecodeEachSkipsBadElementsAndKeepsTheRest) {
    auto list = Json::parse(R"([{"n": 1}, {"n": "two"}, 7, {"n": 3}, null])");
    ASSERT_TRUE(list);
    auto numbers =
        Json::decodeEach(*list, [](const nlohmann::json& e) { return Json::integer(e, "n"); });
    // "two", 7 and null fail the decoder and are dropped; the good elements keep their order.
    EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 3}));
    // A value that is not an array decodes to no elements.
    EXPECT_TRUE(Json::decodeEach(nlohmann::json::object(), [](const nlohmann::json& e) {
                    return Json::integer(e, "n");
                }).empty());
}

TEST(Json, MembersAreReadStrictlyByType) {
    auto object = *Json::parse(R"({"b": true, "i": 2, "f": 2.0, "h": 2.5, "s": "x", "one": 1})");
    EXPECT_EQ(Json::boolean(object, "b"), true);
    EXPECT_EQ(Json::boolean(object, "one"), std::nullopt);
    EXPECT_EQ(Json::integer(object, "b"), std::nullopt);
    EXPECT_EQ(Json::number(object, "b"), std::nullopt);
    EXPECT_EQ(Json::integer(object, "i"), 2);
    // Unlike the settings reads, a whole double such as 2.0 counts as an integer here, while 2.5
    // does not.
    EXPECT_EQ(Json::integer(object, "f"), 2);
    EXPECT_EQ(Json::integer(object, "h"), std::nullopt);
    EXPECT_EQ(Json::string(object, "i"), std::nullopt);
    EXPECT_EQ(Json::string(object, "missing"), std::nullopt);
    EXPECT_EQ(Json::string(nlohmann::json::array(), "s"), std::nullopt);
}

TEST(Json, OutputHasSortedKeysAndNeverThrows) {
    nlohmann::json object = {{"zeta", 1}, {"alpha", {{"b", 2}, {"a", 1}}}};
    EXPECT_EQ(Json::dumpSorted(object), R"({"alpha":{"a":1,"b":2},"zeta":1})");
    // The invalid byte 0xFF becomes U+FFFD, written as EF BF BD, instead of raising an exception.
    EXPECT_EQ(Json::dumpSorted(nlohmann::json("bad \xFF byte")), "\"bad \xEF\xBF\xBD byte\"");
    EXPECT_FALSE(Json::parse("{\"a\":").has_value());
}

TEST(Json, NestingDeeperThanTheLimitIsRefusedBeforeAnythingRecurses) {
    // Exactly maxDepth levels are accepted and one more is refused.
    EXPECT_TRUE(Json::parse(nested(Json::maxDepth)).has_value());
    EXPECT_FALSE(Json::parse(nested(Json::maxDepth + 1)).has_value());
    // A few kilobytes nested this deep used to overflow the stack of whoever read or printed it.
    EXPECT_FALSE(Json::parse("{\"k\": " + nested(50'000) + "}").has_value());
    // Brackets inside texts are not nesting, escaped quotes included.
    const std::string brackets(1000, '[');
    // The first string contains an escaped quote followed by brackets, and the second is 1000
    // brackets. The depth scan must see both as text.
    EXPECT_TRUE(Json::parse(R"({"a": "\"[[[", "b": ")" + brackets + "\"}").has_value());
    EXPECT_TRUE(Json::nestsWithin("[{}, [], {\"x\": 1}]", 2));
    // The empty array inside the object inside the array makes depth 3, one past the limit of 2.
    EXPECT_FALSE(Json::nestsWithin("[{\"x\": []}]", 2));

    // Values handed over already parsed are bounded the same way.
    auto deep = nlohmann::json::array();
    // The loop runs maxDepth times on a depth-1 array, so deep ends with maxDepth + 1 levels and
    // deep[0] with exactly maxDepth.
    for (int level = 1; level < Json::maxDepth + 1; ++level) {
        deep = nlohmann::json::array({std::move(deep)});
    }
    EXPECT_FALSE(DefaultsValue::fromJson(deep).has_value());
    EXPECT_TRUE(DefaultsValue::fromJson(deep[0]).has_value());
}

TEST(Json, ObjectMembersAreFoundWithoutReadingTheirValues) {
    const std::string deep = nested(50'000);
    // The values are views into the text.
    const std::string text =
        " { \"a\" : {\"x\": \"},{\\\"\"} , \"b\\u00e9\":" + deep + ",\"c\":[1, \"]\"]\n}\n";
    const auto members = JsonMembers::objectMembers(text);
    ASSERT_TRUE(members);
    ASSERT_EQ(members->size(), 3u);
    EXPECT_EQ((*members)[0].key, "a");
    EXPECT_EQ((*members)[0].value, R"({"x": "},{\""})");
    EXPECT_EQ((*members)[1].key, "b\u00e9");
    EXPECT_EQ((*members)[1].value, deep);
    EXPECT_EQ((*members)[2].value, R"([1, "]"])");
    EXPECT_EQ(JsonMembers::objectMembers("{}")->size(), 0u);

    for (const char* broken : {"", "[]", "7", "{", "{\"a\"}", "{\"a\": }", "{\"a\": 1,}",
                               "{\"a\": [1}", "{\"a\": \"open}", "{a: 1}", "{\"a\": 1} x"}) {
        EXPECT_FALSE(JsonMembers::objectMembers(broken)) << broken;
    }

    // Written back with sorted keys, values as they were; the later of two equal keys wins.
    EXPECT_EQ(JsonMembers::objectText({{"b", "2"}, {"a", deep}, {"b", "[3]"}}),
              "{\"a\":" + deep + ",\"b\":[3]}");
}

}  // namespace
}  // namespace vz
