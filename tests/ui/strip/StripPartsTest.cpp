/*
 * Tests of the strip's parts: the symbol table and how symbols are drawn and named, the palette
 * chosen for each environment, key labels and button states, the row of keys with its digits,
 * clicks, badges, arranging and flashes, the pin context menu, hover tracking, chips, and the
 * chrome's notices. A StripRow is given Contents (buttons, fixed states, a flash board, arranging
 * data) and builds one StripKey per shown button; tests read those keys back. Most rows measure
 * text at eight points a character through measured(), so widths in the checks are exact. The last
 * test draws every key state into a kept picture.
 */
#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWindow>
#include <cmath>
#include <map>
#include <set>

#include "core/editing/EditorChipKind.hpp"
#include "core/editing/SymbolSearch.hpp"
#include "core/settings/ActionEditor.hpp"
#include "core/strip/StripInteractionHooks.hpp"
#include "platform/posix/BuiltInSymbolCatalog.hpp"
#include "support/QtTestApp.hpp"
#include "support/StripButtons.hpp"
#include "tests/ui/strip/StripPictures.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/PaintedSymbols.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/strip/HoverTrackingView.hpp"
#include "ui/strip/PinMenu.hpp"
#include "ui/strip/StripButtonLabel.hpp"
#include "ui/strip/StripButtonStyle.hpp"
#include "ui/strip/StripChipButton.hpp"
#include "ui/strip/StripChipFace.hpp"
#include "ui/strip/StripChrome.hpp"
#include "ui/strip/StripMessage.hpp"
#include "ui/strip/StripNotice.hpp"
#include "ui/strip/StripPaletteReader.hpp"
#include "ui/strip/StripRow.hpp"

namespace vz::test {
namespace {

using Glass = DesignTokens::Glass;

class StripPartsTest : public ::testing::Test {
  protected:
    // Each test needs the shared Qt application before it makes a widget or image.
    void SetUp() override { testing::qtApp(); }

