/*
 * Puts the program's icon in the desktop tray, with a menu that is rebuilt each time it opens. The
 * constructor connects the menu's aboutToShow to updateMenu, which emits menuNeedsUpdate so a
 * receiver can call fill; a plain click on the tray icon pops up the same menu at the cursor. The
 * icon is drawn by StatusIcon in the palette's window text colour. An application-wide event
 * filter redraws it, keeping the stored badge, whenever the palette changes. fill turns each entry
 * into a separator, a disabled header or note, or a command action whose shortcut comes from
 * keySequence and whose icon comes from symbolIcon.
 */
#include "app/StatusItem.hpp"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSystemTrayIcon>

#include "app/StatusIcon.hpp"
#include "app/Termination.hpp"
#include "platform/api/Keys.hpp"
#include "ui/base/KeyNames.hpp"

namespace vz {

namespace {

// The menu's key equivalent: Command as Ctrl, Option as Alt, Control as Meta, which Qt writes
// "Super" once KeyNames has named its keys.
QKeySequence keySequence(const StatusMenuEntry& entry) {
    // Only a one-character key gets a shortcut; an empty or longer key yields an empty sequence,
    // so the action shows none.
    if (entry.key.size() != 1) {
        return {};
    }
    char key = entry.key.front();
    // Lower-case letters are raised because Qt's letter key codes use the upper-case values: 'q'
    // (113) becomes 'Q' (81).
    if (key >= 'a' && key <= 'z') {
        key = static_cast<char>(key - 'a' + 'A');
    }
    // The cast goes through unsigned char so a byte above 127 does not turn negative before the
    // modifier bits are ORed in; Command with 'q' gives Ctrl+Q.
    int combination = static_cast<unsigned char>(key);
    if (entry.modifiers & Keys::Modifier::command) {
        combination |= Qt::ControlModifier;
    }
    if (entry.modifiers & Keys::Modifier::option) {
        combination |= Qt::AltModifier;
    }
    if (entry.modifiers & Keys::Modifier::control) {
        combination |= Qt::MetaModifier;
    }
    if (entry.modifiers & Keys::Modifier::shift) {
        combination |= Qt::ShiftModifier;
    }
    return QKeySequence(combination);
}

// Read on every call, so icons drawn after a palette change take the new colour.
QColor menuTextColor() {
    return QApplication::palette().color(QPalette::Active, QPalette::WindowText);
}

}  // namespace

StatusItem::StatusItem(QObject* parent)
    : QObject(parent),
      menu_(std::make_unique<QMenu>()),
      tray_(std::make_unique<QSystemTrayIcon>()) {
    menu_->setToolTipsVisible(true);
    menu_->setAccessibleName(StatusIcon::accessibilityDescription(false));
    // Refilling just before each opening makes the menu show the state at that moment, not the
    // state at construction.
    QObject::connect(menu_.get(), &QMenu::aboutToShow, this, &StatusItem::updateMenu);
    tray_->setContextMenu(menu_.get());
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, this,
                     [this](QSystemTrayIcon::ActivationReason reason) {
                         // Only a plain click pops the menu up here; other activation reasons are
                         // left to the context menu set above.
                         if (reason == QSystemTrayIcon::Trigger) {
                             menu_->popup(QCursor::pos());
                         }
                     });
    // The icon and tooltip are set before the tray entry is shown.
    setBadge(false);
    tray_->show();
    // The icon takes the palette's text colour: drawn again when the desktop's style changes.
    qApp->installEventFilter(this);
}

bool StatusItem::eventFilter(QObject* watched, QEvent* event) {
    // Passing the stored badge back in redraws the icon in the new text colour without changing
    // the badge state.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        setBadge(badge_);
    }
    return QObject::eventFilter(watched, event);
}

void StatusItem::updateMenu() {
    Q_EMIT menuNeedsUpdate(menu_.get());
}

StatusItem::~StatusItem() {
    // The tray entry is hidden before the member pointers destroy the tray icon and the menu.
    tray_->hide();
}

