/*
 * Replaces the proxied style's standard icons with icons drawn on demand from the icon theme.
 * `themeIcon` maps a standard pixmap to a theme name and a symbol flag, and `standardIcon` wraps
 * that name in a ThemeIconEngine that keeps the base style's icon as its fallback. Each time the
 * engine draws, it asks QtAppIcon for a full-colour picture or QtSymbols for a symbol; while
 * either is still drawing, it shows a transparent pixmap and sets a shared flag. When either
 * source signals a finished drawing, `refill` clears the flag, makes message boxes take their
 * icons again and repaints the visible windows. ProgramFileIcons sends file dialog icons through
 * the application style's `standardIcon`.
 */
#include "ui/design/ProgramStyle.hpp"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>
#include <cstdlib>
#include <optional>

#include "ui/base/QtAppIcon.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {

namespace {

// Whether an icon of the style showed nothing yet since the last pictures came (main thread).
bool waitingForPictures = false;

// Whether every drawn pixel of `image` has the same colour (a picture in one colour).
bool oneColour(const QImage& image) {
    // A null image counts as not one colour, so the caller leaves it untinted.
    if (image.isNull()) {
        return false;
    }
    // The colour of the first pixel that counts as drawn; every later drawn pixel is compared with
    // it, not with its neighbour.
    std::optional<QColor> seen;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Pixels with alpha below 32 (of 255) count as undrawn, so faint antialiased edges do
            // not break the test.
            if (c.alpha() < 32) {
                continue;
            }
            if (!seen) {
                seen = c;
            } else if (std::abs(c.red() - seen->red()) > 24 ||
                       std::abs(c.green() - seen->green()) > 24 ||
                       std::abs(c.blue() - seen->blue()) > 24) {
                // Any channel more than 24 away from the first colour ends the scan: first (10,
                // 10, 10) and later (40, 10, 10) differ by 30 in red, so the image is full colour.
                return false;
            }
        }
    }
    // An image with no pixel of alpha 32 or more gives false.
    return seen.has_value();
}

// A theme icon drawn each time it is shown: a symbol in the application palette's button text,
// or a full-colour picture from the icon thread (the symbol of the same name where the themes
// have none); while it is drawn nothing, and where the theme lacks it the platform style's own.
class ThemeIconEngine final : public QIconEngine {
  public:
    // `fallback` is the proxied style's icon for the same standard pixmap; `pixmap` shows it only
    // when nothing is pending and nothing could be drawn.
    ThemeIconEngine(QString name, bool symbol, QIcon fallback)
        : name_(std::move(name)), symbol_(symbol), fallback_(std::move(fallback)) {}

