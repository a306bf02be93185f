#pragma once

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTextDocument>

#include "ui/base/QtAppIcon.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz::testing {

// Fails the running test when a label is shown that reads its text as markup. Labels that show
// text from outside (names from files, apps, players, the user) must show it as plain text: in
// the default format, "<img src=…>" in a name would load a file and "<a href=…>" would be a link.
// The program's own rich texts (none today) would say so with Qt::RichText.
class MarkupLabelGuard final : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const auto* label = qobject_cast<const QLabel*>(object);
            if (label != nullptr && label->textFormat() == Qt::AutoText &&
                !label->inherits("QTipLabel") && Qt::mightBeRichText(label->text())) {
                ADD_FAILURE() << "a label reads its text as markup: "
                              << label->text().toStdString();
            }
        }
        return false;
    }
};

// At the end of the test program the icons and symbols asked for are drawn: the application object
// is never deleted, and a picture still being drawn as the process exits would find Qt's parts
// gone.
class IconsSettleAtTheEnd final : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        QtAppIcon::shared().settle();
        QtSymbols::settle();
    }
};

// The one application object of the Qt tests (on Qt's offscreen platform), made on first use,
// with the markup guard above watching every label it shows.
inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "vuviduzo_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        // Two screens: a desktop's (the primary one) and, beside it, a small laptop's, for
        // windows that need more room than a small screen has.
        const QString config = QDir::temp().filePath(QStringLiteral("vuviduzo-test-screens-%1.json")
                                                         .arg(QCoreApplication::applicationPid()));
        if (QFile file(config); file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            file.write(R"({"screens": [
                {"name": "Desktop", "x": 0, "y": 0, "width": 1920, "height": 1200,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
                {"name": "Laptop", "x": 1920, "y": 0, "width": 1366, "height": 768,
                 "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
        auto* made = new QApplication(argc, argv);
        QFile::remove(config);
        made->installEventFilter(new MarkupLabelGuard(made));
        // A view's first frame shows its symbols, as the tests look at it.
        QtSymbols::setWaitForDrawing(true);
        ::testing::UnitTest::GetInstance()->listeners().Append(new IconsSettleAtTheEnd);
        return made;
    }();
    return *app;
}

}  // namespace vz::testing
