// A small Qt program with a real menu bar, a text field and a password field, for the end-to-end
// tests and the benchmark of reading other apps' menus and sending them keys. Every menu command
// it runs is appended, as its path joined with " > ", to the file given with --record, and so is
// the text field's text ("Text: …") and the password field's length ("Password: N") whenever they
// change. The text field has focus, or the password field with --focus password. With --items N
// it shows a generated menu bar of N menu elements instead. With --modal it opens a modal dialog
// over its window at once, which Escape closes.

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextStream>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Without --record the path is empty and nothing is written. Each line reopens the file to append
// and closes it on return, so another process reading the file sees the line at once.
class Recorder {
  public:
    explicit Recorder(QString path) : path_(std::move(path)) {}

    // Records the command's path when it runs.
    void watch(QAction* action, const QStringList& path) {
        // The path is copied into the slot because the slot runs long after this call. `this`
        // stays valid because main creates the recorder before the window and so destroys it after
        // the window.
        QObject::connect(action, &QAction::triggered, [this, path] { record(path.join(" > ")); });
    }

    void record(const QString& line) const {
        if (path_.isEmpty()) {
            return;
        }
        QFile file(path_);
        if (file.open(QIODevice::Append | QIODevice::Text)) {
            QTextStream(&file) << line << '\n';
        }
    }

  private:
    QString path_;
};

// Each command gets its title and shortcut, and what it records is its path plus its title with
// the mnemonic '&' removed: "&Open…" under File records "File > Open…".
struct Builder {
    Recorder& recorder;

    QAction* command(QMenu* menu, const QStringList& path, const QString& title,
                     const QKeySequence& keys = {}) {
        QAction* action = menu->addAction(title);
        action->setShortcut(keys);
        recorder.watch(action, path + QStringList{QString(title).remove('&')});
        return action;
    }
};

// The menus cover what a menu reader has to handle: submenus nested three deep (File > Export > As
// Image > More Formats), two separators in a row, a disabled item, check items, a radio group, a
// two-chord shortcut and items with no shortcut.
void buildStandardMenus(QMenuBar* bar, Recorder& recorder) {
    Builder b{recorder};

    QMenu* file = bar->addMenu("&File");
    const QStringList f{"File"};
    b.command(file, f, "&New", QKeySequence("Ctrl+N"));
    b.command(file, f, "&Open…", QKeySequence("Ctrl+O"));
    QMenu* recent = file->addMenu("Open &Recent");
    b.command(recent, f + QStringList{"Open Recent"}, "Notes.txt");
    b.command(recent, f + QStringList{"Open Recent"}, "Todo.txt");
    file->addSeparator();
    QMenu* exportMenu = file->addMenu("&Export");
    const QStringList fe = f + QStringList{"Export"};
    b.command(exportMenu, fe, "As &PDF…", QKeySequence("Ctrl+Shift+E"));
    QMenu* image = exportMenu->addMenu("As &Image");
    const QStringList fei = fe + QStringList{"As Image"};
    b.command(image, fei, "PNG");
    b.command(image, fei, "JPEG");
    QMenu* more = image->addMenu("More Formats");
    b.command(more, fei + QStringList{"More Formats"}, "TIFF");
    file->addSeparator();
    file->addSeparator();
    b.command(file, f, "&Print…", QKeySequence("Ctrl+P"));
    b.command(file, f, "&Close Window", QKeySequence("Ctrl+W"));

    QMenu* edit = bar->addMenu("&Edit");
    const QStringList e{"Edit"};
    b.command(edit, e, "&Undo", QKeySequence("Ctrl+Z"));
    b.command(edit, e, "&Redo", QKeySequence("Ctrl+Shift+Z"));
    edit->addSeparator();
    b.command(edit, e, "Cu&t", QKeySequence("Ctrl+X"));
    b.command(edit, e, "&Copy", QKeySequence("Ctrl+C"));
    b.command(edit, e, "&Paste", QKeySequence("Ctrl+V"));
    b.command(edit, e, "Paste and Match Style", QKeySequence("Ctrl+Alt+Shift+V"))
        ->setEnabled(false);
    edit->addSeparator();
    QMenu* find = edit->addMenu("&Find");
    const QStringList ef = e + QStringList{"Find"};
    b.command(find, ef, "&Find…", QKeySequence("Ctrl+F"));
    b.command(find, ef, "Find &Next", QKeySequence("F3"));
    b.command(find, ef, "Use Selection for Find", QKeySequence("Meta+E"));
    edit->addSeparator();
    b.command(edit, e, "Pr&eferences…", QKeySequence("Ctrl+,"));

    QMenu* view = bar->addMenu("&View");
    const QStringList v{"View"};
    QAction* sidebar = b.command(view, v, "Show &Sidebar", QKeySequence("Ctrl+Alt+S"));
    sidebar->setCheckable(true);
    sidebar->setChecked(true);
    b.command(view, v, "Show Status &Bar")->setCheckable(true);
    view->addSeparator();
    // A QActionGroup is exclusive by default, so Small, Medium and Large behave as radio items,
    // starting on Medium.
    auto* sizes = new QActionGroup(view);
    for (const char* size : {"Small", "Medium", "Large"}) {
        QAction* action = b.command(view, v, size);
        action->setCheckable(true);
        action->setChecked(QString(size) == "Medium");
        sizes->addAction(action);
    }
    view->addSeparator();
    b.command(view, v, "Zoom &In", QKeySequence("Ctrl++"));
    b.command(view, v, "Zoom &Out", QKeySequence("Ctrl+-"));
    b.command(view, v, "Enter Full Screen", QKeySequence("F11"));
    b.command(view, v, "Go to Line", QKeySequence("Ctrl+G, L"));
    b.command(view, v, "&Rename Tab");

    QMenu* help = bar->addMenu("&Help");
    b.command(help, {"Help"}, "About Menu Test App");
}

