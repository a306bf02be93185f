#include "ui/base/DisplayText.hpp"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>

#include "support/QtTestApp.hpp"

namespace vz {
namespace {

TEST(DisplayText, OutsideTextIsDrawnOnOneLineWithNothingHiddenOrReordered) {
    const QString isolate = QString(QChar(0x2068)), end = QString(QChar(0x2069));
    const struct {
        std::string given;
        QString shown;
    } cases[] = {
        {"Save As…", QStringLiteral("Save As…")},
        {"Grüße ไทย 日本 👍🏽", QStringLiteral("Grüße ไทย 日本 👍🏽")},
        // Tabs and line breaks of any kind become one space; other controls go.
        {"Open\tRecent\r\n\nFile", QStringLiteral("Open Recent File")},
        {"a\u2028b\u0085c", QStringLiteral("a b c")},
        {"\x1b[31mRed\x07\x7f", QStringLiteral("[31mRed")},
        {std::string("Nul\0Byte", 8), QStringLiteral("NulByte")},
        // An override cannot turn "gnp.exe" round; embeddings and isolates go too.
        {"invoice\u202Egnp.exe", QStringLiteral("invoicegnp.exe")},
        {"\u202Ba\u202C\u2067b\u2069", QStringLiteral("ab")},
        // Right-to-left letters stay, isolated, so that they cannot reorder what follows.
        {"שמור בשם", isolate + QStringLiteral("שמור בשם") + end},
        {"Open \u202Eملف", isolate + QStringLiteral("Open ملف") + end},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayText::line(c.given), c.shown) << c.given;
    }
}

TEST(DisplayText, TheIsolatesDrawNothingOfTheirOwn) {
    testing::qtApp();
    const QFont font;
    const QFontMetricsF metrics(font);
    const QString hebrew = QStringLiteral("שמור");
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(DisplayText::line(hebrew.toStdString())),
                     metrics.horizontalAdvance(hebrew));
}

}  // namespace
}  // namespace vz
