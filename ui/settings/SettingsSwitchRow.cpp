/*
 * Places a top-aligned label beside a switch at the trailing edge, with the label taking the spare
 * width. The label's top margin lines up its first line with the switch's track rather than with
 * the switch widget's edge. The switch takes the label text as its accessible name.
 */
#include "ui/settings/SettingsSwitchRow.hpp"

#include <QHBoxLayout>

#include "core/settings/SettingsKit.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSwitch.hpp"

namespace vz {

SettingsSwitchRow::SettingsSwitchRow(const QString& label, QWidget* parent)
    : QWidget(parent),
      label_(new SettingsLabel(label, SettingsKit::labelType, SettingsLabel::Role::ink)),
      switch_(new SettingsSwitch) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(SettingsKit::rowSpacing));
    // Measured from the track, which the switch insets to leave room for its focus ring.
    const int ring =
        (switch_->sizeHint().height() - static_cast<int>(SettingsSwitch::trackHeight)) / 2;
    label_->setContentsMargins(0, static_cast<int>(SettingsKit::switchLabelTop) + ring, 0, 0);
    label_->setAlignment(Qt::AlignLeading | Qt::AlignTop);
    layout->addWidget(label_, 1);
    layout->addWidget(switch_, 0, Qt::AlignTop | Qt::AlignTrailing);
    switch_->setAccessibleName(label);
}

double SettingsSwitchRow::labelOpacity() const {
    return SettingsRow::labelOpacity(label_);
}

}  // namespace vz