// A menu bar of exactly `count` menu elements (menus, submenu entries, items and separators as
// the walk counts them), in menus of 100 with a submenu of 20 in each.
void buildGeneratedMenus(QMenuBar* bar, Recorder& recorder, int count) {
    // Only the elements inside the menus are counted, never the menu titles. In each menu,
    // positions 9, 19, …, 99 are separators, and the first 26 positions get Ctrl+Shift plus the
    // letter 'A' + position, so J and T are skipped. At position 50, if more than 21 elements
    // remain, a submenu entry and its 20 items use 21 and the position jumps to 71. With 250:
    // menus 1 and 2 hold 100 each (45 commands, 5 separators, then 21 for the submenu, then 29),
    // and menu 3 stops after its first 50.
    Builder b{recorder};
    int made = 0;
    for (int m = 1; made < count; ++m) {
        const QString title = QString("Menu %1").arg(m);
        QMenu* menu = bar->addMenu(title);
        int inMenu = 0;
        while (inMenu < 100 && made < count) {
            if (inMenu == 50 && count - made > 21) {
                QMenu* sub = menu->addMenu(QString("Submenu %1").arg(m));
                made += 1;
                for (int i = 1; i <= 20; ++i) {
                    b.command(sub, {title, sub->title()}, QString("Nested %1.%2").arg(m).arg(i));
                }
                made += 20;
                inMenu += 21;
                continue;
            }
            if (inMenu % 10 == 9) {
                menu->addSeparator();
            } else {
                b.command(menu, {title}, QString("Command %1.%2").arg(m).arg(inMenu + 1),
                          inMenu < 26
                              ? QKeySequence(QString("Ctrl+Shift+%1").arg(QChar('A' + inMenu)))
                              : QKeySequence());
            }
            ++made;
            ++inMenu;
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Menu Test App");

    QCommandLineParser parser;
    parser.addOption({"record", "Appends each command run to this file.", "file"});
    parser.addOption({"items", "Shows a generated menu bar of this many elements.", "count"});
    parser.addOption({"focus", "The field that has focus: text or password.", "field", "text"});
    parser.addOption({"modal", "Opens a modal dialog over the window."});
    parser.process(app);

    // The recorder is declared before the window, so it outlives every action and slot that refers
    // to it.
    Recorder recorder(parser.value("record"));
    QMainWindow window;
    window.setWindowTitle("Menu Test App");
    // A missing, non-numeric or negative --items gives a value of at most 0, and the standard
    // menus are built.
    const int items = parser.value("items").toInt();
    if (items > 0) {
        buildGeneratedMenus(window.menuBar(), recorder, items);
    } else {
        buildStandardMenus(window.menuBar(), recorder);
    }
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->addWidget(new QLabel("Menus and fields for the accessibility tests."));
    auto* text = new QLineEdit;
    text->setAccessibleName("Text");
    // Every change records the whole text, so typing "ab" writes "Text: a" and then "Text: ab".
    // The password field writes only its length, as in "Password: 2".
    QObject::connect(text, &QLineEdit::textChanged,
                     [&recorder](const QString& now) { recorder.record("Text: " + now); });
    layout->addWidget(text);
    auto* password = new QLineEdit;
    password->setAccessibleName("Password");
    password->setEchoMode(QLineEdit::Password);
    QObject::connect(password, &QLineEdit::textChanged, [&recorder](const QString& now) {
        recorder.record(QString("Password: %1").arg(now.size()));
    });
    layout->addWidget(password);
    window.setCentralWidget(content);
    (parser.value("focus") == "password" ? password : text)->setFocus();
    window.resize(480, 240);
    window.show();
    // The dialog always exists, as a child of the window, but is shown only with --modal.
    // setModal(true) followed by show() blocks input to the window until Escape rejects the
    // dialog.
    QDialog dialog(&window);
    if (parser.isSet("modal")) {
        dialog.setWindowTitle("Save As");
        dialog.setModal(true);
        dialog.resize(240, 120);
        dialog.show();
    }
    // Runs until the last window closes; the recorder writes from within this loop.
    return QApplication::exec();
}
