/*
 * Shows a warning text with a warning symbol to its left. The label sits in a horizontal layout
 * whose left margin reserves the symbol's square plus a gap, and paintEvent draws the symbol into
 * that reserved square. setText rewrites key names, shows or hides the line, and updates the
 * accessible name.
 */
#include "ui/settings/SettingsWarningLine.hpp"

#include <QAccessible>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>

#include "core/design/WindowDesign.hpp"
#include "ui/base/KeyNames.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"

namespace vz {

namespace {

// The one type token sizes both the label's text and the symbol, so the symbol is one text line
// tall.
constexpr const DesignTokens::TypeToken& type = DesignTokens::WindowType::help;
constexpr std::string_view symbol = "exclamationmark.triangle.fill";

double iconSide() {
    return QtFonts::lineHeight(type);
}

}  // namespace

SettingsWarningLine::SettingsWarningLine(QWidget* parent)
    : QWidget(parent), label_(new SettingsLabel(QString(), type, SettingsLabel::Role::warning)) {
    auto* layout = new QHBoxLayout(this);
    const int icon = static_cast<int>(iconSide());
    // The margin is the icon's side plus the gap; paintEvent draws the symbol into this space, not
    // through the layout.
    layout->setContentsMargins(icon + static_cast<int>(DesignTokens::Window::helpGap), 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(label_, 1);
    label_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The line starts hidden, as it has no text yet.
    setHidden(true);
}

void SettingsWarningLine::setText(const std::optional<std::string>& text) {
    const QString shown = text ? QtText::toQString(KeyNames::text(*text)) : QString();
    // Nothing changes when the text is the same and the visibility already matches, so no repeated
    // NameChanged event is sent.
    if (shown == label_->text() && isHidden() == shown.isEmpty()) {
        return;
    }
    label_->setText(shown);
    setAccessibleName(shown.isEmpty() ? QString() : QStringLiteral("Warning: ") + shown);
    setVisible(!shown.isEmpty());
    if (!shown.isEmpty()) {
        // The NameChanged event goes out only when a text is shown; hiding sends none.
        QAccessibleEvent changed(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

QString SettingsWarningLine::text() const {
    return label_->text();
}

void SettingsWarningLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const double side = iconSide();
    // The symbol sits in the top-left square, beside the first line of text when the text wraps.
    QtSymbols::paint(painter, symbol, QRectF(0, 0, side, side),
                     QtColors::color(SettingsLook::of(this).statusColors().warning), false);
}

}  // namespace vz