    // Measures every character as eight points, so a key's natural width follows from its title
    // length alone.
    static StripEnvironment measured() {
        StripEnvironment environment;
        environment.measure = eightPerCharacter;
        return environment;
    }
};

// ---- The symbol table ------------------------------------------------------------------------

TEST_F(StripPartsTest, EverySymbolTheProgramUsesHasAnIconThatLoads) {
    // The catalog's names, with the symbols added below; the set merges any name listed twice.
    std::set<std::string> names(BuiltInSymbolCatalog::names().begin(),
                                BuiltInSymbolCatalog::names().end());
    // The symbols the strip's own views draw, and the meeting and suggestion views'.
    for (const char* name : {"exclamationmark.triangle.fill",
                             "lock.shield",
                             "macwindow",
                             "ellipsis",
                             "square.dashed",
                             "magnifyingglass",
                             "play.circle",
                             "speaker.wave.2",
                             "plus.magnifyingglass",
                             "pin.fill",
                             "app.dashed",
                             "command",
                             "pencil",
                             "xmark",
                             "minus.circle.fill",
                             "keyboard",
                             "arrow.left.arrow.right.square",
                             "plus.square.on.square",
                             "mic.fill",
                             "mic.slash.fill",
                             "video.fill",
                             "video.slash.fill",
                             "phone.down.fill"}) {
        names.insert(name);
    }
    // Any colour will do, as long as the check below can tell it apart from the symbol's own.
    const QColor colour(0x12, 0x34, 0x56);
    for (const std::string& name : names) {
        ASSERT_TRUE(QtSymbols::has(name)) << name << " has no drawing";
        // 16 by 16 points at scale 2 gives a 32 by 32 pixel image.
        const QImage image = QtSymbols::image(name, QSizeF(16, 16), colour, 2);
        ASSERT_FALSE(image.isNull()) << name << " does not load";
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
        // Recoloured: every drawn pixel is the colour, at its coverage.
        bool drawn = false;
        // Stops at the first fully opaque pixel and checks only that one against the colour; a
        // symbol with no opaque pixel fails the drawn check.
        for (int y = 0; y < image.height() && !drawn; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (pixel.alpha() == 255) {
                    EXPECT_EQ(pixel.rgb(), colour.rgb()) << name;
                    drawn = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(drawn) << name << " draws nothing solid";
    }
}

// What the pickers offer (the sheet's common symbols, the inspector's symbol search), the default
// symbols of new commands and chips, and the symbol of a command without one.
std::set<std::string> offeredSymbols() {
    // Names from SymbolSearch::common() are kept only where a drawing exists; all the others go in
    // unchecked, so the tests below fail on any that cannot be drawn.
    std::set<std::string> offered;
    for (std::string_view name : ActionEditor::commonSymbols()) {
        offered.insert(std::string(name));
    }
    for (const auto& name : SymbolSearch::common()) {
        if (QtSymbols::has(name)) {
            offered.insert(name);
        }
    }
    for (auto kind : CustomActionKind::offered()) {
        offered.insert(CustomActionKind(kind).defaultSymbol());
    }
    for (auto chip : EditorChipKind::creatable(EditorScope::app("com.example.app", "App"))) {
        offered.insert(chip.symbol());
    }
    // The symbol an empty StripButton carries, that of a command without a symbol of its own.
    offered.insert(StripButton().symbol);
    return offered;
}

// Each offered symbol draws a picture: a line drawing, not a box filled with the colour (as a
// full-colour app icon becomes once recoloured).
TEST_F(StripPartsTest, EveryOfferedSymbolDrawsAPictureNotAFilledBox) {
    std::set<std::string> offered = offeredSymbols();
    // The marks the settings views draw beside a problem or a state.
    for (const char* mark :
         {"exclamationmark.circle", "exclamationmark.circle.fill", "exclamationmark.triangle.fill",
          "checkmark.circle", "circle.dashed"}) {
        offered.insert(mark);
    }
    // value_or("") turns a symbol with no theme icon into an empty name, so the check fails
    // readably instead of on an empty optional.
    EXPECT_EQ(QtSymbols::iconName(StripButton().symbol).value_or(""), "system-run")
        << "a command without a symbol shows the theme's neutral command picture";
    EXPECT_EQ(QtSymbols::iconName("terminal").value_or(""), "application-x-shellscript");

    for (const std::string& name : offered) {
        ASSERT_TRUE(QtSymbols::has(name)) << name << " is offered but cannot be drawn";
        const QImage image = QtSymbols::image(name, QSizeF(16, 16), Qt::black, 2);
        ASSERT_FALSE(image.isNull()) << name;
        // Counts pixels at least half covered; out of 1024 pixels the share must fall between 0.02
        // and 0.6, that is 21 to 614 pixels.
        int covered = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                covered += image.pixelColor(x, y).alpha() >= 128 ? 1 : 0;
            }
        }
        const double share = static_cast<double>(covered) / (image.width() * image.height());
        EXPECT_GT(share, 0.02) << name << " draws almost nothing";
        EXPECT_LT(share, 0.6) << name << " draws as a filled box";
    }
}

// No two offered symbols look alike (the same icon, or two icons drawing the same thing), and
// each is named in words of its own, as its tooltip and assistive technology give it.
TEST_F(StripPartsTest, EveryOfferedSymbolIsADistinctPictureNamedInWords) {
    const std::set<std::string> offered = offeredSymbols();
    // The share of the drawn pixels two pictures differ in, taken over 4-pixel squares so that
    // a line one pixel aside still counts as the same picture.
    const auto coverage = [](const std::string& name) {
        const QImage image = QtSymbols::image(name, QSizeF(16, 16), Qt::black, 2);
        // The 32 by 32 image splits into 8 by 8 cells of 4 by 4 pixels; each cell sums its pixels'
        // alpha, up to 16.
        std::vector<double> cells(64, 0);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                cells[static_cast<std::size_t>((y / 4) * 8 + x / 4)] +=
                    image.pixelColor(x, y).alphaF();
            }
        }
        return cells;
    };
    std::map<std::string, std::vector<double>> pictures;
    for (const std::string& name : offered) {
        pictures[name] = coverage(name);
    }
    // Each unordered pair once: b starts just after a in the sorted map.
    for (auto a = pictures.begin(); a != pictures.end(); ++a) {
        for (auto b = std::next(a); b != pictures.end(); ++b) {
            double apart = 0;
            double drawn = 0;
            for (std::size_t i = 0; i < a->second.size(); ++i) {
                apart += std::abs(a->second[i] - b->second[i]);
                drawn += a->second[i] + b->second[i];
            }
            // apart over drawn is 0 for identical pictures and 1 for pictures with no cell in
            // common; two pictures must differ in more than 4% of their coverage.
            EXPECT_GT(apart / drawn, 0.04) << a->first << " and " << b->first << " look alike";
        }
    }
    std::map<std::string, std::string> named;
    for (const std::string& name : offered) {
        const std::string words = SymbolSearch::words(name);
        EXPECT_EQ(words.find('.'), std::string::npos) << name << " is named by its raw name";
        EXPECT_NE(words, name) << name << " has no words of its own";
        // emplace fails when the words are already taken, and other then points to the symbol that
        // took them first.
        const auto [other, fresh] = named.emplace(words, name);
        EXPECT_TRUE(fresh) << name << " and " << other->second << " are both named " << words;
    }
    EXPECT_EQ(SymbolSearch::words("bolt"), "Lightning bolt");
    EXPECT_EQ(SymbolSearch::words("arrow.up.circle"), "Arrow up circle");
}

