/*
 * Lays out a setting's title and its info button side by side, both centred vertically, with no
 * outer margins, so the pair reads as one label.
 */
#include "ui/settings/SettingLabel.hpp"

#include <QHBoxLayout>

#include "core/settings/SettingsKit.hpp"
#include "ui/settings/InfoButton.hpp"
#include "ui/settings/SettingsLabel.hpp"

namespace vz {

SettingLabel::SettingLabel(const QString& title, const QString& help, QWidget* parent)
    : QWidget(parent),
      title_(new SettingsLabel(title, SettingsKit::labelType, SettingsLabel::Role::ink)),
      info_(new InfoButton(title, help)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    row->addWidget(title_, 0, Qt::AlignVCenter);
    row->addWidget(info_, 0, Qt::AlignVCenter);
    // The stretch takes up any extra width, so the info button stays right after the title instead
    // of sliding to the far edge.
    row->addStretch(1);
}

}  // namespace vz
