/*
 * Builds the permission row as a horizontal stack of a lock message and a small button. The
 * button's click is forwarded straight to `settingsRequested`.
 */
#include "ui/strip/StripPermissionRow.hpp"

#include "core/design/DesignTokens.hpp"
#include "core/panel/StripMetrics.hpp"
#include "ui/strip/StripMessage.hpp"
#include "ui/strip/StripSmallButton.hpp"
#include "ui/strip/StripStateMetrics.hpp"

namespace vz {

StripPermissionRow::StripPermissionRow(QWidget* parent)
    : StripStack(Axis::horizontal, DesignTokens::Spacing::m, parent) {
    // Padding goes only on the right, the same width as a key's horizontal padding.
    setPadding(QMarginsF(0, 0, StripMetrics::keyPaddingH, 0));
    message_ = new StripMessage(StripStateMetrics::permissionText, "lock.shield", false);
    add(message_);
    button_ = new StripSmallButton(QString::fromUtf8(buttonTitle), true);
    button_->setAccessibleName(QString::fromUtf8(buttonLabel));
    button_->setAccessibleDescription(QString::fromUtf8(buttonHint));
    button_->setStripPalette(stripPalette());
    connect(button_, &QAbstractButton::clicked, this, &StripPermissionRow::settingsRequested);
    add(button_);
}

void StripPermissionRow::environmentChanged() {
    // The palette is pushed to the button on every environment change, before the stack lays out
    // again.
    button_->setStripPalette(stripPalette());
    relayout();
}

}  // namespace vz
