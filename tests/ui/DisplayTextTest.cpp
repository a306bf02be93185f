#include "ui/base/DisplayText.hpp"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QLabel>
#include <QMessageBox>
#include <QTextDocument>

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

// A text of any length gives a line of at most `longest` characters, reading only its start; a
// line cut short ends in "…".
TEST(DisplayText, ALongTextIsCutToTheLongestLine) {
    const std::string huge = "\u202E\aName\r\n" + std::string(8 << 20, 'x');
    const QString shown = DisplayText::line(huge);
    EXPECT_EQ(shown.size(), DisplayText::longest);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Name x")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("xx…")));
    EXPECT_EQ(DisplayText::line(QString::fromStdString(huge)), shown);
    // Characters outside the first plane count once; the isolates come on top.
    const QString hebrew = DisplayText::line("\U0001F44D\u05E9" + std::string(8 << 20, 'x'));
    EXPECT_EQ(hebrew.size(), DisplayText::longest + 3);
    EXPECT_TRUE(hebrew.startsWith(QChar(0x2068) + QStringLiteral("\U0001F44D\u05E9x")));
    EXPECT_TRUE(hebrew.endsWith(QStringLiteral("x…") + QChar(0x2069)));
    // Exactly as long as a line may be, or longer only by what is not shown: whole, no mark.
    const std::string full(static_cast<std::size_t>(DisplayText::longest), 'x');
    EXPECT_EQ(DisplayText::line(full + "\a\u202E"), QString::fromStdString(full));
    // No space before the mark.
    EXPECT_EQ(DisplayText::line(std::string(DisplayText::longest - 2, 'x') + " \n yz"),
              QString::fromStdString(std::string(DisplayText::longest - 2, 'x')) + QChar(0x2026));
}

// A long path keeps its start and its file's name, with an ellipsis for the middle; a message
// that quotes one keeps its words.
TEST(DisplayText, ALongPathIsCutInItsMiddleAndKeepsItsFileName) {
    std::string folder = "/home/u";
    while (folder.size() < 1150) {
        folder += "/" + std::string(200, 'd');
    }
    const std::string kept = folder + "/app.vuviduzo.Vuviduzo.json.unreadable-1";
    const QChar ellipsis(0x2026);
    const struct {
        std::string given;
        QString start;
        QString end;
    } cases[] = {
        {"/home/u/.config/vuviduzo/app.json", QStringLiteral("/home/u/.config/vuviduzo/app.json"),
         QString()},
        {kept, QStringLiteral("/home/u/ddd"),
         ellipsis + QStringLiteral("/app.vuviduzo.Vuviduzo.json.unreadable-1")},
        // A name too long to keep whole keeps its end.
        {"/tmp/" + std::string(250, 'n') + ".json", QStringLiteral("/tmp/nnn"),
         QStringLiteral("nnn.json")},
        // Only its two ends are read, and what they hold is made safe as any line.
        {"/a\u202E/" + std::string(8 << 20, 'x') + "/b\nc.json", QStringLiteral("/a/xxx"),
         ellipsis + QStringLiteral("/b c.json")},
    };
    for (const auto& c : cases) {
        const QString shown = DisplayText::path(c.given);
        EXPECT_LE(shown.size(), DisplayText::longestPath) << shown.toStdString();
        EXPECT_TRUE(shown.startsWith(c.start)) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(c.end)) << shown.toStdString();
        EXPECT_EQ(shown.contains(ellipsis), c.given.size() > 200) << shown.toStdString();
    }
    const QString message = DisplayText::pathsIn("the settings file " + kept +
                                                 " can be neither read (Permission denied)");
    EXPECT_EQ(message, QStringLiteral("the settings file ") + DisplayText::path(kept) +
                           QStringLiteral(" can be neither read (Permission denied)"));
}

TEST(DisplayText, TheIsolatesDrawNothingOfTheirOwn) {
    testing::qtApp();
    const QFont font;
    const QFontMetricsF metrics(font);
    const QString hebrew = QStringLiteral("שמור");
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(DisplayText::line(hebrew.toStdString())),
                     metrics.horizontalAdvance(hebrew));
}

TEST(DisplayText, LabelsAlertsAndTooltipsShowMarkupAsText) {
    testing::qtApp();
    const QString markup = QStringLiteral("<a href=\"file:///etc/passwd\">x</a> <b>y</b>");
    QWidget window;
    QLabel* label = DisplayText::label(markup, &window);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_FALSE(label->openExternalLinks());
    EXPECT_EQ(label->text(), markup);

    QMessageBox box;
    DisplayText::setAlertTexts(box, markup, markup);
    EXPECT_EQ(box.text(), markup);
    EXPECT_EQ(box.informativeText(), markup);
    const auto labels = box.findChildren<QLabel*>();
    EXPECT_GE(labels.size(), 2);
    for (const QLabel* inBox : labels) {
        EXPECT_EQ(inBox->textFormat(), Qt::PlainText);
        EXPECT_FALSE(inBox->openExternalLinks()) << "the informative label opens links by default";
    }
    DisplayText::setAlertTexts(box, markup, QString());
    EXPECT_TRUE(box.informativeText().isEmpty());

    // A tooltip reads markup: what could be taken for it comes back as the same text.
    const QString tip = DisplayText::toolTip(markup);
    QTextDocument shown;
    shown.setHtml(tip);
    EXPECT_EQ(shown.toPlainText(), markup);
    EXPECT_EQ(DisplayText::toolTip(QStringLiteral("Save & Close")), QStringLiteral("Save & Close"))
        << "text that is not markup stays as it is";
}

}  // namespace
}  // namespace vz
