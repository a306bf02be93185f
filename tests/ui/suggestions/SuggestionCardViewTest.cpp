/*
 * Builds SuggestionCardView over three kinds of Suggestion sharing one usage key: an add offer, a
 * swap offer naming the command it would replace, and a shortcut tip. Each card is checked for its
 * symbol, its button titles and hints, its accessibility roles and names, and its layout inside
 * 8-point margins. Further checks cover the wrapping and cutting of long texts, the signals its
 * buttons and hover emit, and that it paints its primary button and symbol with the accent of its
 * appearance. Pictures are kept over a desktop backdrop in the card's own appearance.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QEnterEvent>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <cstdlib>

#include "core/design/ZezizIdu.hpp"
#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/suggestions/SuggestionCardParts.hpp"
#include "ui/suggestions/SuggestionCardView.hpp"

namespace vz {
namespace {

using CardLayout = SuggestionCardView::Layout;

// One key shared by all three suggestions, so only the swap and shortcut fields tell the variants
// apart.
const UsageItemKey pagesFind("com.apple.iWork.Pages", {"Edit", "Find"});

// With neither a swap nor a shortcut the suggestion is an add offer.
Suggestion addOffer() {
    return Suggestion{pagesFind, "Pages", 3, std::nullopt, std::nullopt};
}
// The swap names the command to replace; the default "Print" is what the hint in the cases table
// quotes.
Suggestion swapOffer(const std::string& name = "Print") {
    return Suggestion{pagesFind, "Pages", 4, SuggestSwap{2, name, "File\x1F" + name}, std::nullopt};
}
// A shortcut text makes the suggestion a shortcut tip.
Suggestion shortcutTip() {
    return Suggestion{pagesFind, "Pages", 5, std::nullopt, "⌘F"};
}

std::vector<std::string> texts(const QStringList& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) {
        out.push_back(QtText::fromQString(line));
    }
    return out;
}

void keepPicture(SuggestionCardView& card, const char* name) {
    // The picture is kept in the card's own appearance, dark or light.
    EXPECT_TRUE(testing::keepPictureOnDesktop(card, card.appearance().dark, 16, name));
}

class SuggestionCardViewTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::qtApp(); }
};

TEST_F(SuggestionCardViewTest, EachVariantHasItsSymbolButtonsAndHints) {
    struct Case {
        Suggestion suggestion;
        const char* symbol;
        std::vector<std::string> titles;
        std::vector<std::string> hints;
        const char* container;
    };
    const std::vector<Case> cases = {
        {shortcutTip(),
         "keyboard",
         {"Stop Tips", "Got It"},
         {"Vuviduzo won’t show shortcut tips again. You can turn them back on in Settings.",
          "Return. This tip won’t show again."},
         "Shortcut tip"},
        {addOffer(),
         "plus.square.on.square",
         {"Never for This", "Not Now", "Add"},
         {"Vuviduzo won’t suggest this command again. You can undo this in Settings.",
          "Escape. Asks again in two weeks at the earliest.",
          "Return. Adds it to the strip; you can undo."},
         "Suggestion"},
        {swapOffer(),
         "arrow.left.arrow.right.square",
         {"Never for This", "Not Now", "Swap"},
         {"Vuviduzo won’t suggest this command again. You can undo this in Settings.",
          "Escape. Asks again in two weeks at the earliest.",
          "Return. Swaps it in for “Print”; you can undo."},
         "Suggestion"},
    };
    for (const auto& c : cases) {
        SuggestionCardView card(c.suggestion);
        EXPECT_EQ(SuggestionCardView::symbolName(c.suggestion), c.symbol);
        const auto buttons = card.buttons();
        ASSERT_EQ(buttons.size(), c.titles.size());
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(QtText::fromQString(buttons[i]->text()), c.titles[i]);
            EXPECT_EQ(QtText::fromQString(buttons[i]->accessibleDescription()), c.hints[i]);
            // Only the last button, the primary one, is prominent.
            EXPECT_EQ(buttons[i]->prominent(), i + 1 == buttons.size());
        }
        EXPECT_EQ(QtText::fromQString(card.accessibleName()), c.container);
        // Key combinations read as this desktop writes them ("Tip: Ctrl+F does Find").
        EXPECT_EQ(QtText::fromQString(card.textColumn()->accessibleName()),
                  KeyNames::text(c.suggestion.accessibilityLabel()));
        auto* text = QAccessible::queryAccessibleInterface(card.textColumn());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->role(), QAccessible::StaticText);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&card)->role(), QAccessible::Grouping);

        // Everything fits in one row inside the card, the text column exactly 320 wide.
        EXPECT_EQ(card.size(), card.sizeHint());
        EXPECT_EQ(card.textColumn()->width(), static_cast<int>(CardLayout::textWidth));
        EXPECT_LE(card.textColumn()->geometry().right(), buttons.front()->geometry().left());
        EXPECT_LE(buttons.back()->geometry().right(), card.width() - 8);
        for (auto* b : buttons) {
            EXPECT_GE(b->geometry().top(), 8);
            EXPECT_LE(b->geometry().bottom(), card.height() - 8);
        }
    }

    // The short add question fits on one line at the question font and text width.
    EXPECT_EQ(texts(DisplayText::wrapped(QString::fromUtf8(addOffer().question().c_str()),
                                         QtFonts::font({CardLayout::questionSize,
                                                        DesignTokens::TypeToken::Weight::semibold}),
                                         CardLayout::textWidth, CardLayout::questionLines)),
              std::vector<std::string>{"Add Find to your Pages strip?"});
}

TEST_F(SuggestionCardViewTest, LongTextsWrapToTheirLinesAndAreCut) {
    const std::string longName(120, 'W');
    // A 120-character name makes both the question and the explanation overflow.
    Suggestion swap = swapOffer("Export to a Very Long Format Name " + longName);
    SuggestionCardView card(swap);
    const auto question = card.textColumn()->questionLines();
    const auto why = card.textColumn()->whyLines();
    // The question is cut at two lines and the explanation at three, each last line ending in an
    // ellipsis, while the column keeps its width.
    ASSERT_EQ(question.size(), 2);
    EXPECT_TRUE(question.back().endsWith(QStringLiteral("…")));
    ASSERT_EQ(why.size(), 3);
    EXPECT_TRUE(why.back().endsWith(QStringLiteral("…")));
    EXPECT_EQ(card.textColumn()->width(), static_cast<int>(CardLayout::textWidth));

    const SuggestionCardView shortCard(addOffer());
    EXPECT_EQ(shortCard.textColumn()->questionLines().size(), 1);
    EXPECT_EQ(shortCard.textColumn()->whyLines().size(), 1);
    // The short card's texts take one line each, so it is shorter than the long one.
    EXPECT_LT(shortCard.height(), card.height());
}

TEST_F(SuggestionCardViewTest, ButtonsAndHoverReportThroughTheSignals) {
    std::vector<std::string> calls;
    // record returns a slot that captures the name by value and the calls vector by reference.
    auto record = [&](const char* name) { return [&calls, name] { calls.push_back(name); }; };
    auto hold = [&](bool on) { calls.push_back(on ? "hold" : "release"); };

    auto connectAll = [&](SuggestionCardView& card) {
        QObject::connect(&card, &SuggestionCardView::accepted, record("add"));
        QObject::connect(&card, &SuggestionCardView::postponed, record("notNow"));
        QObject::connect(&card, &SuggestionCardView::declined, record("never"));
        QObject::connect(&card, &SuggestionCardView::holdChanged, hold);
    };
    SuggestionCardView offer(addOffer());
    connectAll(offer);
    for (auto* b : offer.buttons()) {
        b->click();
    }
    // The add offer's buttons in order emit declined, postponed, then accepted.
    EXPECT_EQ(calls, (std::vector<std::string>{"never", "notNow", "add"}));

    calls.clear();
    SuggestionCardView tip(shortcutTip());
    connectAll(tip);
    for (auto* b : tip.buttons()) {
        b->click();
    }
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&tip, &enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tip, &leave);
    // The tip has two buttons, emitting declined and accepted; the mouse entering emits
    // holdChanged(true) and leaving emits holdChanged(false).
    EXPECT_EQ(calls, (std::vector<std::string>{"never", "add", "hold", "release"}));
}

TEST_F(SuggestionCardViewTest, TheAccentFollowsTheWindowPaletteOfTheAppearance) {
    using Colors = DesignTokens::ZezizIdu::Colors;
    struct Case {
        bool dark;
        bool increasedContrast;
        const char* name;
    };
    const std::vector<Case> cases = {{false, false, "suggestion-card-tip"},
                                     {true, false, "suggestion-card-swap-dark"},
                                     {false, true, "suggestion-card-add-contrast"}};
    const std::vector<Suggestion> suggestions = {shortcutTip(), swapOffer(), addOffer()};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SuggestionCardView card(suggestions[i]);
        DesignTokens::Glass::Environment environment;
        environment.dark = c.dark;
        environment.increasedContrast = c.increasedContrast;
        card.setAppearance(environment);
        // The expected accent comes from the palette for the same dark and contrast settings.
        const RGB accent = Colors::colors(c.dark, c.increasedContrast).accent;
        EXPECT_EQ(card.accent(), accent) << c.name;

        // The primary button is filled with the accent, beside its title.
        const QImage image = card.grab().toImage();
        const QRect primary = card.buttons().back()->geometry();
        // Sampled 3 pixels inside the primary button's left edge at its vertical centre, clear of
        // the title.
        const QColor fill = image.pixelColor(primary.left() + 3, primary.center().y());
        EXPECT_EQ(fill.rgb(), QtColors::color(accent).rgb()) << c.name;
        // The symbol is drawn in it too: its most covered pixels are the accent, give or take
        // the smoothing of the icon's edges.
        const QRect symbol = card.symbolFrame().toAlignedRect();
        const QColor want = QtColors::color(accent);
        // Starts at the largest possible summed channel difference, 765, and keeps the smallest
        // difference found inside the symbol's frame; a pixel off by 8 in each channel scores 24
        // and still passes.
        int nearest = 3 * 255;
        for (int y = symbol.top(); y <= symbol.bottom(); ++y) {
            for (int x = symbol.left(); x <= symbol.right(); ++x) {
                const QColor got = image.pixelColor(x, y);
                nearest = std::min(nearest, std::abs(got.red() - want.red()) +
                                                std::abs(got.green() - want.green()) +
                                                std::abs(got.blue() - want.blue()));
            }
        }
        EXPECT_LE(nearest, 24) << c.name;
        keepPicture(card, c.name);
    }
}

}  // namespace
}  // namespace vz
