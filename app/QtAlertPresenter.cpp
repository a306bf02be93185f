/*
 * Builds a dialog from an Alert and shows it without blocking the caller. The dialog has a style
 * icon, a bold message, the informative text, an optional one-line path whose folder is elided, an
 * optional read-only script view, and a row of buttons that each finish the dialog with
 * firstButton plus their index. The first answer, including closing the window, goes once through
 * loop_ to the done callback. A CancelKeys filter on the application clicks the first button for
 * keys that cancels() accepts. The presenter keeps dialog_ on the newest dialog and deletes it
 * when the presenter is destroyed.
 */
#include "app/QtAlertPresenter.hpp"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "core/commands/ConfirmKeys.hpp"
#include "core/design/WindowPalette.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtAppIcon.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {

namespace {

// Presses the first button on the cancel keys while its dialog has the key event.
class CancelKeys final : public QObject {
  public:
    // Parented to the dialog, so the filter is destroyed with it. It is installed on the whole
    // application, so it checks which window each event belongs to.
    CancelKeys(QDialog* dialog, QPushButton* cancel)
        : QObject(dialog), dialog_(dialog), cancel_(cancel) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // ShortcutOverride is accepted but not clicked, so the key is not consumed as a shortcut
        // and its KeyPress still arrives. The click happens only on that KeyPress.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
            return false;
        }
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != dialog_) {
            return false;
        }
        if (!QtAlertPresenter::cancels(*static_cast<QKeyEvent*>(event))) {
            return false;
        }
        if (event->type() == QEvent::KeyPress) {
            cancel_->click();
        }
        event->accept();
        return true;
    }

  private:
    QDialog* dialog_;
    QPushButton* cancel_;
};

// The least width a box's text asks for: a word longer than this (a path, a name from outside)
// wraps where it must rather than widen the box past its screen.
constexpr int leastTextWidth = 240;

// A text of the box, wrapped to the width the box gives it.
class BoxText final : public QLabel {
  public:
    BoxText(const QString& text, QWidget* parent) : QLabel(parent) {
        DisplayText::makePlain(this);
        setWordWrap(true);
        setText(text);
    }
    // Only the width is capped and the height stays QLabel's; a minimum width of 600 becomes 240.
    QSize minimumSizeHint() const override {
        const QSize least = QLabel::minimumSizeHint();
        return {std::min(least.width(), leastTextWidth), least.height()};
    }
};

// A path on one line, its folder cut to the width it is given so that its file's name stays.
class PathLine final : public QLabel {
  public:
    PathLine(const QString& path, QWidget* parent) : QLabel(parent) {
        DisplayText::makePlain(this);
        setText(path);
        setAccessibleName(path);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // The same cap as BoxText, so a long path cannot widen the box either.
    QSize minimumSizeHint() const override {
        return {std::min(QLabel::minimumSizeHint().width(), leastTextWidth),
                QLabel::minimumSizeHint().height()};
    }
    // As wide as the box's wrapped texts like to be, at most.
    QSize sizeHint() const override {
        const QSize natural = QLabel::sizeHint();
        // At an average character width of 7, the preferred width is at most 560.
        return {std::min(natural.width(), fontMetrics().averageCharWidth() * 80), natural.height()};
    }
    // The text as it is drawn at the label's width.
    QString shownText() const {
        // Elided again on each paint, at the current content width.
        return DisplayText::elidedPath(text(), fontMetrics(), contentsRect().width());
    }

  protected:
    // Draws the elided text in place of QLabel's own, while the label's text and accessible name
    // keep the full path.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        style()->drawItemText(&painter, contentsRect(), Qt::AlignLeading | Qt::AlignVCenter,
                              palette(), isEnabled(), shownText(), foregroundRole());
    }
};