TEST_F(StripPartsTest, TheTableIsSortedAndAnUnknownSymbolFallsBack) {
    const auto& table = QtSymbols::table();
    // Strictly ascending keys, so the table is sorted and holds no name twice.
    for (std::size_t i = 1; i < table.size(); ++i) {
        EXPECT_LT(table[i - 1].first, table[i].first);
    }
    // A symbol is painted or taken from the theme, never both.
    for (std::string_view painted : PaintedSymbols::names()) {
        EXPECT_FALSE(QtSymbols::iconName(painted)) << painted;
    }
    EXPECT_FALSE(QtSymbols::has("no.such.symbol"));
    QtSymbolCatalog catalog;
    EXPECT_TRUE(catalog.exists("magnifyingglass"));
    EXPECT_FALSE(catalog.exists("no.such.symbol"));
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // With the last argument false an unknown symbol draws nothing and returns false; by default
    // the fallback is drawn and true returned.
    EXPECT_FALSE(QtSymbols::paint(p, "no.such.symbol", QRectF(2, 2, 16, 16), Qt::black, false));
    EXPECT_TRUE(QtSymbols::paint(p, "no.such.symbol", QRectF(2, 2, 16, 16), Qt::black));
    p.end();
    EXPECT_GT(colourCount(image), 1) << "the fallback symbol is drawn";
    StripButton b = button("Frobnicate");
    b.symbol = "no.such.symbol";
    // An unknown symbol on a key shows "command" in its place; a known one shows as given.
    EXPECT_EQ(StripButtonLabel::shownSymbol(b), "command");
    b.symbol = "printer";
    EXPECT_EQ(StripButtonLabel::shownSymbol(b), "printer");
}

// ---- Palettes ----------------------------------------------------------------------------------

TEST_F(StripPartsTest, ThePaletteReaderFollowsContrastTransparencyGlassAndTheme) {
    using S = StripTheme::Style;
    // Each row sets one field of the glass environment and names the palette expected; the name is
    // printed when a row fails.
    struct Case {
        const char* name;
        S style;
        bool dark;
        bool contrast;
        bool transparency;
        bool fallback;
        bool picture;
        int os;
        StripPalette expected;
    };
    const std::vector<Case> cases = {
        {"contrast wins over clear glass", S::clearGlass, false, true, false, false, false, 26,
         StripPalette::lightHighContrast()},
        {"contrast wins over night", S::nightTerminal, true, true, false, false, false, 26,
         StripPalette::darkHighContrast()},
        {"reduce transparency: clear glass is plain", S::clearGlass, true, false, true, false,
         false, 26, StripPalette::dark()},
        {"reduce transparency keeps night", S::nightTerminal, false, false, true, false, false, 26,
         StripPalette::night()},
        {"before glass: clear glass is plain", S::clearGlass, false, false, false, false, false, 25,
         StripPalette::light()},
        {"glass: clear glass", S::clearGlass, false, false, false, false, false, 26,
         StripPalette::clear()},
        {"the fallback drops glass", S::clearGlass, false, false, false, true, false, 26,
         StripPalette::light()},
        {"a picture keeps glass despite the fallback", S::clearGlass, false, false, false, true,
         true, 26, StripPalette::clear()},
        {"solid follows the scheme", S::solid, true, false, false, false, false, 26,
         StripPalette::dark()},
    };
    // A fresh environment for each case, so fields a case does not set stay at their defaults.
    for (const auto& c : cases) {
        Glass::Environment e;
        e.theme.style = c.style;
        e.dark = c.dark;
        e.increasedContrast = c.contrast;
        e.reduceTransparency = c.transparency;
        e.glassFallback = c.fallback;
        e.glassPicture = c.picture;
        e.runningOS = c.os;
        EXPECT_EQ(StripPaletteReader::palette(e), c.expected) << c.name;
    }
}

TEST_F(StripPartsTest, ClearGlassAdoptsTheAccentOnlyAtContrastThree) {
    Glass::Environment e;
    e.theme.style = StripTheme::Style::clearGlass;
    e.theme.selection = StripTheme::SelectionColor::system;
    e.glassFallback = false;
    // The chrome the accent must stand out against: the clear palette's chrome from
    // Glass::composite with white at 0.75.
    const RGB lifted = Glass::composite(StripPalette::clear().chrome, 0.75, RGB(1, 1, 1));
    // Grey accents around a ratio of 3 against the lifted chrome.
    RGB passing(0, 0, 0);
    RGB failing(0, 0, 0);
    // Walks greys from black upwards; passing ends as the last grey with a contrast of at least 3
    // and failing as the first grey below it, so the two lie either side of the threshold.
    for (int v = 0; v <= 255; ++v) {
        const RGB grey(v / 255.0, v / 255.0, v / 255.0);
        if (RGB::contrast(grey, lifted) >= 3) {
            passing = grey;
        } else {
            failing = grey;
            break;
        }
    }
    e.systemAccent = passing;
    EXPECT_EQ(StripPaletteReader::palette(e), StripPalette::clear().withSystemAccent(passing));
    e.systemAccent = failing;
    // Below a contrast of 3 the system accent is ignored and the plain clear palette is kept.
    EXPECT_EQ(StripPaletteReader::palette(e), StripPalette::clear());
}

// ---- Keys --------------------------------------------------------------------------------------

