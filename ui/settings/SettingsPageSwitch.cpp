/*
 * Maps each settings page to a newly built widget, so a page reopens from its initial state every
 * time it is chosen. `page` switches on the tab and hands each view the parts of the shared
 * `SettingsPageContext` it takes. Some views are returned bare, and others are first wrapped by
 * `scrolling` or `filling` in a frameless `QScrollArea`. The wrapper then owns the view, as
 * `QScrollArea::setWidget` does. Every returned widget is new and has no parent, so whoever places
 * it owns it.
 */
#include "ui/settings/SettingsPageSwitch.hpp"

#include <QScrollArea>

#include "core/settings/ShortcutSettings.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/editor/StripEditorTabView.hpp"
#include "ui/settings/AboutTab.hpp"
#include "ui/settings/ActionsTab.hpp"
#include "ui/settings/FeaturesTab.hpp"
#include "ui/settings/GeneralTab.hpp"
#include "ui/settings/PinsTab.hpp"
#include "ui/settings/SettingsPlaceholderPage.hpp"
#include "ui/settings/ShortcutsTab.hpp"
#include "ui/settings/ThemeTab.hpp"

namespace vz {

namespace {

// The environment of a model built without one: no variables, no home folder, so that an app
// path is refused rather than looked up somewhere unknown.
class NoProcessEnvironment final : public ProcessEnvironment {
  public:
    std::map<std::string, std::string> environment() const override { return {}; }
    std::string homeDirectory() const override { return {}; }
    // The per-user lookup answers "none" for every name, in the same way as the home folder above.
    std::optional<std::string> homeDirectory(const std::string&) const override {
        return std::nullopt;
    }
    std::string mainBundlePath() const override { return {}; }
    std::map<std::string, std::string> bundleInfo() const override { return {}; }
};

// Builds the Actions page's services, falling back to the empty environment when the model has
// none.
QWidget* actionsTab(const SettingsPageContext& context) {
    // This is a function-local static: it is built once on first use and lives until exit.
    // Whatever the tab takes from it therefore stays valid however long the tab lives.
    static const NoProcessEnvironment none;
    const ProcessEnvironment* process = context.model.processEnvironment();
    return new ActionsTab(context.model, ActionsTab::Services{
                                             .process = process != nullptr ? *process : none,
                                             .keys = context.shortcuts.keyMonitor(),
                                             .hotKeys = context.shortcuts.hotKeyCenter(),
                                             .layout = context.shortcuts.keyboardLayout(),
                                             .names = context.services.names,
                                             .openPage = context.openPage,
                                             .apps = context.services.apps,
                                         });
}

}  // namespace

QWidget* SettingsPageSwitch::page(SettingsTab tab, const SettingsPageContext& context) {
    switch (tab) {
        case SettingsTab::general:
            return new GeneralTab(context);
        case SettingsTab::theme:
            return scrolling(new ThemeTab(context));
        case SettingsTab::apps:
            // The apps editor needs an editor object from the context. Without one, this page gets
            // the placeholder rather than dereferencing null.
            if (context.editor == nullptr) {
                return new SettingsPlaceholderPage(tab);
            }
            return filling(
                StripEditorTabView::make(context.model, context.shortcuts, *context.editor));
        case SettingsTab::shortcuts:
            return new ShortcutsTab(context);
        case SettingsTab::pins:
            return new PinsTab(context.model, context.services);
        case SettingsTab::actions:
            return actionsTab(context);
        case SettingsTab::features:
            return new FeaturesTab(context.model, context.services);
        case SettingsTab::about:
            return new AboutTab(context.services);
    }
    // Only reached by a `SettingsTab` value that matches no case above, which then shows the
    // placeholder.
    return new SettingsPlaceholderPage(tab);
}

QWidget* SettingsPageSwitch::scrolling(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Resizable content lets the page take the viewport's width. With the horizontal bar off, the
    // page must lay out within that width and only grows downward.
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

QWidget* SettingsPageSwitch::filling(QWidget* page) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Unlike `scrolling`, both bars can appear. The page stretches to fill a larger viewport but
    // never shrinks below its minimum size, so a smaller viewport scrolls instead.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setWidgetResizable(true);
    scroll->setWidget(page);
    return scroll;
}

}  // namespace vz
