/*
 * These tests put markup from an imported set file, or from an alert's own fields, into the app's
 * alerts and check that it is shown as literal plain text and that nothing it names gets loaded.
 * OpenWatch puts an inotify watch on a decoy image file, so a rendered <img> would leave an open
 * or read event behind. whileShown queues a zero-delay timer before the blocking alert call; the
 * callback runs inside the alert's modal loop, inspects the alert and rejects it, which lets the
 * call return. labelsOf and anyContains reduce a window to its label texts and one plain-text
 * flag.
 */
#include <sys/inotify.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "app/QtAlertPresenter.hpp"
#include "app/QtStripTransferDialogs.hpp"
#include "core/base/Data.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/configuration/AppSetTransfer.hpp"
#include "core/editor/StripTransferFlow.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/QtTestApp.hpp"
#include "support/TempDir.hpp"

namespace vz {
namespace {

// Watches a file and tells whether anything opened it since.
class OpenWatch {
  public:
    // IN_NONBLOCK lets opened() return at once when no event is queued. If either inotify call
    // fails, its descriptor stays negative, and watching() reports that.
    explicit OpenWatch(const std::string& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        // Either opening the file or reading from it queues an event.
        watch_ = inotify_add_watch(fd_, path.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~OpenWatch() { ::close(fd_); }
    // Copying is deleted because two copies would close the same inotify descriptor twice.
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool watching() const { return fd_ >= 0 && watch_ >= 0; }
    // Any queued event gives read a positive byte count. With nothing queued, the non-blocking
    // read returns -1, so the answer is false. The read also drains the events it returns.
    bool opened() const {
        // The buffer is aligned so that it can hold inotify_event records.
        alignas(inotify_event) char buffer[4096];
        return ::read(fd_, buffer, sizeof buffer) > 0;
    }

  private:
    int fd_;
    int watch_ = -1;
};

struct Shown {
    std::vector<std::string> texts;
    // The flag starts true and can only turn false, so a window with no labels counts as plain.
    bool allPlain = true;
};

// What the labels of a window say, and whether each shows plain text with no link to open.
Shown labelsOf(const QWidget& window) {
    Shown shown;
    // findChildren searches recursively, so labels nested inside the box's layouts are checked
    // too.
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // Labels with empty text are left out of texts but still have to pass the plain-text
        // check.
        if (!label->text().isEmpty()) {
            shown.texts.push_back(label->text().toStdString());
        }
        // Any format other than Qt::PlainText fails, including Qt::AutoText, which renders text
        // that looks like markup. So does a label that would open links.
        shown.allPlain =
            shown.allPlain && label->textFormat() == Qt::PlainText && !label->openExternalLinks();
    }
    return shown;
}

bool anyContains(const Shown& shown, const std::string& part) {
    return std::any_of(shown.texts.begin(), shown.texts.end(),
                       [&](const std::string& text) { return text.contains(part); });
}

// Runs a modal alert; once it is up, `look` sees it whole (drawn, as the user would) and then
// it is closed by its escape button.
void whileShown(const std::function<void(QMessageBox&)>& look) {
    // A zero delay fires on the next event-loop pass. That pass is the modal loop started by the
    // alert call made right after whileShown, so the alert is the active modal widget by then.
    QTimer::singleShot(0, [look] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            ADD_FAILURE() << "no alert is up";
            return;
        }
        (void)box->grab();
        look(*box);
        // Rejecting is the escape path, which is why the confirmation below is expected to return
        // false.
        box->reject();
    });
}

class OutsideTextAlerts : public ::testing::Test {
  protected:
    // Makes sure a QApplication exists before any widget is built.
    OutsideTextAlerts() { testing::qtApp(); }

    Expected<AppSetTransfer::Imported, AppSetTransfer::ImportError> import(
        const nlohmann::json& file) const {
        // The JSON is passed as text. The first callback answers false for every name, the second
        // maps every key code to "Q", and the process environment is the simulated one.
        return AppSetTransfer::importSet(
            dataFromString(file.dump()), [](std::string_view) { return false; },
            [](std::uint16_t) { return std::string("Q"); }, std::nullopt, process);
    }

