#include "ui/settings/SettingsLabel.hpp"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "core/settings/SettingsKit.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

SettingsLabel::SettingsLabel(const QString& text, const DesignTokens::TypeToken& type, Role role,
                             QWidget* parent)
    : QLabel(text, parent), role_(role) {
    setFont(QtFonts::font(type));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    follow();
}

double SettingsLabel::textOpacity() const {
    return palette()
        .color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText)
        .alphaF();
}

void SettingsLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        follow();
    }
}

void SettingsLabel::follow() {
    if (following_) {
        return;
    }
    following_ = true;
    const SettingsLook look = SettingsLook::of(this);
    const RGB& rgb = role_ == Role::ink         ? look.colors().ink
                     : role_ == Role::secondary ? look.colors().secondary
                                                : look.statusColors().warning;
    QPalette own = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        own.setColor(group, QPalette::WindowText, QtColors::color(rgb));
    }
    own.setColor(QPalette::Disabled, QPalette::WindowText,
                 QtColors::color(rgb, SettingsKit::labelOpacity(false)));
    setPalette(own);
    following_ = false;
}

QString SettingsLabel::shownText() const {
    if (wordWrap()) {
        return text();
    }
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize SettingsLabel::minimumSizeHint() const {
    if (wordWrap()) {
        return QLabel::minimumSizeHint();
    }
    // One line that may be cut: as narrow as its ellipsis, as tall as its line.
    const QSize natural = QLabel::minimumSizeHint();
    const QMargins margins = contentsMargins();
    const int least =
        fontMetrics().horizontalAdvance(QStringLiteral("…")) + margins.left() + margins.right();
    return {std::min(natural.width(), least), natural.height()};
}

void SettingsLabel::paintEvent(QPaintEvent* event) {
    if (wordWrap() || fontMetrics().horizontalAdvance(text()) <= contentsRect().width()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(),
                          QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                          isEnabled(), shownText(), foregroundRole());
}

}  // namespace vz
