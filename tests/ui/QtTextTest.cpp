/*
 * UTF-8 text in several scripts, with an emoji, must come back unchanged from QString.
 */
#include "ui/base/QtText.hpp"

#include <gtest/gtest.h>

namespace vz {
namespace {

TEST(QtText, TextsRoundTripThroughQString) {
    const std::string text = "Grüße ไทย 日本 👍🏽";
    EXPECT_EQ(QtText::fromQString(QtText::toQString(text)), text);
}

}  // namespace
}  // namespace vz
