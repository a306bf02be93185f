#include "ui/settings/SettingsPageSwitch.hpp"

#include <QScrollArea>

#include "ui/settings/AboutTab.hpp"
#include "ui/settings/FeaturesTab.hpp"
#include "ui/settings/GeneralTab.hpp"
#include "ui/settings/PinsTab.hpp"
#include "ui/settings/SettingsPlaceholderPage.hpp"
#include "ui/settings/ShortcutsTab.hpp"
#include "ui/settings/ThemeTab.hpp"

namespace vz {

QWidget* SettingsPageSwitch::page(SettingsTab tab, const SettingsPageContext& context) {
    switch (tab) {
        case SettingsTab::general:
            return new GeneralTab(context);
        case SettingsTab::theme:
            return scrolling(new ThemeTab(context));
        case SettingsTab::apps:  // StripEditorTab(model, shortcuts)
            return new SettingsPlaceholderPage(tab);
        case SettingsTab::shortcuts:
            return new ShortcutsTab(context);
        case SettingsTab::pins:
            return new PinsTab(context.model, context.services);
        case SettingsTab::actions:  // ActionsTab(model)
            return new SettingsPlaceholderPage(tab);
        case SettingsTab::features:
            return new FeaturesTab(context.model, context.services);
        case SettingsTab::about:
            return new AboutTab(context.services);
    }
    return new SettingsPlaceholderPage(tab);
}

QWidget* SettingsPageSwitch::scrolling(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

}  // namespace vz
