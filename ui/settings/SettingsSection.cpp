/*
 * Stacks a section header, a card of rows and a footer label in a column with no outer margins.
 * The header is hidden for an empty title and the footer for empty text, so a section may show
 * only its card. Rows given to addRow go straight into the card.
 */
#include "ui/settings/SettingsSection.hpp"

#include <QVBoxLayout>

#include "core/settings/SettingsKit.hpp"
#include "ui/settings/SettingsAccessibility.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsSectionHeader.hpp"

namespace vz {

SettingsSection::SettingsSection(const QString& header, const QString& footer, QWidget* parent)
    : QWidget(parent),
      header_(new SettingsSectionHeader(header)),
      card_(new SettingsCard),
      footer_(
          new SettingsLabel(QString(), SettingsKit::footerType, SettingsLabel::Role::secondary)) {
    SettingsAccessibility::install();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(SettingsKit::sectionSpacing));
    layout->addWidget(header_);
    layout->addWidget(card_);
    // The footer text gets the same sideways inset as the header title, with none above or below.
    const int inset = static_cast<int>(SettingsKit::sectionTextInset);
    footer_->setContentsMargins(inset, 0, inset, 0);
    layout->addWidget(footer_);
    setAccessibleName(header);
    // A section without a heading starts with its card.
    header_->setVisible(!header.isEmpty());
    // Going through setFooter makes an empty footer start hidden, the same as on later calls.
    setFooter(footer);
}

void SettingsSection::setFooter(const QString& text) {
    footer_->setText(text);
    footer_->setVisible(!text.isEmpty());
}

void SettingsSection::addRow(QWidget* row) {
    card_->addRow(row);
}

}  // namespace vz