TEST_F(StripPartsTest, AKeyIsCappedOnlyWhenMoreThanHalfAPointWider) {
    // Sixteen characters at eight points each make a natural width of 128.
    const StripButton b = button("Sixteen chars ab");  // 128 points at 8 a character
    const auto measure = eightPerCharacter;
    const double natural = StripLayout::measuredWidth(b, 0, false, measure);
    struct Case {
        std::optional<double> cap;
        double width;
        bool capped;
    };
    // A cap equal to the natural width, or only half a point below it, leaves the key uncapped at
    // 128; a cap one point below applies and the key is 127 wide.
    const std::vector<Case> cases = {
        {std::nullopt, natural, false},
        {natural, natural, false},
        {natural - 0.5, natural, false},
        {natural - 1, natural - 1, true},
    };
    for (const auto& c : cases) {
        const auto label = StripButtonLabel::make(b, 1, std::nullopt, std::nullopt, c.cap);
        EXPECT_EQ(label.capApplies(false, measure), c.capped);
        EXPECT_DOUBLE_EQ(label.width(false, measure), c.width);
    }
    StripButton off = b;
    off.enabled = false;
    // A disabled button gives a disabled label that reserves no room for a number.
    const auto disabled = StripButtonLabel::make(off, std::nullopt);
    EXPECT_EQ(disabled.state, StripButtonState::disabled);
    EXPECT_FALSE(disabled.reservesNumber);
    // The fourth argument true keeps the badge's room, and the label is still the natural width.
    EXPECT_EQ(StripButtonLabel::make(b, std::nullopt, std::nullopt, true).width(false, measure),
              natural)
        << "a reserved badge keeps its room";
}

TEST_F(StripPartsTest, TheButtonStyleStateTable) {
    using P = PressPhase;
    using St = StripButtonState;
    struct Case {
        bool enabled;
        bool down;
        P flash;
        bool hovering;
        St state;
        bool pressedLook;
    };
    // Disabled wins even over a pressed flash, though the flash still gives the pressed look;
    // holding the button down wins over hovering; a success flash gives no pressed look, and the
    // state falls back to hover.
    const std::vector<Case> cases = {
        {false, false, P::pressed, false, St::disabled, true},
        {true, true, P::idle, true, St::pressed, true},
        {true, false, P::pressed, false, St::pressed, true},
        {true, false, P::success, true, St::hovered, false},
        {true, false, P::idle, false, St::normal, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StripButtonStyle::state(c.enabled, c.down, c.flash, c.hovering), c.state);
        EXPECT_EQ(StripButtonStyle::pressedLook(c.down, c.flash), c.pressedLook);
    }
}

// Contents with only buttons set, so badges, states, flashes and arranging stay at their defaults.
StripRow::Contents contents(std::vector<StripButton> buttons) {
    StripRow::Contents c;
    c.buttons = std::move(buttons);
    return c;
}

TEST_F(StripPartsTest, SevenButtonsMakeSixKeysAndBadgesFollowTheRules) {
    StripRow row;
    row.setEnvironment(measured());
    std::vector<StripButton> seven;
    for (int i = 1; i <= 7; ++i) {
        seven.push_back(button("B" + std::to_string(i)));
    }
    // Seven buttons make six keys; the seventh button has no key in the row.
    row.set(contents(seven));
    ASSERT_EQ(row.keys().size(), 6u);
    EXPECT_EQ(row.key(seven[6].id()), nullptr);

    // Badges absent: enabled keys among the first six are badged; a disabled one keeps no room.
    std::vector<StripButton> three = {button("A"), button("B"), button("C")};
    three[1].enabled = false;
    row.set(contents(three));
    EXPECT_EQ(row.keys()[0]->number(), std::optional<int>(1));
    EXPECT_EQ(row.keys()[1]->number(), std::nullopt);
    EXPECT_EQ(row.keys()[2]->number(), std::optional<int>(3));
    // The disabled key is 52 points wide, with no room kept for a badge.
    EXPECT_EQ(row.keys()[1]->width(), 52) << "no badge room on the disabled key";
    EXPECT_FALSE(row.keys()[1]->isEnabled());
    EXPECT_NE(QtText::fromQString(row.keys()[1]->accessibleDescription()).find("not available"),
              std::string::npos);

    // Badges given: only those; enabled keys keep their room.
    auto given = contents({button("A"), button("B"), button("C")});
    given.badges = std::set<int>{1};
    row.set(given);
    EXPECT_EQ(row.keys()[0]->number(), std::nullopt);
    EXPECT_EQ(row.keys()[1]->number(), std::optional<int>(2));
    EXPECT_EQ(row.keys()[0]->width(), static_cast<int>(StripLayout::measuredWidth(
                                          given.buttons[0], 0, false, eightPerCharacter)));
}

// The tooltip is where a cut label's whole command shows: its path as the menus have it, its
// keys as this desktop writes them, and the digit.
TEST_F(StripPartsTest, AKeysTooltipNamesTheWholeCommandAndItsKeysAsThisDesktopWritesThem) {
    StripRow row;
    row.setEnvironment(measured());
    // The shortcut is written as this desktop writes it, Ctrl+Shift+V; the quoted button, given no
    // menu, shows under File.
    StripButton shortcut = button("Paste from Clipboard History…", "Edit");
    shortcut.shortcut = "⇧⌘V";
    StripButton quoted = button("Insert “⌘” Sign");
    row.set(contents({shortcut, quoted}));
    ASSERT_EQ(row.keys().size(), 2u);
    EXPECT_EQ(QtText::fromQString(row.keys()[0]->toolTip()),
              "Edit > Paste from Clipboard History…  Ctrl+Shift+V  (key 1)");
    EXPECT_EQ(QtText::fromQString(row.keys()[1]->toolTip()), "File > Insert “⌘” Sign  (key 2)")
        << "a glyph in a menu's own title stays as the app wrote it";
}

