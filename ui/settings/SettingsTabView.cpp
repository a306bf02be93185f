#include "ui/settings/SettingsTabView.hpp"

#include <QAbstractScrollArea>
#include <QVBoxLayout>

#include "core/design/ZezizIdu.hpp"
#include "ui/base/QtText.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsPageSwitch.hpp"

namespace vz {

SettingsTabView::SettingsTabView(SettingsPageContext context, QWidget* parent)
    : QWidget(parent),
      context_(context),
      column_(new QVBoxLayout(this)),
      intro_(new SettingsLabel(QString(), DesignTokens::ZezizIdu::TypeScale::body,
                               SettingsLabel::Role::secondary)) {
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    intro_->setContentsMargins(introInsetH, 0, introInsetH, introInsetBottom);
    column_->addWidget(intro_);
    setTab(SettingsTab::general);
}

void SettingsTabView::setTab(SettingsTab tab) {
    tab_ = tab;
    const auto subtitle = tab.subtitle();
    intro_->setText(subtitle ? QtText::toQString(*subtitle) : QString());
    intro_->setVisible(subtitle.has_value());

    // The page goes with its state; the new one starts afresh. The old page may be the one
    // asking for the switch (a button of it still handling its click), so it goes on a later
    // turn, hidden from now on.
    if (page_ != nullptr) {
        column_->removeWidget(page_);
        page_->hide();
        page_->deleteLater();
    }
    page_ = SettingsPageSwitch::page(tab, context_);
    for (auto* scroll : page_->findChildren<QAbstractScrollArea*>()) {
        scroll->viewport()->setAutoFillBackground(false);
    }
    if (auto* scroll = qobject_cast<QAbstractScrollArea*>(page_)) {
        scroll->viewport()->setAutoFillBackground(false);
    }
    column_->addWidget(page_, 1);
}

}  // namespace vz
