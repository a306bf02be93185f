/*
 * Checks the app chooser dialog as a shown widget over a fixed list of installed apps. The fixture
 * builds a fresh dialog, applies a light or dark SettingsLook, shows it and flushes pending
 * events, so layout and focus are settled before any check. Tests read what the list shows through
 * its model rows, type into the search field, send key presses to it, and check selection,
 * acceptance, the clear action's icon colour and the text shown when nothing matches. Each test
 * calls open() first, because shownNames and the dialog pointer depend on it; two tests also keep
 * pictures of the dialog.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>

#include "support/DesktopPicture.hpp"
#include "support/QtTestApp.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/settings/AppChooserDialog.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"

namespace vz::test {
namespace {

using App = InstalledApplications::App;

// Apps as desktop entries name them: some with icons of the theme, one whose name looks like
// markup, one whose name carries a line break and a bidi override, one listed nowhere.
const std::vector<App> installed = {
    {.id = "org.xfce.mousepad", .name = "Mousepad", .icon = "org.xfce.mousepad"},
    {.id = "libreoffice-writer", .name = "LibreOffice Writer", .icon = "libreoffice-writer"},
    {.id = "gnumeric", .name = "Gnumeric", .icon = "gnumeric"},
    {.id = "org.kde.kate", .name = "Kate", .icon = "kate"},
    {.id = "org.example.bold", .name = "<b>Bold</b> Tool"},
    {.id = "org.example.tricky", .name = "Tricky\nNotes\u202E"},
    {.id = "nm-applet", .name = "Network", .listed = false},
};

// Holds the dialog in a unique_ptr, so each open() replaces the one before; the clear-button test
// relies on this to reopen in both looks.
struct AppChooserDialogTest : ::testing::Test {
    std::unique_ptr<AppChooserDialog> dialog;

    // Runs before any widget is made in a test body, since each test builds the dialog only inside
    // open().
    AppChooserDialogTest() { testing::qtApp(); }

    // The look is applied before show() so the first layout and paint already use it; `dark` picks
    // the palette and the second flag stays off.
    AppChooserDialog& open(bool dark = false) {
        dialog = std::make_unique<AppChooserDialog>(installed);
        SettingsLook::apply(dialog.get(), SettingsLook{dark, false});
        dialog->show();
        // Flushes the show, focus and layout work so the next checks see the dialog as it ends up
        // after showing.
        QApplication::processEvents();
        return *dialog;
    }
    // Reads column 0's display text for each row in row order, so the result reflects exactly what
    // the search filter and sort leave in the list.
    std::vector<std::string> shownNames() const {
        std::vector<std::string> out;
        auto* model = dialog->list()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            out.push_back(QtText::fromQString(model->index(row, 0).data().toString()));
        }
        return out;
    }
    // Sends only a press, with no release, and does so synchronously, so its effect can be checked
    // on the very next line.
    void key(QWidget* to, int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(to, &press);
    }
};

TEST_F(AppChooserDialogTest, ListsTheAppsByNameAsPlainTextWithTheirIds) {
    open();
    EXPECT_EQ(dialog->windowTitle(), "Choose an App");
    // "Network" is missing because its entry has listed = false; the tricky name shows its line
    // break as a space and loses the bidi override.
    EXPECT_EQ(shownNames(),
              (std::vector<std::string>{"<b>Bold</b> Tool", "Gnumeric", "Kate",
                                        "LibreOffice Writer", "Mousepad", "Tricky Notes"}))
        << "by name, one line each, markup shown as typed, none that menus leave out";
    auto* model = dialog->list()->model();
    // Row 1 is Gnumeric in the order above: its tooltip is the id and its accessible text is the
    // name.
    EXPECT_EQ(model->index(1, 0).data(Qt::ToolTipRole).toString(), "gnumeric");
    EXPECT_EQ(model->index(1, 0).data(Qt::AccessibleTextRole).toString(), "Gnumeric");
    // Icons may come in later, so the shared icon loader is settled before row 2 (Kate, whose icon
    // name differs from its id) is read.
    QtAppIcon::shared().settle();
    EXPECT_FALSE(model->index(2, 0).data(Qt::DecorationRole).value<QImage>().isNull());
    EXPECT_EQ(dialog->selected(), (AppChoice{"org.example.bold", "<b>Bold</b> Tool"}))
        << "the first app is selected";
    EXPECT_TRUE(dialog->searchField()->hasFocus());
    // Keeps a light picture named "app-chooser"; the check passes only if the picture is kept.
    EXPECT_TRUE(testing::keepPictureOnDesktop(*dialog, false, 16, "app-chooser"));
}

TEST_F(AppChooserDialogTest, TheSearchKeepsWhatItFindsAndTheKeysPickFromTheField) {
    // Runs in the dark look, so the picture kept further down is the dark one.
    open(true);
    QLineEdit* search = dialog->searchField();
    // "o" drops Gnumeric, which has no "o" in its name or id, and keeps Kate through
    // "org.kde.kate"; Network holds an "o" but stays out because it is not listed.
    search->setText("o");
    EXPECT_EQ(shownNames(),
              (std::vector<std::string>{"<b>Bold</b> Tool", "Kate", "LibreOffice Writer",
                                        "Mousepad", "Tricky Notes"}))
        << "a name or an id that holds the text (Kate by its id)";
    // Starting on the first row, two presses go Bold → Kate → LibreOffice Writer, while the field
    // keeps focus.
    key(search, Qt::Key_Down);
    key(search, Qt::Key_Down);
    EXPECT_EQ(dialog->selected(), (AppChoice{"libreoffice-writer", "LibreOffice Writer"}));
    EXPECT_TRUE(search->hasFocus()) << "the arrows move the selection, the field keeps the keys";

    // Leading and trailing spaces and letter case are ignored: "  GNUMER " matches Gnumeric alone.
    search->setText("  GNUMER ");
    EXPECT_EQ(shownNames(), std::vector<std::string>{"Gnumeric"});
    EXPECT_TRUE(testing::keepPictureOnDesktop(*dialog, true, 16, "app-chooser-dark"));
    // Return in the field accepts the dialog with the one shown row as the choice.
    key(search, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->selected(), (AppChoice{"gnumeric", "Gnumeric"}));
}

// The search field's clear button shows while it holds text, drawn in the secondary colour of the
// chooser's look: the platform style's own is a dark disc that hardly shows on the dark palette.
TEST_F(AppChooserDialogTest, TheClearButtonShowsWithTextInTheLooksSecondaryColour) {
    // Opens a new dialog for each look, so every check below runs once in light and once in dark.
    for (const bool dark : {false, true}) {
        open(dark);
        QAction* clear = dialog->clearAction();
        ASSERT_NE(clear, nullptr);
        // The clear action stays hidden while the field is empty.
        EXPECT_FALSE(clear->isVisible());
        dialog->searchField()->setText("kat");
        EXPECT_TRUE(clear->isVisible());
        // The disc's most opaque pixel is the secondary colour.
        const QImage drawn = clear->icon().pixmap(32, 32).toImage();
        ASSERT_FALSE(drawn.isNull());
        // Starts from full transparency so that the first pixel with any alpha replaces it; the
        // strict `>` keeps the first of several equally opaque pixels.
        QColor disc(Qt::transparent);
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixelColor(x, y).alpha() > disc.alpha()) {
                    disc = drawn.pixelColor(x, y);
                }
            }
        }
        // The allowed gap of 2 per channel leaves room for rounding when the icon is drawn.
        const QColor secondary = QtColors::color(SettingsLook{dark, false}.colors().secondary);
        EXPECT_NEAR(disc.red(), secondary.red(), 2) << dark;
        EXPECT_NEAR(disc.green(), secondary.green(), 2) << dark;
        EXPECT_NEAR(disc.blue(), secondary.blue(), 2) << dark;
        // Triggering the action empties the field, and the action hides again.
        clear->trigger();
        EXPECT_TRUE(dialog->searchField()->text().isEmpty());
        EXPECT_FALSE(clear->isVisible());
    }
}

TEST_F(AppChooserDialogTest, NothingFoundSaysSoAndOffersNothingToChoose) {
    open();
    // The "<i>" in the search text checks that the message shows the text as typed and does not
    // treat it as markup.
    dialog->searchField()->setText("spreadsheet <i>");
    EXPECT_TRUE(shownNames().empty());
    EXPECT_TRUE(dialog->emptyText()->isVisible());
    EXPECT_EQ(dialog->emptyText()->text(), "No app matches “spreadsheet <i>”.");
    EXPECT_EQ(dialog->emptyText()->textFormat(), Qt::PlainText);
    // With no rows left, the Choose button is disabled and nothing is selected.
    EXPECT_FALSE(dialog->chooseButton()->isEnabled());
    EXPECT_EQ(dialog->selected(), std::nullopt);
    // Return in the field does not accept the dialog while nothing is selected.
    key(dialog->searchField(), Qt::Key_Return);
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // Clearing the field brings the list back, enables Choose again and hides the message.
    dialog->searchField()->clear();
    EXPECT_TRUE(dialog->chooseButton()->isEnabled());
    EXPECT_FALSE(dialog->emptyText()->isVisible());
}

}  // namespace
}  // namespace vz::test
