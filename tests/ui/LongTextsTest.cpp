// Texts cut to the room a view gives them, wherever a view cuts one: whole when they fit, else
// ending in "…" with no space before it, and never wider than their room.

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>

#include "core/design/WindowDesign.hpp"
#include "support/QtTestApp.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsRadioButton.hpp"
#include "ui/strip/StripButtonLabel.hpp"
#include "ui/strip/StripText.hpp"

namespace vz {
namespace {

const QChar ellipsis(0x2026);

// Texts whose cuts fall after a space at some width, as the strip and the editor showed them.
const char* const texts[] = {
    "Object Properties",
    "Entire Row",
    "Paste Special",
    "Set Print Area",
    "Calc Sheets for the Quarterly Report Including Every Note",
};

// What a place shows of `text` in `width` points, and the room it had for the text itself.
struct Shown {
    QString text;
    double room = 0;
    QFontMetricsF metrics{QFont()};
    // The whole text the place would show, when it is not `text` itself.
    QString whole{};
};

struct Place {
    const char* name;
    std::function<Shown(const QString& text, int width)> show;
    // Widths the place is tried at.
    int narrowest;
    int widest;
};

void expectCut(const char* place, const QString& text, const Shown& shown) {
    const QString whole = shown.whole.isEmpty() ? text : shown.whole;
    const std::string where = std::string(place) + ": " + shown.text.toStdString();
    if (QString(shown.text).replace(QLatin1Char('\n'), QLatin1Char(' ')) == whole) {
        return;  // whole, on one line or wrapped
    }
    // Held to lines, only the last one is cut.
    const QStringList lines = shown.text.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        EXPECT_LE(shown.metrics.horizontalAdvance(line), shown.room + 0.5) << where;
    }
    const QString last = lines.back();
    if (last.isEmpty()) {
        return;  // not even the mark fits
    }
    EXPECT_TRUE(last.endsWith(ellipsis)) << where;
    EXPECT_FALSE(last.chopped(1).endsWith(QLatin1Char(' '))) << where;
    EXPECT_FALSE(shown.text.contains(QStringLiteral("….")))
        << where << ": no full stop after the mark";
}

TEST(LongTexts, EveryCutTextEndsInTheMarkWithNoSpaceBeforeIt) {
    testing::qtApp();
    const auto measure = StripText::measure();
    const Place places[] = {
        {"a strip key and a place on the editor's stage",
         [&](const QString& text, int width) {
             StripButton button;
             button.title = text.toStdString();
             button.label = button.title;
             const auto label = StripButtonLabel::make(button, 1, std::nullopt, true, width);
             const QFontMetricsF metrics(StripText::font(StripMetrics::labelFont(false)));
             return Shown{label.shownLabel(width, false, measure), label.labelRoom(width), metrics};
         },
         52, 260},
        {"a settings label on one line",
         [](const QString& text, int width) {
             SettingsLabel label(text, DesignTokens::WindowType::label, SettingsLabel::Role::ink);
             label.setWordWrap(false);
             label.resize(width, 20);
             return Shown{label.shownText(), static_cast<double>(label.contentsRect().width()),
                          QFontMetricsF(label.font())};
         },
         10, 400},
        {"the editor's title, two lines at most",
         [](const QString& text, int width) {
             const QString title = QStringLiteral("A little help for ") + text;
             SettingsLabel label(title, DesignTokens::WindowType::title, SettingsLabel::Role::ink);
             label.setMaximumLines(2);
             label.resize(width, label.heightForWidth(width));
             EXPECT_LE(label.shownText().count(QLatin1Char('\n')), 1);
             EXPECT_LE(label.height(), 2 * label.fontMetrics().lineSpacing());
             return Shown{label.shownText(), static_cast<double>(label.contentsRect().width()),
                          QFontMetricsF(label.font()), title};
         },
         60, 300},
        {"the inspector's Show in choice",
         [](const QString& text, int width) {
             SettingsRadioButton choice(text + QStringLiteral(" only"));
             choice.resize(std::max(width, choice.minimumSizeHint().width()), 24);
             QStyleOptionButton option;
             option.initFrom(&choice);
             option.rect = choice.rect();
             const double room =
                 choice.style()
                     ->subElementRect(QStyle::SE_RadioButtonContents, &option, &choice)
                     .width();
             EXPECT_EQ(choice.text(), text + QStringLiteral(" only")) << "its name stays whole";
             return Shown{choice.shownText(), room, QFontMetricsF(choice.font()), choice.text()};
         },
         40, 320},
    };
    for (const Place& place : places) {
        for (const char* text : texts) {
            const QString whole = QString::fromUtf8(text);
            bool cut = false;
            for (int width = place.narrowest; width <= place.widest; width += 3) {
                const Shown shown = place.show(whole, width);
                expectCut(place.name, whole, shown);
                cut = cut || shown.text.contains(ellipsis);
            }
            EXPECT_TRUE(cut) << place.name << " never cut " << text;
        }
    }
}

// The rule itself: the mark stands where the text is cut, with no space beside it, and a line
// isolated for its right-to-left letters keeps its isolates.
TEST(LongTexts, TheCutKeepsNoSpaceBesideTheMarkInAnyMode) {
    testing::qtApp();
    const QFontMetricsF metrics{QFont()};
    const QString text = QStringLiteral("Paste Special from the Clipboard History");
    for (double width = 4; width < metrics.horizontalAdvance(text); width += 1) {
        for (const auto mode : {Qt::ElideRight, Qt::ElideMiddle, Qt::ElideLeft}) {
            const QString shown = DisplayText::elided(text, metrics, width, mode);
            EXPECT_LE(metrics.horizontalAdvance(shown), width + 0.5);
            if (shown.isEmpty()) {
                continue;
            }
            const qsizetype mark = shown.indexOf(ellipsis);
            ASSERT_GE(mark, 0) << shown.toStdString();
            EXPECT_FALSE(mark > 0 && shown.at(mark - 1).isSpace()) << shown.toStdString();
            EXPECT_FALSE(mark + 1 < shown.size() && shown.at(mark + 1).isSpace())
                << shown.toStdString();
        }
    }
    EXPECT_EQ(DisplayText::elided(text, metrics, 1000), text);
    const QString hebrew = DisplayText::line(std::string("שמור בשם הקובץ הזה עכשיו"));
    const QString shown =
        DisplayText::elided(hebrew, metrics, metrics.horizontalAdvance(hebrew) / 2);
    EXPECT_TRUE(shown.startsWith(QChar(0x2068))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2069))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(ellipsis));
}

}  // namespace
}  // namespace vz
