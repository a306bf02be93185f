/*
 * Checks Crypto's SHA-256, HMAC-SHA-256, random bytes, constant-time comparison and strict Base64
 * against fixed expected outputs. It then checks how UUID formats and parses its text, and which
 * version and variant bits random and name-based UUIDs carry. Digests are compared as lowercase
 * hex from Crypto::hex.
 */
#include "core/base/Crypto.hpp"

#include <gtest/gtest.h>

#include <set>

#include "core/base/UUID.hpp"

namespace vz {
namespace {

// The last input is 56 bytes; with the padding byte and the 8-byte length that makes 65, so
// hashing it takes a second 64-byte block.
TEST(Crypto, Sha256PublishedVectors) {
    EXPECT_EQ(Crypto::hex(Crypto::sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Crypto::hex(Crypto::sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(
        Crypto::hex(Crypto::sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
        "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

// In the third case, the 131-byte key exceeds SHA-256's 64-byte block, so it is hashed before use.
TEST(Crypto, HmacSha256Rfc4231Vectors) {
    // Test case 1: key of twenty 0x0b bytes.
    EXPECT_EQ(Crypto::hex(Crypto::hmacSha256(Data(20, 0x0b), "Hi There")),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    // Test case 2: a short key.
    EXPECT_EQ(
        Crypto::hex(Crypto::hmacSha256(dataFromString("Jefe"), "what do ya want for nothing?")),
        "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Test case 6: a key longer than the block.
    EXPECT_EQ(Crypto::hex(Crypto::hmacSha256(
                  Data(131, 0xaa), "Test Using Larger Than Block-Size Key - Hash Key First")),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Crypto, RandomBytesAndConstantTimeEquality) {
    auto a = Crypto::randomBytes(32);
    auto b = Crypto::randomBytes(32);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->size(), 32u);
    // Two independent 32-byte draws are expected to differ; a match by chance is negligible.
    EXPECT_NE(*a, *b);
    EXPECT_TRUE(Crypto::constantTimeEqual(*a, *a));
    EXPECT_FALSE(Crypto::constantTimeEqual(*a, *b));
    // Inputs of different lengths compare unequal, and two empty inputs compare equal.
    EXPECT_FALSE(Crypto::constantTimeEqual(std::string_view("abc"), std::string_view("abcd")));
    EXPECT_TRUE(Crypto::constantTimeEqual(std::string_view(""), std::string_view("")));
}

TEST(Crypto, Base64IsStrict) {
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    };
    // Each accepted case must also encode back to exactly its text. The rejected ones cover
    // missing or partial padding, too much padding, whitespace, padding mid-string, the URL-safe
    // alphabet and misplaced '='.
    const Case cases[] = {
        {"", ""},
        {"Zg==", "f"},
        {"Zm8=", "fo"},
        {"Zm9v", "foo"},
        {"Zm9vYg==", "foob"},
        {"Zg", std::nullopt},
        {"Zg=", std::nullopt},
        {"Z===", std::nullopt},
        {"Zm9v\n", std::nullopt},
        {"Zm 9", std::nullopt},
        {"Zg==Zg==", std::nullopt},
        {"Zm-_", std::nullopt},
        {"A=B=", std::nullopt},
    };
    for (const auto& c : cases) {
        auto decoded = Crypto::base64Decode(c.text);
        if (c.bytes) {
            ASSERT_TRUE(decoded.has_value()) << c.text;
            EXPECT_EQ(stringFromData(*decoded), *c.bytes) << c.text;
            EXPECT_EQ(Crypto::base64Encode(*c.bytes), c.text);
        } else {
            EXPECT_FALSE(decoded.has_value()) << c.text;
        }
    }
    // 32 bytes are ten full 3-byte groups plus 2 left over, giving 11 groups of 4 characters, 44
    // in all, ending with one '='.
    EXPECT_EQ(Crypto::base64Encode(Data(32, 0)).size(), 44u);
}

TEST(UUID, TextFormIsUpperCaseAndParsesEitherCase) {
    // Lowercase input is accepted, while output is always uppercase.
    auto id = UUID::parse("e621e1f8-c36c-495a-93fc-0c247a3e6e5f");
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(id->uuidString(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F");
    EXPECT_EQ(UUID::parse(id->uuidString()), id);
    // Rejects, in order: empty text, no hyphens, a non-hex G, braces around a short last group,
    // and an underscore as separator.
    for (const char* bad :
         {"", "E621E1F8C36C495A93FC0C247A3E6E5F", "E621E1F8-C36C-495A-93FC-0C247A3E6E5G",
          "{E621E1F8-C36C-495A-93FC-0C247A3E6E5}", "E621E1F8-C36C-495A-93FC_0C247A3E6E5F"}) {
        EXPECT_FALSE(UUID::parse(bad).has_value()) << bad;
    }
}

TEST(UUID, RandomAndNameBasedCarryTheirVersionAndVariant) {
    std::set<UUID> seen;
    for (int i = 0; i < 100; ++i) {
        auto id = UUID::random();
        // The version is the high nibble of byte 6. The variant is the top two bits of byte 8,
        // which must be binary 10.
        EXPECT_EQ(id.bytes()[6] >> 4, 4);
        EXPECT_EQ(id.bytes()[8] & 0xC0, 0x80);
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100u);

    // The literals are split so that each \x1F escape is not followed by a hex digit such as c or
    // 0, which would extend the escape. The 0x1F bytes separate the fields.
    auto named = UUID::nameBased(
        "preset\x1F"
        "com.apple.Safari\x1F"
        "0\x1F"
        "File\x1FNew Tab");
    EXPECT_EQ(named, UUID::nameBased("preset\x1F"
                                     "com.apple.Safari\x1F"
                                     "0\x1F"
                                     "File\x1FNew Tab"));
    // Name-based UUIDs carry version 5 and the same variant bits as random ones.
    EXPECT_EQ(named.bytes()[6] >> 4, 5);
    EXPECT_EQ(named.bytes()[8] & 0xC0, 0x80);
    // The rest of the bytes are SHA-256's first sixteen.
    auto digest = Crypto::sha256(
        "preset\x1F"
        "com.apple.Safari\x1F"
        "0\x1F"
        "File\x1FNew Tab");
    EXPECT_EQ(named.bytes()[0], digest[0]);
    EXPECT_EQ(named.bytes()[15], digest[15]);
    // Only the version nibble of byte 6 is replaced; its low nibble still comes from the digest.
    EXPECT_EQ(named.bytes()[6] & 0x0F, digest[6] & 0x0F);
}

}  // namespace
}  // namespace vz