// The digits and the clicks go by what the row last drew, not by what it was last given: a row
// replaced but not drawn yet, or still fading in, leaves them with the keys on screen.
TEST_F(StripPartsTest, DigitsAndClicksGoByWhatTheRowLastDrew) {
    QWidget window;
    auto* row = new StripRow(&window);
    row->setEnvironment(measured());
    std::vector<std::string> pressed;
    QObject::connect(row, &StripRow::buttonPressed,
                     [&](const StripButton& b) { pressed.push_back(b.title); });
    int changes = 0;
    QObject::connect(row, &StripRow::shownDigitsChanged,
                     [&](const std::map<int, std::string>&) { ++changes; });
    // Each shown digit as its number (index + 1) and the part of the key's id after its first 0x1F
    // character, which here is the button's title.
    auto digits = [&] {
        std::vector<std::string> out;
        for (const auto& [index, id] : row->shownDigits()) {
            out.push_back(std::to_string(index + 1) + " " + id.substr(id.find('\x1F') + 1));
        }
        return out;
    };
    // A click as Qt delivers it: to the key the row holds at that place now.
    auto clickSecond = [&] {
        StripKey* key = row->keys()[1];
        const QPointF at = key->rect().center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, key->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QCoreApplication::sendEvent(key, &event);
        }
    };
    row->set(contents({button("Open"), button("Print Preview")}));
    window.show();
    // Waits, for at most 100 passes, until the window is on screen, so that repaint really draws.
    for (int turn = 0; turn < 100 && !window.windowHandle()->isExposed(); ++turn) {
        QCoreApplication::processEvents();
    }
    // repaint draws at once, so the row records what it drew before the digits are read.
    row->repaint();
    ASSERT_EQ(digits(), (std::vector<std::string>{"1 Open", "2 Print Preview"}));
    clickSecond();
    EXPECT_EQ(pressed, std::vector<std::string>{"Print Preview"});

    // Replaced, not drawn yet: the old row's digits, and the new key takes no click.
    const auto replacement = contents({button("Save"), button("Paste Special")});
    // The replacement is given with true; until it is drawn, the digits and clicks stay with the
    // old keys.
    row->set(replacement, true);
    EXPECT_EQ(digits(), (std::vector<std::string>{"1 Open", "2 Print Preview"}));
    clickSecond();
    // The click reached no button: the pressed list still holds only the first click.
    EXPECT_EQ(pressed.size(), 1u);
    // Drawn as the change begins: the new keys still hardly show.
    row->repaint();
    EXPECT_EQ(digits(), (std::vector<std::string>{"1 Open", "2 Print Preview"}));
    clickSecond();
    EXPECT_EQ(pressed.size(), 1u);
    // Drawn as the change ends: the new row.
    row->finishAnimations();
    row->repaint();
    EXPECT_EQ(digits(), (std::vector<std::string>{"1 Save", "2 Paste Special"}));
    clickSecond();
    EXPECT_EQ(pressed, (std::vector<std::string>{"Print Preview", "Paste Special"}));

    // Hidden: nothing shows.
    const int before = changes;
    // Hiding the window empties the shown digits and reports the change.
    window.hide();
    EXPECT_TRUE(row->shownDigits().empty());
    EXPECT_GT(changes, before);
}

TEST_F(StripPartsTest, AFixedStateMakesAStaticFaceThatKeepsItsTexts) {
    StripRow row;
    row.setEnvironment(measured());
    int presses = 0;
    auto c = contents({button("A"), button("B")});
    // A fixed state for index 0 makes the first key static, shown pressed.
    c.states = {{0, StripButtonState::pressed}};
    QObject::connect(&row, &StripRow::buttonPressed, [&](const StripButton&) { ++presses; });
    QObject::connect(&row, &StripRow::menuRequested,
                     [](QMenu* menu, const StripButton&) { menu->addAction("Item"); });
    row.set(c);
    StripKey* fixed = row.keys()[0];
    EXPECT_TRUE(fixed->isStatic());
    EXPECT_EQ(fixed->state(), StripButtonState::pressed);
    // The static key has no tooltip but keeps its accessible name, gives no menu items and ignores
    // clicks; the second key still reports presses and fills its menu from menuRequested.
    EXPECT_TRUE(fixed->toolTip().isEmpty());
    EXPECT_EQ(QtText::fromQString(fixed->accessibleName()), "A");
    QMenu menu;
    fixed->fillMenu(menu);
    EXPECT_TRUE(menu.isEmpty());
    fixed->click();
    EXPECT_EQ(presses, 0);
    row.keys()[1]->click();
    EXPECT_EQ(presses, 1);
    QMenu other;
    row.keys()[1]->fillMenu(other);
    EXPECT_EQ(other.actions().size(), 1);
}