// Stacks the summary in a smaller, muted font, an optional wrapped warning line and a fixed-width
// read-only monospace text. The text's height is chosen by Alert::ScriptView::height.
QWidget* scriptView(const Alert::ScriptView& script, QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* stack = new QVBoxLayout(box);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(static_cast<int>(Alert::ScriptView::spacing));

    QFont small = QApplication::font();
    // For a 13 pt application font, this gives 11.05 pt.
    small.setPointSizeF(small.pointSizeF() * 0.85);

    auto* summary = DisplayText::label(QString::fromStdString(script.summary), box);
    summary->setFont(small);
    summary->setForegroundRole(QPalette::PlaceholderText);
    stack->addWidget(summary, 0, Qt::AlignLeft);

    if (script.warning) {
        const auto text = "\u26A0\uFE0E " + *script.warning;
        auto* warning = DisplayText::label(QString::fromStdString(text), box);
        QFont bold = small;
        bold.setWeight(QFont::DemiBold);
        warning->setFont(bold);
        warning->setWordWrap(true);
        warning->setFixedWidth(static_cast<int>(Alert::ScriptView::width));
        // The box counts as dark when its window colour's lightness, on a 0 to 255 scale, is below
        // 128.
        const bool dark = box->palette().color(QPalette::Window).lightness() < 128;
        QPalette colours = warning->palette();
        colours.setColor(QPalette::WindowText,
                         QtColors::color(WindowPalette::palette(dark, false).warning));
        warning->setPalette(colours);
        warning->setAccessibleName(QString::fromStdString("Warning: " + *script.warning));
        stack->addWidget(warning, 0, Qt::AlignLeft);
    }

    auto* text = new QPlainTextEdit(box);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setPlainText(QString::fromStdString(script.text));
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(small.pointSizeF());
    text->setFont(mono);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->document()->setDocumentMargin(Alert::ScriptView::inset);
    text->setAccessibleName("Script text");
    text->setFixedWidth(static_cast<int>(Alert::ScriptView::width));

    // The text's laid-out height at this width.
    QTextDocument measure;
    // A separate document with no margin, laid out at the width minus both insets, gives the
    // text's own height. A height of zero leaves measured empty.
    measure.setDefaultFont(mono);
    measure.setDocumentMargin(0);
    measure.setPlainText(text->toPlainText());
    measure.setTextWidth(Alert::ScriptView::width - 2 * Alert::ScriptView::inset);
    std::optional<double> measured;
    if (measure.size().height() > 0) {
        measured = measure.size().height();
    }
    std::optional<double> screenHeight;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        screenHeight = screen->availableGeometry().height();
    }
    text->setFixedHeight(static_cast<int>(
        Alert::ScriptView::height(measured, screenHeight, script.warning.has_value())));
    stack->addWidget(text);
    box->adjustSize();
    return box;
}

}  // namespace

QtAlertPresenter::~QtAlertPresenter() {
    // Deletes the newest presented dialog through dialog_; deleting a null pointer does nothing.
    delete dialog_.data();
}

bool QtAlertPresenter::cancels(const QKeyEvent& event) {
    // Keys other than Escape, Return and Enter keep this starting code, so only the characters and
    // Command decide for them.
    std::uint16_t keyCode = 0xFFFF;
    switch (event.key()) {
        case Qt::Key_Escape:
            keyCode = ConfirmKeys::escapeKeyCode;
            break;
        case Qt::Key_Return:
            keyCode = ConfirmKeys::returnKeyCode;
            break;
        case Qt::Key_Enter:
            keyCode = ConfirmKeys::enterKeyCode;
            break;
        default:
            break;
    }
    // Ctrl stands for the home platform's Command key.
    const bool command = event.modifiers().testFlag(Qt::ControlModifier);
    std::optional<std::string> characters;
    // The period key is always reported as ".", whatever text the event carries.
    if (event.key() == Qt::Key_Period) {
        characters = ".";
    } else if (!event.text().isEmpty()) {
        characters = event.text().toStdString();
    }
    return ConfirmKeys::cancels(keyCode, characters, command);
}