    // Works in device pixels so the picture is drawn at full resolution: a 16x16 rect on a device
    // of ratio 2 asks `pixmap` for 32x32, and drawPixmap puts that back into the 16x16 rect.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        // A painter with no device is treated as ratio 1.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize pixels = (QSizeF(rect.size()) * ratio).toSize();
        const QPixmap drawn = pixmap(pixels, mode, state);
        if (!drawn.isNull()) {
            painter->drawPixmap(rect, drawn);
        }
    }

    // Builds the whole pixmap at `size`, with the picture fitted and centred inside it, so
    // non-square sizes keep the picture's shape.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = std::min(size.width(), size.height());
        // An empty or negative size gives a null pixmap, and `draw` is not called.
        if (side <= 0) {
            return {};
        }
        QPixmap out(size);
        // Transparent first, so a result with nothing drawn shows nothing rather than garbage.
        out.fill(Qt::transparent);
        const QImage image = draw(side, mode);
        if (image.isNull()) {
            // While a drawing is pending, the transparent pixmap is returned instead of the
            // fallback, so the platform icon does not flash before the theme's arrives; the
            // fallback shows only once nothing is pending and there is still no image.
            if (!pending_ && !fallback_.isNull()) {
                return fallback_.pixmap(size, mode, state);
            }
            return out;
        }
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        QImage shown = image;
        // The image's own ratio is dropped so that `scaled` works in raw pixels: a 32x32 image in
        // a 40x32 pixmap fits to 32x32 and lands at x 4.
        shown.setDevicePixelRatio(1);
        const QSize fitted = shown.size().scaled(size, Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((size.width() - fitted.width()) / 2,
                                       (size.height() - fitted.height()) / 2),
                                fitted),
                          shown);
        painter.end();
        // Symbols already took their disabled colour in `draw`; full-colour pictures are greyed by
        // the platform style from the application palette instead.
        if (!symbol_ && mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, out, &option);
        }
        return out;
    }

    // Any size is offered as it is asked for, since each one is drawn on request.
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    // The copy starts with no pending state; it finds its own on its first draw.
    QIconEngine* clone() const override { return new ThemeIconEngine(name_, symbol_, fallback_); }
    QString key() const override { return QStringLiteral("vuviduzo-theme"); }
    QString iconName() override { return name_; }
    // The icon counts as non-null whatever the theme holds, so widgets keep asking it to draw, and
    // an empty result appears as a blank pixmap or the fallback.
    bool isNull() override { return false; }

  private:
    // The picture at `side` device pixels; null while it is drawn (`pending_`) or when none.
    QImage draw(int side, QIcon::Mode mode) {
        QImage image;
        // Reset on every call: pending reflects only this draw, never an earlier one.
        pending_ = false;
        const QPalette palette = QApplication::palette();
        // Disabled mode takes the disabled palette group and Selected takes the highlighted text
        // colour; every other mode takes the active button text.
        const QColor color = palette.color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
            mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::ButtonText);
        if (!symbol_) {
            const auto picture =
                QtAppIcon::shared().picture(AppIcon{.name = name_.toStdString()}, side);
            // A picture still being drawn comes back with a null image and pending set, which also
            // keeps the symbol step below from running.
            pending_ = picture.pending;
            image = picture.image;
            // The theme draws its small places in its one text colour: they are symbols, and
            // take the palette's, as the commands do.
            if (oneColour(image)) {
                // The copy keeps the tint off the image the picture came with; SourceIn keeps each
                // pixel's coverage and replaces its colour with the palette's.
                image = image.copy();
                QPainter tint(&image);
                tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
                tint.fillRect(image.rect(), color);
            }
        }
        // A command; or a picture the themes lack in full colour, as the symbol of its name.
        if (image.isNull() && !pending_) {
            image = QtSymbols::themeImage(name_, QSizeF(side, side), color, 1);
            // Pending here only when the theme has a file of that name whose drawing is not ready
            // yet; a name the theme lacks leaves pending false, so `pixmap` shows the fallback.
            pending_ = image.isNull() && QtSymbols::themeHas(name_);
        }
        // Only ever set here, never cleared; only `refill` clears it.
        waitingForPictures = waitingForPictures || pending_;
        return image;
    }

    QString name_;
    bool symbol_;
    QIcon fallback_;
    bool pending_ = false;
};

}  // namespace

// Each state's picture is asked for at the message box icon size and at 48, scaled by the
// application's ratio. The results are dropped: the calls only start the drawing early.
ProgramStyle::ProgramStyle() {
    // Message boxes and alerts take their icon as they are made: those of the states are drawn
    // ahead, at the sizes boxes and the program's alerts show them.
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    for (const auto state : {SP_MessageBoxWarning, SP_MessageBoxInformation, SP_MessageBoxCritical,
                             SP_MessageBoxQuestion}) {
        for (const int side : {pixelMetric(PM_MessageBoxIconSize), 48}) {
            QtAppIcon::shared().picture(AppIcon{.name = themeIcon(state).name},
                                        static_cast<int>(side * ratio));
        }
    }
    // Both sources lead to `refill`, which does nothing unless some engine showed an empty icon
    // since the last refill.
    connect(&QtAppIcon::shared(), &QtAppIcon::drawn, this, [this] { refill(); });
    connect(&QtSymbols::drawnNotifier(), &QtSymbolsNotifier::drawn, this, [this] { refill(); });
}