TEST_F(StripPartsTest, FlashesComeFromTheBoardAndWithoutOneEveryKeyIsIdle) {
    StripRow row;
    row.setEnvironment(measured());
    PressFlashBoard board;
    auto c = contents({button("A"), button("B")});
    // The row reads flashes from the board, so showing one later reaches the key with that
    // button's id.
    c.flashes = &board;
    row.set(c);
    board.show(PressPhase::failure, c.buttons[1].id());
    EXPECT_EQ(row.keys()[1]->flashPhase(), PressPhase::failure);
    EXPECT_EQ(row.keys()[0]->flashPhase(), PressPhase::idle);
    // The same buttons given again without a board leave every key idle.
    row.set(contents(c.buttons));
    EXPECT_EQ(row.keys()[1]->flashPhase(), PressPhase::idle);
}

TEST_F(StripPartsTest, ArrangingLooksAndFrames) {
    StripRow row;
    row.setEnvironment(measured());
    std::map<int, Rect> reported;
    auto c = contents({button("A"), button("B"), button("C")});
    StripRowArrange arrange;
    // Offsets apply by index: only the first key moves, by 5; the second key's x is the unshifted
    // first key's x plus its width and a gap of 6.
    arrange.offsets = {5};
    arrange.dragged = 2;
    arrange.outside = true;
    arrange.selected = 2;
    // Hidden keys are drawn at zero opacity but keep their places and frames.
    arrange.hidden = true;
    bool moved = false;
    // The actions of index 1 become that key's accessibility actions.
    arrange.actions[1] = {{"Move Left", [&] { moved = true; }}};
    arrange.frames = [&](const std::map<int, Rect>& frames) { reported = frames; };
    c.arrange = arrange;
    row.set(c);
    ASSERT_EQ(reported.size(), 3u);
    EXPECT_DOUBLE_EQ(reported[0].x, 5) << "offsets apply; keys without one stay";
    EXPECT_DOUBLE_EQ(reported[1].x, reported[0].x - 5 + row.keys()[0]->width() + 6);
    for (const StripKey* k : row.keys()) {
        EXPECT_DOUBLE_EQ(k->shownOpacity(), 0.0) << "hidden keys keep their places";
    }
    ASSERT_EQ(row.keys()[1]->accessibilityActions().size(), 1u);
    row.keys()[1]->accessibilityActions()[0].run();
    EXPECT_TRUE(moved);
    // A negative index matches no key.
    arrange.dragged = -1;
    arrange.selected = -1;
    EXPECT_FALSE(arrange.isDragged(0));
    EXPECT_DOUBLE_EQ(arrange.offset(-1), 0);
}

// ---- The context menu --------------------------------------------------------------------------

TEST_F(StripPartsTest, TheContextMenuMatchesEachKindOfButton) {
    using K = PinMenu::Item::Kind;
    // One target with a bundle id and one without, for the cases that need an app to pin to.
    const MenuTarget editor{501, "Editor", "com.example.editor"};
    const MenuTarget noID{502, "Tool", std::nullopt};
    StripButton plain = button("Show Ruler", "View");
    StripButton custom = plain;
    custom.custom = UUID::nameBased("cmd");
    StripButton context = contextButton("Look Up");
    StripButton presetPlain = preset("Print");
    StripButton presetKeys = preset("Zoom");
    presetKeys.presetKeys = PresetKeys{};
    struct Case {
        const char* name;
        StripButton button;
        std::optional<MenuTarget> target;
        bool pinnedApp;
        bool pinnedGlobal;
        std::vector<K> items;
    };
    // A command offers each pin it lacks and Unpin once pinned; with no front app or no bundle id
    // only the global pin is offered; a custom command offers removal only; a context button
    // offers nothing; a keys preset offers a divider and removal only when there is an app; a
    // preset command offers both pins, a divider and removal.
    const std::vector<Case> cases = {
        {"unpinned command", plain, editor, false, false, {K::pinApp, K::pinGlobal}},
        {"pinned for the app", plain, editor, true, false, {K::pinGlobal, K::unpin}},
        {"pinned in both", plain, editor, true, true, {K::unpin}},
        {"no front app", plain, std::nullopt, false, false, {K::pinGlobal}},
        {"no bundle id", plain, noID, false, false, {K::pinGlobal}},
        {"custom command", custom, editor, false, false, {K::removeAction}},
        {"context button", context, editor, false, false, {}},
        {"keys preset", presetKeys, editor, false, false, {K::divider, K::removePreset}},
        {"keys preset, no app", presetKeys, std::nullopt, false, false, {}},
        {"preset command",
         presetPlain,
         editor,
         false,
         false,
         {K::pinApp, K::pinGlobal, K::divider, K::removePreset}},
    };
    for (const auto& c : cases) {
        // Answers per scope from the case's flags, so each case sets the app and global pins on
        // their own.
        const auto isPinned = [&](const StripButton&, PinScope scope) {
            return scope == PinScope::app ? c.pinnedApp : c.pinnedGlobal;
        };
        std::vector<K> kinds;
        for (const auto& item : PinMenu::items(c.button, c.target, isPinned)) {
            kinds.push_back(item.kind);
        }
        EXPECT_EQ(kinds, c.items) << c.name;
    }
    // With no pin check, nothing counts as pinned, so the first item pins for the target's name.
    EXPECT_EQ(PinMenu::items(plain, editor, nullptr)[0].title, "Pin for Editor");

    // Each item calls its action once.
    std::vector<std::string> calls;
    PinMenu::Actions actions;
    actions.pin = [&](const StripButton&, PinScope s) {
        calls.push_back(s == PinScope::app ? "pin app" : "pin global");
    };
    actions.unpin = [&](const StripButton&) { calls.push_back("unpin"); };
    actions.removePreset = [&](const StripButton&) { calls.push_back("remove preset"); };
    QMenu menu;
    // Four actions with the separator third; triggering them all, the separator included, makes
    // exactly three calls, in menu order.
    PinMenu::fill(menu, presetPlain, editor, nullptr, actions);
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_TRUE(menu.actions()[2]->isSeparator());
    for (QAction* action : menu.actions()) {
        action->trigger();
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"pin app", "pin global", "remove preset"}));
}