    testing::TempDir dir;
    SimProcessEnvironment process;
};

TEST_F(OutsideTextAlerts, AnImportedFileIsShownAsTextInEveryAlertAndLoadsNothing) {
    // A file that opening would show: an image the names point at.
    const std::string trap = dir.file("trap.png");
    std::ofstream(trap) << "not an image";
    // The watch starts after the temporary ofstream has written and closed the file, so that write
    // is not counted as an open.
    const OpenWatch watch(trap);
    ASSERT_TRUE(watch.watching());
    const std::string image = "<img src=" + trap + ">";
    const std::string link = R"(<a href="file:///etc/passwd">x</a>)";
    const std::string bold = "<b>x</b>";

    using nlohmann::json;
    const json accepted = {
        {"format", "vuviduzo.appset"},
        {"version", 1},
        {"bundleID", "com.example.Notes"},
        {"appName", image},
        {"items",
         json::array(
             {json{{"action", "a1"}}, json{{"action", "a2"}},
              json{{"paths", json::array({json::array({"File", "<img src=/dev/zero>"})})}}})},
        {"actions", json::array({json{{"ref", "a1"}, {"kind", "shell"}, {"name", bold}},
                                 json{{"ref", "a2"}, {"kind", "shell"}, {"name", link}}})},
    };
    const auto imported = import(accepted);
    ASSERT_TRUE(imported) << imported.error().message();
    // Replacing the items with a path under "Apple" that ends in the image markup makes the import
    // fail. Its error message must then quote that path verbatim.
    json refused = accepted;
    refused["items"] = json::array({json{{"paths", json::array({json::array({"Apple", image})})}}});
    const auto failed = import(refused);
    ASSERT_FALSE(failed);

    QWidget parent;
    QtStripTransferDialogs dialogs(&parent);
    Shown question;
    bool boldHeading = false;
    bool buttonIcons = true;
    whileShown([&](QMessageBox& box) {
        question = labelsOf(box);
        // The heading stands out from the message, and no button carries an icon its
        // neighbour lacks.
        const auto* heading = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        boldHeading = heading != nullptr && heading->font().bold();
        const QList<QAbstractButton*> buttons = box.buttons();
        buttonIcons = std::any_of(buttons.begin(), buttons.end(),
                                  [](const QAbstractButton* b) { return !b->icon().isNull(); });
    });
    // The replace confirmation has to show the imported app name, markup and all, as literal text.
    EXPECT_FALSE(dialogs.confirm(
        StripTransferFlow::replaceConfirmation(StripTransferFlow::importedName(imported->set))));
    EXPECT_TRUE(question.allPlain);
    EXPECT_TRUE(anyContains(question, "Replace your strip for " + image + "?"));
    EXPECT_TRUE(boldHeading);
    EXPECT_FALSE(buttonIcons);

    Shown result;
    whileShown([&](QMessageBox& box) {
        result = labelsOf(box);
        // For the documentation: $VUVIDUZO_PICTURE_DIR/import-alert.png when that is set.
        const QByteArray folder = qgetenv("VUVIDUZO_PICTURE_DIR");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(box.grab().save(QString::fromUtf8(folder) + "/import-alert.png"));
        }
    });
    dialogs.showResult(StripTransferFlow::importedTitle,
                       StripTransferFlow::importedMessage(*imported));
    EXPECT_TRUE(result.allPlain);
    EXPECT_TRUE(anyContains(result, "“" + bold + "”: script omitted."));
    // The link name is 34 characters long, and the message shows only its first 23 followed by an
    // ellipsis, so the expectation is built from the same prefix.
    EXPECT_TRUE(anyContains(result, "“" + link.substr(0, 23) + "…”: script omitted."));

    Shown failure;
    whileShown([&](QMessageBox& box) { failure = labelsOf(box); });
    dialogs.showResult(StripTransferFlow::importFailedTitle, failed.error().message());
    EXPECT_TRUE(failure.allPlain);
    EXPECT_TRUE(anyContains(failure, "(Apple › " + image + ")"));

    // This check runs after all three alerts have been drawn, so it covers every place the names
    // appeared.
    EXPECT_FALSE(watch.opened()) << "a name in an alert loaded the file it names";
}

TEST_F(OutsideTextAlerts, ThePromptsShowNamesAsText) {
    ManualLoop loop;
    QtAlertPresenter presenter{loop};
    Alert alert;
    alert.style = Alert::Style::warning;
    // The expected text below is the same message with U+202E (right-to-left override) removed, so
    // the prompt must strip that character rather than let it reverse the text that follows.
    alert.message = "Send Ctrl+Q to <h1>Big</h1>\u202Egnp.exe?";
    alert.informativeText = "“<i>Notes</i>” sends a combination that can quit an app.";
    alert.buttons = {"Cancel", "Send"};
    alert.script = Alert::ScriptView{"<b>1 line</b>", "<u>Hidden</u> text.", "echo"};
    // present does not block. processEvents lets the dialog come up before currentDialog is read.
    presenter.present(alert, [](int) {});
    QApplication::processEvents();
    QDialog* dialog = presenter.currentDialog();
    ASSERT_NE(dialog, nullptr);
    const Shown shown = labelsOf(*dialog);
    EXPECT_TRUE(shown.allPlain);
    EXPECT_TRUE(anyContains(shown, "Send Ctrl+Q to <h1>Big</h1>gnp.exe?"))
        << "one line, without the override";
    EXPECT_TRUE(anyContains(shown, "“<i>Notes</i>” sends"));
    EXPECT_TRUE(anyContains(shown, "<b>1 line</b>"));
    // The dialog is closed, and its events are delivered, before the presenter and the loop go
    // away.
    dialog->reject();
    QApplication::processEvents();
}

}  // namespace
}  // namespace vz
