#include "ui/design/ProgramStyle.hpp"

#include <QApplication>
#include <QIconEngine>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

#include "ui/base/QtAppIcon.hpp"
#include "ui/design/QtSymbols.hpp"

namespace vz {

namespace {

// Whether an icon of the style showed nothing yet since the last pictures came (main thread).
bool waitingForPictures = false;

// A theme icon drawn each time it is shown: a symbol in the application palette's button text,
// or a full-colour picture from the icon thread; while it is drawn nothing, and where the theme
// lacks it the platform style's own icon.
class ThemeIconEngine final : public QIconEngine {
  public:
    ThemeIconEngine(QString name, bool symbol, QIcon fallback)
        : name_(std::move(name)), symbol_(symbol), fallback_(std::move(fallback)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize pixels = (QSizeF(rect.size()) * ratio).toSize();
        const QPixmap drawn = pixmap(pixels, mode, state);
        if (!drawn.isNull()) {
            painter->drawPixmap(rect, drawn);
        }
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        const int side = std::min(size.width(), size.height());
        if (side <= 0) {
            return {};
        }
        QPixmap out(size);
        out.fill(Qt::transparent);
        const QImage image = draw(side, mode);
        if (image.isNull()) {
            if (!pending_ && !fallback_.isNull()) {
                return fallback_.pixmap(size, mode, state);
            }
            return out;
        }
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
        QImage shown = image;
        shown.setDevicePixelRatio(1);
        const QSize fitted = shown.size().scaled(size, Qt::KeepAspectRatio);
        painter.drawImage(QRect(QPoint((size.width() - fitted.width()) / 2,
                                       (size.height() - fitted.height()) / 2),
                                fitted),
                          shown);
        painter.end();
        if (!symbol_ && mode == QIcon::Disabled) {
            QStyleOption option;
            option.palette = QApplication::palette();
            return QApplication::style()->generatedIconPixmap(mode, out, &option);
        }
        return out;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new ThemeIconEngine(name_, symbol_, fallback_); }
    QString key() const override { return QStringLiteral("vuviduzo-theme"); }
    QString iconName() override { return name_; }
    bool isNull() override { return false; }

  private:
    // The picture at `side` device pixels; null while it is drawn (`pending_`) or when none.
    QImage draw(int side, QIcon::Mode mode) {
        QImage image;
        if (symbol_) {
            const QPalette palette = QApplication::palette();
            const QColor color = palette.color(
                mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::ButtonText);
            image = QtSymbols::themeImage(name_, QSizeF(side, side), color, 1);
            pending_ = image.isNull() && QtSymbols::themeHas(name_);
        } else {
            const auto picture =
                QtAppIcon::shared().picture(AppIcon{.name = name_.toStdString()}, side);
            pending_ = picture.pending;
            image = picture.image;
        }
        waitingForPictures = waitingForPictures || pending_;
        return image;
    }

    QString name_;
    bool symbol_;
    QIcon fallback_;
    bool pending_ = false;
};

}  // namespace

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
    connect(&QtAppIcon::shared(), &QtAppIcon::drawn, this, [this] { refill(); });
    connect(&QtSymbols::drawnNotifier(), &QtSymbolsNotifier::drawn, this, [this] { refill(); });
}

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
        default:
            return {};
    }
}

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

void ProgramStyle::refill() {
    if (!waitingForPictures) {
        return;
    }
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
    }
}

}  // namespace vz
