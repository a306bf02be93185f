/*
 * Draws a settings text in a type token's font and a colour taken from the SettingsLook found for
 * it, and recolours it whenever its palette or parent changes. A wrapping label held to a line
 * count draws the lines DisplayText::wrapped gives it itself, and heightForWidth and
 * minimumSizeHint count those same lines. A label that does not wrap is left to QLabel while its
 * text fits and is otherwise drawn elided. Its minimum width then shrinks to the ellipsis so a
 * layout may narrow it.
 */
#include "ui/settings/SettingsLabel.hpp"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <algorithm>

#include "core/settings/SettingsKit.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

SettingsLabel::SettingsLabel(const QString& text, const DesignTokens::TypeToken& type, Role role,
                             QWidget* parent)
    : QLabel(text, parent), role_(role) {
    setFont(QtFonts::font(type));
    setWordWrap(true);
    // Plain text, so markup in a text from outside is shown as written rather than interpreted.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    follow();
}

// Reads the alpha that follow() set: full in the Active group and labelOpacity(false) in the
// Disabled one. Inactive is coloured like Active, so Active stands for any enabled state.
double SettingsLabel::textOpacity() const {
    return palette()
        .color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText)
        .alphaF();
}

void SettingsLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new parent can bring a different look above it, and a palette change from outside would
    // replace the colours set here.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        follow();
    }
}

void SettingsLabel::follow() {
    // setPalette below sends this widget a PaletteChange, which reaches follow() again through
    // changeEvent; the flag ends that nested call at once.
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
    // Only the disabled group is faded, so a disabled row's label dims while active and inactive
    // windows show it alike.
    own.setColor(QPalette::Disabled, QPalette::WindowText,
                 QtColors::color(rgb, SettingsKit::labelOpacity(false)));
    setPalette(own);
    following_ = false;
}

void SettingsLabel::setMaximumLines(int lines) {
    // A negative count clamps to 0, the unlimited case. heightForWidth and minimumSizeHint depend
    // on the count, so the layout is asked to query them again.
    maximumLines_ = std::max(lines, 0);
    updateGeometry();
    update();
}

QStringList SettingsLabel::shownLines(int width) const {
    return DisplayText::wrapped(text(), font(), width, maximumLines_);
}

QString SettingsLabel::shownText() const {
    if (holdsLines()) {
        return shownLines(contentsRect().width()).join(QLatin1Char('\n'));
    }
    if (wordWrap()) {
        return text();
    }
    return DisplayText::elided(text(), fontMetrics(), contentsRect().width());
}

int SettingsLabel::heightForWidth(int width) const {
    if (!holdsLines()) {
        return QLabel::heightForWidth(width);
    }
    const QMargins margins = contentsMargins();
    // Lines are wrapped to the width inside the margins, and at least one line is counted so an
    // empty text keeps a line's height: three lines at spacing 17 with no margins give 51.
    const auto lines = shownLines(width - margins.left() - margins.right()).size();
    return static_cast<int>(std::max<qsizetype>(lines, 1)) * fontMetrics().lineSpacing() +
           margins.top() + margins.bottom();
}

QSize SettingsLabel::minimumSizeHint() const {
    if (holdsLines()) {
        // As tall as its lines may be at most; its width is its layout's to give.
        const QSize natural = QLabel::minimumSizeHint();
        const QMargins margins = contentsMargins();
        // The height is capped at maximumLines_ lines: two lines at spacing 17 hold it to 34
        // however long the text.
        return {natural.width(),
                std::min(natural.height(), maximumLines_ * fontMetrics().lineSpacing() +
                                               margins.top() + margins.bottom())};
    }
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
    if (holdsLines()) {
        QPainter painter(this);
        const QRect inside = contentsRect();
        const QStringList lines = shownLines(inside.width());
        const int spacing = fontMetrics().lineSpacing();
        const auto count = static_cast<int>(lines.size());
        // The block of lines is centred vertically but never starts above the top: 60 high with
        // two lines of 17 starts 13 down.
        int top = inside.top() + std::max(0, (inside.height() - count * spacing) / 2);
        // Only the horizontal part of the alignment is kept because each line gets its own
        // one-line box; visualAlignment mirrors leading and trailing for right-to-left layouts.
        const auto align = QStyle::visualAlignment(
            layoutDirection(), (alignment() & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
        for (const QString& line : lines) {
            style()->drawItemText(&painter, QRect(inside.left(), top, inside.width(), spacing),
                                  align, palette(), isEnabled(), line, foregroundRole());
            top += spacing;
        }
        return;
    }
    // Wrapping or fitting text is left to QLabel; only a single line too wide for the contents is
    // drawn here, in shownText's elided form.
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
