/*
 * Turns a chosen .desktop file into an AppChoice. choose runs a modal open dialog in the
 * applications folder and passes the first selected path to entry. entry checks the file, reads it
 * as INI through QSettings, and cleans its Name for display.
 */
#include "app/AppChooser.hpp"

#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <string>
#include <utility>

#include "core/accessibility/MenuTarget.hpp"
#include "core/base/Text.hpp"

namespace vz {

std::optional<AppChoice> AppChooser::entry(const std::string& path) {
    const QFileInfo file(QString::fromStdString(path));
    // Directories, missing files and other suffixes are refused; the comparison is case-sensitive,
    // so "x.DESKTOP" is refused too.
    if (!file.isFile() || file.suffix() != QStringLiteral("desktop")) {
        return std::nullopt;
    }
    // Only the last suffix is dropped: "org.gnome.Files.desktop" gives the id "org.gnome.Files".
    const QString id = file.completeBaseName();
    if (id.isEmpty()) {
        return std::nullopt;
    }
    QSettings settings(file.absoluteFilePath(), QSettings::IniFormat);
    settings.beginGroup(QStringLiteral("Desktop Entry"));
    // A missing Type reads as an empty string and is refused like any other type.
    if (settings.value(QStringLiteral("Type")).toString() != QStringLiteral("Application")) {
        return std::nullopt;
    }
    // A value holding commas reads as a list.
    const QVariant value = settings.value(QStringLiteral("Name"));
    QString name = value.typeId() == QMetaType::QStringList
                       ? value.toStringList().join(QStringLiteral(", "))
                       : value.toString();
    // The entry is anyone's file: its name is kept as one clean line.
    std::string shown = Text::displayLine(name.toStdString(), MenuTarget::longestName);
    // A missing Name, or one that cleaning empties, falls back to the id.
    if (shown.empty()) {
        shown = id.toStdString();
    }
    return AppChoice{id.toStdString(), std::move(shown)};
}

std::optional<AppChoice> AppChooser::choose(QWidget* parent) {
    QFileDialog dialog(parent, QStringLiteral("Choose an App"), QString::fromUtf8(folder),
                       QStringLiteral("Applications (*.desktop)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, QString::fromUtf8(prompt));
    // Cancelling, or accepting with nothing selected, gives none.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return entry(dialog.selectedFiles().front().toStdString());
}

}  // namespace vz
