#include "app/QtStripTransferDialogs.hpp"

#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

#include "ui/base/DisplayText.hpp"
#include "ui/base/KeyNames.hpp"

namespace vz {

namespace {

QString q(const std::string& text) {
    return QString::fromStdString(text);
}

const QString jsonFilter = QStringLiteral("Strip files (*.json)");

QString startFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return documents.isEmpty() ? QDir::homePath() : documents;
}

std::optional<std::string> chosen(const QFileDialog& dialog) {
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.front().isEmpty()) {
        return std::nullopt;
    }
    return files.front().toStdString();
}

}  // namespace

std::optional<std::string> QtStripTransferDialogs::chooseFileToImport() {
    QFileDialog dialog(parent_, QStringLiteral("Import Strip"), startFolder(), jsonFilter);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Import"));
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
    box.setWindowTitle(q(confirmation.title));
    // The texts quote the file's app and command names.
    DisplayText::setAlertTexts(box, q(confirmation.title), q(confirmation.message));
    QPushButton* action = box.addButton(q(confirmation.action), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QMessageBox::Cancel);
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    return box.clickedButton() == action;
}

void QtStripTransferDialogs::showResult(const std::string& title, const std::string& message) {
    QMessageBox box(parent_);
    box.setIcon(title == "Strip Imported" ? QMessageBox::Information : QMessageBox::Warning);
    box.setWindowTitle(q(title));
    // Notes about keystrokes carry the home platform's key glyphs; the notes and the reasons
    // quote the file's names and menu titles.
    DisplayText::setAlertTexts(box, q(title), KeyNames::text(q(message)));
    box.addButton(QMessageBox::Ok);
    box.exec();
}

}  // namespace vz
