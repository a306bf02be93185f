/*
 * Builds one settings switch row: the label and any help lines stacked in a column that takes the
 * spare width, with the switch at the top trailing edge. showValue sets the switch quietly, so the
 * model-driven page can redraw without its own change echoing back.
 */
#include "ui/settings/FeatureToggle.hpp"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "core/settings/SettingsKit.hpp"
#include "ui/settings/SettingLabel.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsSwitch.hpp"

namespace vz {

FeatureToggle::FeatureToggle(const QString& title, const QStringList& help, QWidget* parent)
    : FeatureToggle(title, help.isEmpty() ? title : help.first(), help, parent) {}

FeatureToggle::FeatureToggle(const QString& title, const QString& info, const QStringList& help,
                             QWidget* parent)
    : QWidget(parent), label_(new SettingLabel(title, info)), switch_(new SettingsSwitch) {
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    // The title keeps to one line; the help lines under it wrap.
    label_->title()->setWordWrap(false);
    column->addWidget(label_);
    for (const QString& line : help) {
        auto* shown =
            new SettingsLabel(line, DesignTokens::WindowType::help, SettingsLabel::Role::secondary);
        lines_.push_back(shown);
        column->addWidget(shown);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(static_cast<int>(SettingsKit::rowSpacing));
    row->addLayout(column, 1);
    row->addWidget(switch_, 0, Qt::AlignTop | Qt::AlignTrailing);
    switch_->setAccessibleName(title);
    if (!help.isEmpty()) {
        // The help lines are joined with spaces so assistive technology reads them as one
        // description; with no lines, no description is set.
        switch_->setAccessibleDescription(help.join(QLatin1Char(' ')));
    }
}

void FeatureToggle::showValue(bool on) {
    if (switch_->isChecked() == on) {
        return;
    }
    // The blocker stops toggled and any other signal setChecked emits from reaching listeners
    // while the value is set; an equal value returns earlier without one.
    const QSignalBlocker quiet(switch_);
    switch_->setChecked(on);
}

}  // namespace vz
