/*
 * Checks URLComponents::parse on a full reference with user, password, port, path, query and
 * fragment, on a mailto address with no authority, a bracketed IPv6 host, a relative path and an
 * empty file host, then on inputs it must reject.
 */
#include "core/base/URLComponents.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(URLComponents, SplitsAValidReference) {
    // The host keeps its case, the path keeps its percent escape undecoded, and the query may
    // contain a slash.
    auto url = URLComponents::parse("https://user:pw@Example.com:8443/a/b%20c?q=1&r=/x#frag");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->user, "user");
    EXPECT_EQ(url->password, "pw");
    EXPECT_EQ(url->host, "Example.com");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->path, "/a/b%20c");
    EXPECT_EQ(url->query, "q=1&r=/x");
    EXPECT_EQ(url->fragment, "frag");

    auto mail = URLComponents::parse("mailto:someone@example.com");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->scheme, "mailto");
    EXPECT_EQ(mail->host, std::nullopt);
    EXPECT_EQ(mail->path, "someone@example.com");

    auto ipv6 = URLComponents::parse("http://[::1]:80/");
    ASSERT_TRUE(ipv6);
    EXPECT_EQ(ipv6->host, "[::1]");
    EXPECT_EQ(ipv6->port, 80);

    auto relative = URLComponents::parse("/appcast.xml");
    ASSERT_TRUE(relative);
    EXPECT_EQ(relative->scheme, std::nullopt);
    // An empty authority gives an empty host rather than a null one, unlike the mailto address
    // above.
    EXPECT_EQ(URLComponents::parse("file:///tmp")->host, "");
}

TEST(URLComponents, RejectsWhatTheGrammarDoesNot) {
    // Each input breaks one rule: a space in host or path, a bad or short percent escape, a port
    // out of range or holding a letter, a scheme starting with a digit, angle brackets, an
    // unclosed bracket, raw non-ASCII bytes.
    for (const char* bad :
         {"https://a b.com/", "https://example.com/a b", "https://x.com/%zz", "https://x.com/%4",
          "https://x.com:99999/", "https://x.com:8a/", "1http://x.com", "https://x.com/<script>",
          "http://[::1/", "https://x.com/\xC3\xA9"}) {
        EXPECT_FALSE(URLComponents::parse(bad).has_value()) << bad;
    }
}

}  // namespace
}  // namespace vz
