#include "app/QtStripTransferDialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QStandardPaths>
#include <QTreeView>

#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/design/ProgramStyle.hpp"

namespace vz {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

const QString jsonFilter = QStringLiteral("Strip files (*.json)");

// The documents folder, or the home folder where there is none: a folder that is not there
// would leave the panel in the program's working folder.
QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A question or a result: the program's name on the title bar, the heading in the box (so it is
// not said twice nor cut by the title bar), and room for the heading and the message to read.
void prepare(QMessageBox& box, const QString& heading, const QString& message) {
    box.setWindowTitle(QStringLiteral("Vuviduzo"));
    // Both may quote the file's app and command names and menu titles: each line is shown as
    // plain text.
    QStringList lines = message.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        line = DisplayText::line(line);
    }
    DisplayText::setAlertTexts(box, DisplayText::line(heading), lines.join(QLatin1Char('\n')));
    // The heading stands out from the message, as in the program's other alerts.
    if (auto* title = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
    }
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        constexpr int readableWidth = 420;
        grid->addItem(new QSpacerItem(readableWidth, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
}

// The style gives its standard buttons (Cancel, OK) an icon and the box's own (Reset, Replace)
// none: a row where one button has an icon and its neighbour not looks unfinished, so all are
// text alone.
void textButtons(QMessageBox& box) {
    for (QAbstractButton* button : box.buttons()) {
        button->setIcon(QIcon());
    }
}

// The file list shows each file's size, kind and date whole; the name takes the width left.
void fitColumns(QFileDialog& dialog) {
    auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (list == nullptr) {
        return;
    }
    QHeaderView* header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
}

std::optional<std::string> chosen(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) {
        return std::nullopt;
    }
    return files.front().toStdString();
}

// The places and files shown with the icons the program's style draws; the places, listed as the
// dialog was made, are listed again to take them.
void useProgramFileIcons(QFileDialog& dialog) {
    dialog.setIconProvider(&ProgramFileIcons::shared());
    dialog.setSidebarUrls(dialog.sidebarUrls());
}

}  // namespace

std::optional<std::string> QtStripTransferDialogs::chooseFileToImport() {
    QFileDialog dialog(parent_, QStringLiteral("Import Strip"), startFolder(), jsonFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Import"));
    useProgramFileIcons(dialog);
    fitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return chosen(dialog);
}

std::optional<std::string> QtStripTransferDialogs::chooseExportPlace(
    const std::string& suggestedName, const std::string& message) {
    QFileDialog dialog(parent_, QStringLiteral("Export Strip"),
                       QDir(startFolder()).filePath(q(suggestedName)), jsonFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("json"));
    dialog.selectFile(q(suggestedName));
    useProgramFileIcons(dialog);
    fitColumns(dialog);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
        auto* note = DisplayText::label(q(message), &dialog);
        note->setWordWrap(true);
        grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return chosen(dialog);
}

bool QtStripTransferDialogs::confirm(const Confirmation& confirmation) {
    QMessageBox box(parent_);
    box.setIcon(QMessageBox::Warning);
    prepare(box, q(confirmation.title), q(confirmation.message));
    QPushButton* action = box.addButton(q(confirmation.action), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    textButtons(box);
    box.exec();
    return box.clickedButton() == action;
}

void QtStripTransferDialogs::showResult(const std::string& title, const std::string& message) {
    QMessageBox box(parent_);
    box.setIcon(title == "Strip Imported" ? QMessageBox::Information : QMessageBox::Warning);
    // Notes about keystrokes carry the home platform's key glyphs.
    prepare(box, q(title), KeyNames::text(q(message)));
    box.addButton(QMessageBox::Ok);
    textButtons(box);
    box.exec();
}

}  // namespace vz