void QtAlertPresenter::present(const Alert& alert, std::function<void(int)> done) {
    auto* dialog = new QDialog(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The question is the box's own text; its title names the program, as the other boxes'.
    dialog->setWindowTitle(QStringLiteral("Vuviduzo"));
    dialog->setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(dialog);
    auto* top = new QHBoxLayout();
    auto* icon = new QLabel(dialog);
    const auto standard = alert.style == Alert::Style::critical ? QStyle::SP_MessageBoxCritical
                          : alert.style == Alert::Style::informational
                              ? QStyle::SP_MessageBoxInformation
                              : QStyle::SP_MessageBoxWarning;
    // The style's icon is drawn off the main thread: taken again once drawn, in its place.
    icon->setFixedSize(48, 48);
    // Called once now, and again each time QtAppIcon emits drawn. The connection goes with the
    // icon.
    const auto takeIcon = [icon, standard] {
        icon->setPixmap(icon->style()->standardIcon(standard).pixmap(48, 48));
    };
    takeIcon();
    QObject::connect(&QtAppIcon::shared(), &QtAppIcon::drawn, icon, takeIcon);
    icon->setAlignment(Qt::AlignTop);
    DisplayText::makePlain(icon);
    top->addWidget(icon, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout();
    auto* message = new BoxText(DisplayText::line(KeyNames::text(alert.message)), dialog);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    texts->addWidget(message);
    auto* informative =
        new BoxText(QString::fromStdString(KeyNames::text(alert.informativeText)), dialog);
    texts->addWidget(informative);
    if (alert.path) {
        auto* path = new PathLine(QString::fromStdString(*alert.path), dialog);
        path->setObjectName(QStringLiteral("alertPath"));
        texts->addSpacing(informative->fontMetrics().height() / 2);
        texts->addWidget(path);
    }
    if (alert.script) {
        texts->addWidget(scriptView(*alert.script, dialog));
    }
    top->addLayout(texts, 1);
    layout->addLayout(top);

    auto* row = new QHBoxLayout();
    row->addStretch(1);
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < alert.buttons.size(); ++i) {
        auto* button = new QPushButton(QString::fromStdString(alert.buttons[i]), dialog);
        // No button takes Return as default, so Return reaches CancelKeys, which clicks the first
        // button when cancels() accepts the key.
        button->setAutoDefault(false);
        button->setDefault(false);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        // The third button, for example, answers firstButton + 2.
        const int response = Alert::firstButton + static_cast<int>(i);
        QObject::connect(button, &QPushButton::clicked, dialog,
                         [dialog, response] { dialog->done(response); });
        row->addWidget(button);
        buttons.push_back(button);
    }
    layout->addLayout(row);

    // Closing the window answers as the cancelling button does.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QDialog::finished, dialog, [this, done, answered](int result) {
        // The flag lets done be posted at most once, even if finished is emitted again.
        if (*answered) {
            return;
        }
        *answered = true;
        // A result below firstButton, such as the code from closing the window, becomes
        // firstButton. Posting to loop_ makes done run after this signal handler has returned.
        const int response = result >= Alert::firstButton ? result : Alert::firstButton;
        loop_.post([done, response] {
            if (done) {
                done(response);
            }
        });
    });
    if (!buttons.empty()) {
        // The filter clicks the first button, which is also the one given focus.
        qApp->installEventFilter(new CancelKeys(dialog, buttons.front()));
        buttons.front()->setFocus();
    }
    // No box is wider than its screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        dialog->setMaximumWidth(screen->availableGeometry().width());
    }
    // Only the newest dialog is kept, so the destructor deletes that one alone.
    dialog_ = dialog;
    dialog->open();
    dialog->raise();
    dialog->activateWindow();
    if (!buttons.empty()) {
        // Focus is set again after the window is raised and activated, so the shown window ends
        // with the first button focused.
        buttons.front()->setFocus();
    }
}

}  // namespace vz
