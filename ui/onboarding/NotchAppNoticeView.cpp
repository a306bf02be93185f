/*
 * Shows the notice that another notch app is running: an information tip, then one small bordered
 * button per fix, with the fix's help as its tooltip. A click calls `apply` with that button's
 * fix. On each resize, `arrange` adds up the buttons' preferred widths and switches the button box
 * between a row and a column.
 */
#include "ui/onboarding/NotchAppNoticeView.hpp"

#include <QBoxLayout>
#include <QResizeEvent>

#include "ui/base/DisplayText.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/WindowButton.hpp"
#include "ui/onboarding/WelcomeTip.hpp"

namespace vz {

NotchAppNoticeView::NotchAppNoticeView(const NotchAppNotice& notice, std::optional<RGB> iconColor,
                                       const DesignTokens::ZezizIdu::Colors& colors,
                                       std::function<void(NotchAppFix)> apply, QWidget* parent)
    : QWidget(parent) {
    setAccessibleName(QStringLiteral("Another notch app is running"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The gap between the tip and the buttons, and between buttons in a row.
    column->setSpacing(static_cast<int>(spacing));
    column->addWidget(new WelcomeTip("info.circle", iconColor.value_or(colors.secondary),
                                     NotchAppNotice::text, DesignTokens::ZezizIdu::TypeScale::body,
                                     colors.ink, this));
    buttonBox_ = new QBoxLayout(QBoxLayout::LeftToRight);
    buttonBox_->setSpacing(static_cast<int>(spacing));
    for (const NotchAppFix fix : notice.fixes) {
        auto* button = new WindowButton(QString::fromStdString(fix.title()),
                                        WindowButton::Style::bordered, this);
        button->setSmall(true);
        button->setColors(colors);
        button->setToolTip(DisplayText::toolTip(QString::fromStdString(fix.help())));
        // Each lambda holds its own copy of the fix and of `apply`.
        connect(button, &QAbstractButton::clicked, this, [apply, fix] {
            // An empty `apply` is allowed; the button then does nothing.
            if (apply) {
                apply(fix);
            }
        });
        buttonBox_->addWidget(button, 0, Qt::AlignLeading);
        buttons_.push_back(button);
    }
    // The stretch keeps the buttons at the leading edge when they stand in a row.
    buttonBox_->addStretch(1);
    column->addLayout(buttonBox_);
}

bool NotchAppNoticeView::buttonsInRow() const {
    return buttonBox_->direction() == QBoxLayout::LeftToRight;
}

void NotchAppNoticeView::arrange(int width) {
    int row = 0;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        // Preferred widths plus the gaps between them: buttons of 90 and 110 need 200 plus one
        // spacing, and they stay in a row only if that total is at most the width.
        row += buttons_[i]->sizeHint().width() + (i > 0 ? static_cast<int>(spacing) : 0);
    }
    const bool fits = row <= width;
    const auto direction = fits ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Only a change of direction resets the spacing: `spacing` in a row, 6 in a column.
    if (buttonBox_->direction() != direction) {
        buttonBox_->setDirection(direction);
        buttonBox_->setSpacing(static_cast<int>(fits ? spacing : columnSpacing));
    }
}

void NotchAppNoticeView::resizeEvent(QResizeEvent* event) {
    // Arranged from the new width before the base class handles the event.
    arrange(event->size().width());
    QWidget::resizeEvent(event);
}

}  // namespace vz