// Commands map to symbols (`true`), and places, files and message states map to full-colour
// pictures (`false`). Several standard pixmaps share one theme name, such as the three back arrows
// on go-previous.
ProgramStyle::ThemeIcon ProgramStyle::themeIcon(StandardPixmap icon) {
    switch (icon) {
        case SP_ArrowBack:
        case SP_ArrowLeft:
        case SP_FileDialogBack:
            return {"go-previous", true};
        case SP_ArrowForward:
        case SP_ArrowRight:
            return {"go-next", true};
        case SP_ArrowUp:
        case SP_FileDialogToParent:
            return {"go-up", true};
        case SP_ArrowDown:
            return {"go-down", true};
        case SP_FileDialogNewFolder:
            return {"folder-new", true};
        case SP_FileDialogListView:
            return {"view-list-icons", true};
        case SP_FileDialogDetailedView:
            return {"view-list-details", true};
        case SP_BrowserReload:
            return {"view-refresh", true};
        case SP_BrowserStop:
            return {"process-stop", true};
        case SP_LineEditClearButton:
            return {"edit-clear", true};
        case SP_DialogOkButton:
        case SP_DialogYesButton:
            return {"dialog-ok", true};
        case SP_DialogCancelButton:
        case SP_DialogNoButton:
            return {"dialog-cancel", true};
        case SP_DialogApplyButton:
            return {"dialog-ok-apply", true};
        case SP_DialogHelpButton:
            return {"help-contents", true};
        case SP_DialogOpenButton:
            return {"document-open", true};
        case SP_DialogSaveButton:
            return {"document-save", true};
        case SP_DialogCloseButton:
            return {"window-close", true};
        case SP_DialogResetButton:
            return {"edit-reset", true};
        case SP_DialogDiscardButton:
            return {"edit-delete", true};
        case SP_MessageBoxInformation:
            return {"dialog-information", false};
        case SP_MessageBoxWarning:
            return {"dialog-warning", false};
        case SP_MessageBoxCritical:
            return {"dialog-error", false};
        case SP_MessageBoxQuestion:
            return {"dialog-question", false};
        case SP_DirIcon:
        case SP_DirClosedIcon:
        case SP_DirLinkIcon:
            return {"folder", false};
        case SP_DirOpenIcon:
        case SP_DirLinkOpenIcon:
            return {"folder-open", false};
        case SP_DirHomeIcon:
            return {"user-home", false};
        case SP_DesktopIcon:
            return {"user-desktop", false};
        case SP_TrashIcon:
            return {"user-trash", false};
        case SP_ComputerIcon:
            return {"computer", false};
        case SP_DriveHDIcon:
            return {"drive-harddisk", false};
        case SP_DriveFDIcon:
            return {"media-floppy", false};
        case SP_DriveCDIcon:
        case SP_DriveDVDIcon:
            return {"media-optical", false};
        case SP_DriveNetIcon:
            return {"folder-network", false};
        case SP_FileIcon:
        case SP_FileLinkIcon:
            return {"text-x-generic", false};
        // A null name means the standard pixmap has no theme icon, and `standardIcon` returns the
        // platform's icon unchanged.
        default:
            return {};
    }
}

// The platform icon is always made first, since it is both the answer for unmapped pixmaps and the
// engine's fallback.
QIcon ProgramStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                 const QWidget* widget) const {
    // The platform style's own (its built-in pictures: Qt's icon loader sees no theme).
    QIcon fallback = QProxyStyle::standardIcon(icon, option, widget);
    const ThemeIcon theme = themeIcon(icon);
    if (theme.name == nullptr) {
        return fallback;
    }
    return QIcon(
        new ThemeIconEngine(QString::fromLatin1(theme.name), theme.symbol, std::move(fallback)));
}

// Runs on every drawn signal from either source; the flag keeps it from repainting every window
// when no icon was waiting.
void ProgramStyle::refill() {
    if (!waitingForPictures) {
        return;
    }
    // Cleared before the repaint, so engines still pending during this repaint set it again, and
    // the next drawn signal repaints once more.
    waitingForPictures = false;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) {
            continue;
        }
        // A message box keeps the picture of its icon: it takes it again.
        if (auto* box = qobject_cast<QMessageBox*>(window);
            box && box->icon() != QMessageBox::NoIcon) {
            box->setIcon(box->icon());
        }
        window->update();
        // Each visible child is asked to repaint as well, so any widget that paints one of these
        // icons is reached.
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child->isVisible()) {
                child->update();
            }
        }
    }
}

// Each type goes through the application style's `standardIcon`, so with ProgramStyle installed
// these come out as theme icons.
QIcon ProgramFileIcons::icon(IconType type) const {
    QStyle* style = QApplication::style();
    switch (type) {
        case Computer:
            return style->standardIcon(QStyle::SP_ComputerIcon);
        case Desktop:
            return style->standardIcon(QStyle::SP_DesktopIcon);
        case Trashcan:
            return style->standardIcon(QStyle::SP_TrashIcon);
        case Network:
            return style->standardIcon(QStyle::SP_DriveNetIcon);
        case Drive:
            return style->standardIcon(QStyle::SP_DriveHDIcon);
        case Folder:
            return style->standardIcon(QStyle::SP_DirIcon);
        case File:
            return style->standardIcon(QStyle::SP_FileIcon);
    }
    // A type outside the cases above gives a null icon.
    return {};
}

// A root is shown as a drive, and the folder whose absolute path equals the home path as home. Any
// other folder gets the folder icon, and everything else the generic file icon.
QIcon ProgramFileIcons::icon(const QFileInfo& info) const {
    QStyle* style = QApplication::style();
    if (info.isRoot()) {
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    }
    if (info.isDir()) {
        return style->standardIcon(info.absoluteFilePath() == QDir::homePath()
                                       ? QStyle::SP_DirHomeIcon
                                       : QStyle::SP_DirIcon);
    }
    return style->standardIcon(QStyle::SP_FileIcon);
}

// One instance, built on first use; every file dialog shares it.
ProgramFileIcons& ProgramFileIcons::shared() {
    static ProgramFileIcons icons;
    return icons;
}

}  // namespace vz