// ---- Hover -------------------------------------------------------------------------------------

TEST_F(StripPartsTest, SeedingAndResettingHoverAreNotUserHover) {
    QWidget window;
    // The window is shown for geometry and visibility without appearing on the screen.
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* row = new StripRow(&window);
    row->setEnvironment(measured());
    row->set(contents({button("A"), button("B"), button("C")}));
    window.resize(400, 60);
    window.show();
    int hooks = 0;
    // The hook is global, so it is cleared at the end of the test.
    StripInteractionHooks::hoverChanged = [&](bool) { ++hooks; };

    StripKey* third = row->keys()[2];
    const QPoint centre = third->mapToGlobal(third->rect().center());
    // Seeding takes a global point and marks only the key under it as hovered, without calling the
    // hook, as resetting does not either.
    HoverTrackingView::seedAll(centre);
    EXPECT_TRUE(third->hovering());
    EXPECT_FALSE(row->keys()[0]->hovering());
    EXPECT_EQ(hooks, 0);

    HoverTrackingView::resetAll();
    EXPECT_FALSE(third->hovering());
    EXPECT_EQ(hooks, 0);

    // Real pointer movement does call the hook, twice for two entered events.
    third->tracker()->mouseEntered();
    third->tracker()->mouseEntered();
    EXPECT_EQ(hooks, 2);
    EXPECT_TRUE(third->hovering());
    // Seeding over no key clears it.
    HoverTrackingView::seedAll(QPoint(-500, -500));
    EXPECT_FALSE(third->hovering());
    // A hidden window is skipped and keeps its state.
    third->tracker()->mouseEntered();
    // Seeding skips trackers in a hidden window, so the third key keeps hovering though the point
    // lies over no key.
    window.hide();
    HoverTrackingView::seedAll(QPoint(-500, -500));
    EXPECT_TRUE(third->hovering());
    // Cleared so that no later code calls a lambda holding this test's locals.
    StripInteractionHooks::hoverChanged = nullptr;
}