bool StatusItem::isTrayAvailable() {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void StatusItem::setBadge(bool badge) {
    badge_ = badge;
    // Trays do not tint icons here: the mask takes the palette's text colour.
    tray_->setIcon(StatusIcon::icon(badge, menuTextColor()));
    tray_->setToolTip(StatusIcon::accessibilityDescription(badge));
}

void StatusItem::fill(QMenu& menu, const std::vector<StatusMenuEntry>& entries,
                      const std::function<void(StatusMenuEntry::Command)>& perform,
                      const std::function<void(QAction&)>& configureUpdate) {
    using Tag = StatusMenuEntry::Kind::Tag;
    using Command = StatusMenuEntry::Command;
    // Called before any shortcut is built so that Meta is shown under the name KeyNames gives it.
    KeyNames::nameQtKeys();
    // Clearing first makes a repeated fill replace the menu's contents instead of appending to
    // them.
    menu.clear();
    for (const auto& entry : entries) {
        const QString title = QString::fromStdString(KeyNames::text(entry.title));
        switch (entry.kind.tag) {
            case Tag::separator:
                menu.addSeparator();
                break;
            case Tag::header: {
                QAction* header = menu.addAction(title);
                QFont bold = header->font();
                bold.setBold(true);
                header->setFont(bold);
                header->setEnabled(false);
                break;
            }
            case Tag::note:
                menu.addAction(title)->setEnabled(false);
                break;
            case Tag::item: {
                QAction* action = menu.addAction(title);
                action->setShortcut(keySequence(entry));
                if (entry.symbol) {
                    action->setIcon(symbolIcon(*entry.symbol));
                }
                // An item entry must carry a command; it is dereferenced without a check.
                const Command command = *entry.kind.command;
                // Quit goes straight to Termination::request with the application as context,
                // never through `perform`. The update row gets no triggered connection here: it is
                // wired only by `configureUpdate`, and stays unwired when that is empty.
                if (command == Command::quit) {
                    QObject::connect(action, &QAction::triggered, qApp,
                                     [] { Termination::request(); });
                } else if (command == Command::checkForUpdates) {
                    if (configureUpdate) {
                        configureUpdate(*action);
                    }
                } else if (perform) {
                    // The action is the connection's context, so the connection ends when clear()
                    // deletes the action on the next fill.
                    QObject::connect(action, &QAction::triggered, action,
                                     [perform, command] { perform(command); });
                }
                break;
            }
        }
    }
}

QIcon StatusItem::symbolIcon(const std::string& symbol) {
    // Only these two symbol names are drawn; any other name returns a null icon, and the action is
    // then left without one.
    const bool warning = symbol == "exclamationmark.triangle";
    const bool update = symbol == "arrow.down.circle";
    if (!warning && !update) {
        return {};
    }
    QIcon icon;
    // Several pixel sizes let QIcon pick the closest one for the menu's icon size.
    for (int side : {16, 22, 32}) {
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // Shapes are laid out on a 16-unit grid scaled by u: at 32 pixels u is 2, so the
        // triangle's apex sits at (16, 3.6).
        const double u = side / 16.0;
        QPen pen(menuTextColor(), 1.4 * u);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        if (warning) {
            QPainterPath triangle;
            triangle.moveTo(8 * u, 1.8 * u);
            triangle.lineTo(14.6 * u, 13.8 * u);
            triangle.lineTo(1.4 * u, 13.8 * u);
            triangle.closeSubpath();
            painter.drawPath(triangle);
            painter.drawLine(QPointF(8 * u, 6 * u), QPointF(8 * u, 9.4 * u));
            // The dot below the stroke is filled rather than outlined, so the pen is dropped and
            // the brush takes the text colour.
            painter.setPen(Qt::NoPen);
            painter.setBrush(menuTextColor());
            painter.drawEllipse(QPointF(8 * u, 11.6 * u), 0.9 * u, 0.9 * u);
        } else {
            // A ring, a shaft and two strokes meeting at (8, 11.4) units form a downward arrow
            // inside a circle.
            painter.drawEllipse(QPointF(8 * u, 8 * u), 6.3 * u, 6.3 * u);
            painter.drawLine(QPointF(8 * u, 4.4 * u), QPointF(8 * u, 11.2 * u));
            painter.drawLine(QPointF(5.2 * u, 8.6 * u), QPointF(8 * u, 11.4 * u));
            painter.drawLine(QPointF(10.8 * u, 8.6 * u), QPointF(8 * u, 11.4 * u));
        }
        // The painter is ended before the image is turned into a pixmap.
        painter.end();
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace vz
