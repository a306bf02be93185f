#include "ui/settings/SettingsPageSwitch.hpp"

#include <QScrollArea>

#include "ui/editor/StripEditorTabView.hpp"
#include "ui/settings/SettingsPlaceholderPage.hpp"

namespace vz {

QWidget* SettingsPageSwitch::page(SettingsTab tab, const SettingsPageContext& context) {
    switch (tab) {
        case SettingsTab::general:  // GeneralTab(model, login)
            return new SettingsPlaceholderPage(tab);
        case SettingsTab::theme:  // ThemeTab(model), scrolling
            return scrolling(new SettingsPlaceholderPage(tab));
        case SettingsTab::apps:
            if (context.editor == nullptr) {
                return new SettingsPlaceholderPage(tab);
            }
            return StripEditorTabView::make(context.model, context.shortcuts, *context.editor);
        case SettingsTab::shortcuts:  // ShortcutsTab(model, shortcuts)
            return new SettingsPlaceholderPage(tab);
        case SettingsTab::pins:  // PinsTab(model)
            return new SettingsPlaceholderPage(tab);
        case SettingsTab::actions:  // ActionsTab(model)
            return new SettingsPlaceholderPage(tab);
        case SettingsTab::features:  // FeaturesTab(model)
            return new SettingsPlaceholderPage(tab);
        case SettingsTab::about:  // AboutTab()
            return new SettingsPlaceholderPage(tab);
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