// A hover change may rebuild the row: a key that goes during the pass is skipped, not called.
TEST_F(StripPartsTest, ATrackerThatGoesWhileTheTrackersAreClearedIsNotCalled) {
    QWidget first;
    // Made on the heap so the first tracker's slot can delete it, and the second tracker with it,
    // during the reset.
    auto* second = new QWidget;
    QWidget third;
    auto* a = new HoverTrackingView(&first);
    auto* b = new HoverTrackingView(second);
    auto* c = new HoverTrackingView(&third);
    std::vector<std::string> cleared;
    QObject::connect(a, &HoverTrackingView::hoverChanged, &first, [&](bool on) {
        if (!on) {
            cleared.push_back("first");
            delete second;  // the second key goes with the first one's change
        }
    });
    // The slot's context is the first widget, not the second, so deleting the second widget
    // destroys the tracker but not this connection's context.
    QObject::connect(b, &HoverTrackingView::hoverChanged, &first, [&](bool on) {
        if (!on) {
            cleared.push_back("second");
        }
    });
    QObject::connect(c, &HoverTrackingView::hoverChanged, &third, [&](bool on) {
        if (!on) {
            cleared.push_back("third");
        }
    });
    for (HoverTrackingView* tracker : {a, b, c}) {
        tracker->mouseEntered();
    }

    HoverTrackingView::resetAll();
    // The second tracker was gone before its turn and was skipped; the third was still cleared.
    EXPECT_EQ(cleared, (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(c->hovering());
}

// ---- Chips -------------------------------------------------------------------------------------

TEST_F(StripPartsTest, ChipStateAndTouchReach) {
    // The first argument wins: pressed whatever the hover; hovered when only the second is true.
    EXPECT_EQ(StripChipFace::state(true, true), StripButtonState::pressed);
    EXPECT_EQ(StripChipFace::state(false, true), StripButtonState::hovered);
    EXPECT_EQ(StripChipFace::state(false, false), StripButtonState::normal);
    EXPECT_DOUBLE_EQ(StripChipFace::hitOutset(32, 44), 3);
    EXPECT_DOUBLE_EQ(StripChipFace::hitOutset(32, 36), 2);
    // With no touch target side the hit area reaches no further than the face.
    EXPECT_DOUBLE_EQ(StripChipFace::hitOutset(32, 0), 0);
    StripSearchButton search("⌥⌘Space");
    EXPECT_EQ(QtText::fromQString(search.toolTip()),
              "Search this app’s menus to pin a command (Ctrl+Alt+Space)");
    // The search button is 32 by 48; with a touch target side of 44 it grows by 3 on each side to
    // 38 by 54, and its face stays 32 by 48 at an offset of 3.
    EXPECT_EQ(search.size(), QSize(32, 48));
    StripEnvironment touch;
    touch.touchTargetSide = 44;
    search.setEnvironment(touch);
    EXPECT_EQ(search.size(), QSize(38, 54)) << "the hit shape reaches 3 points further";
    EXPECT_EQ(search.faceFrame(), QRectF(3, 3, 32, 48)) << "the face keeps its size";
}

// ---- Messages and chrome -----------------------------------------------------------------------

TEST_F(StripPartsTest, ChromeDropsAnActionWithoutANoticeAndMessagesFitTwoLines) {
    StripChrome chrome(Glass::Surface::strip);
    auto* content = new StripMessage("Hello", "macwindow", false);
    chrome.setContent(content);
    // An action without a notice text is dropped: no notice, and the chrome is the content plus 16
    // in each direction.
    chrome.setNotice(std::nullopt, StripNoticeAction("Go", [] {}));
    EXPECT_EQ(chrome.notice(), nullptr);
    EXPECT_EQ(chrome.size(), QSize(content->width() + 16, 48 + 16));
    std::string longText;
    // Forty words, far more than two lines hold; the notice keeps two lines and ends the second
    // with an ellipsis (U+2026), and the chrome grows taller.
    for (int i = 0; i < 40; ++i) {
        longText += "word ";
    }
    chrome.setNotice(longText, std::nullopt);
    ASSERT_NE(chrome.notice(), nullptr);
    EXPECT_EQ(chrome.notice()->lines().size(), 2);
    EXPECT_TRUE(chrome.notice()->lines().back().endsWith(QChar(0x2026)));
    EXPECT_GT(chrome.height(), 48 + 16);

    // The last argument true gives the message a progress indicator; it stays 48 high.
    StripMessage spinner("Reading menus…", "ellipsis", true);
    EXPECT_TRUE(spinner.progress());
    EXPECT_EQ(spinner.height(), 48);
}

}  // namespace
}  // namespace vz::test

namespace vz::test {
namespace {

// Every look of a key in one picture: normal, hovered, pressed and disabled faces, then the
// success and failure flashes.
TEST_F(StripPartsTest, PictureOfTheKeyStates) {
    // Draws the row once with a light and once with a dark appearance, each kept as its own
    // picture.
    for (const bool dark : {false, true}) {
        StripRow row;
        StripEnvironment environment;
        environment.appearance.dark = dark;
        row.setEnvironment(environment);
        PressFlashBoard board;
        std::vector<StripButton> buttons;
        for (const char* title : {"Normal", "Hovered", "Pressed", "Disabled", "Done", "Failed"}) {
            buttons.push_back(button(title));
        }
        buttons[3].enabled = false;
        buttons[1].pin = PinScope::global;
        StripRow::Contents c;
        c.buttons = buttons;
        c.flashes = &board;
        // The first four keys are fixed to the four states, so they keep those faces however the
        // pointer moves.
        c.states = {{0, StripButtonState::normal},
                    {1, StripButtonState::hovered},
                    {2, StripButtonState::pressed},
                    {3, StripButtonState::disabled}};
        row.set(c);
        // Each flash is shown through the board, then animations are ended so the grab shows the
        // settled look.
        board.show(PressPhase::success, buttons[4].id());
        row.finishAnimations();
        EXPECT_EQ(row.keys()[4]->flashPhase(), PressPhase::success);
        QImage success = grabbed(row);
        board.show(PressPhase::failure, buttons[5].id());
        row.finishAnimations();
        // The board shows one flash at a time: showing the failure on the sixth key returns the
        // fifth to idle.
        EXPECT_EQ(row.keys()[4]->flashPhase(), PressPhase::idle);
        // More than eight colours show that the faces are really drawn in different colours.
        EXPECT_GT(colourCount(grabbed(row)), 8);
        // The success flash is gone from its key once the failure shows on another.
        EXPECT_NE(grabbed(row), success);
        // Both flashes in the picture: the board shows one at a time, so the second is set on
        // the key's own state.
        board.state(buttons[4].id())->set(PressPhase::success);
        row.finishAnimations();
        // Saved with a light or dark name, so each appearance keeps its own picture.
        keepPicture(row, dark, dark ? "strip-key-states-dark" : "strip-key-states");
    }
}

}  // namespace
}  // namespace vz::test
