/*
 * Lays out a section's title label in a horizontal row inset on both sides. The title has stretch
 * 1, so controls added later through addTrailing are pushed to the trailing edge. The header
 * widget and its title label both take the title as their accessible name.
 */
#include "ui/settings/SettingsSectionHeader.hpp"

#include <QHBoxLayout>

#include "core/settings/SettingsKit.hpp"
#include "ui/settings/SettingsAccessibility.hpp"
#include "ui/settings/SettingsLabel.hpp"

namespace vz {

SettingsSectionHeader::SettingsSectionHeader(const QString& title, QWidget* parent)
    : QWidget(parent),
      title_(new SettingsLabel(title, SettingsKit::headerType, SettingsLabel::Role::ink)),
      layout_(new QHBoxLayout(this)) {
    SettingsAccessibility::install();
    const int inset = static_cast<int>(SettingsKit::sectionTextInset);
    layout_->setContentsMargins(inset, 0, inset, 0);
    layout_->setSpacing(static_cast<int>(SettingsKit::rowSpacing));
    // One line: a heading that names an app ends with an ellipsis rather than wrap.
    title_->setWordWrap(false);
    layout_->addWidget(title_, 1);
    setAccessibleName(title);
    title_->setAccessibleName(title);
}

QString SettingsSectionHeader::title() const {
    return title_->text();
}

void SettingsSectionHeader::addTrailing(QWidget* control) {
    // Stretch 0 leaves the spare width to the title. Controls are appended after it in call order.
    layout_->addWidget(control, 0, Qt::AlignVCenter | Qt::AlignTrailing);
}

}  // namespace vz
