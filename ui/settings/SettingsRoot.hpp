#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "core/base/Size.hpp"
#include "core/base/Subscription.hpp"
#include "core/settings/SettingsNavigation.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsMotion.hpp"
#include "ui/settings/SettingsPageContext.hpp"

namespace vz {

class SettingsSidebar;
class SettingsTabView;
class SettingsToolbar;
class SettingsToolButton;

// The settings window's content: the sidebar at the leading edge and, beside it, the toolbar over
// the page shown. It keeps whether the sidebar shows (the toggle and Super+Ctrl+S slide it in and
// out), gives every page its Ctrl+digit key in page order, sets the smallest size of the page and
// the sidebar, ends any hot-key recording when the page changes, and tells the sidebar's search
// whether a display has a notch.
class SettingsRoot final : public QWidget {
    Q_OBJECT
  public:
    SettingsRoot(SettingsNavigation& navigation, SettingsPageContext context,
                 QWidget* parent = nullptr);
    ~SettingsRoot() override;

    void setLook(SettingsLook look);
    void setReduceMotion(bool reduce) { reduceMotion_ = reduce; }

    bool sidebarShown() const { return sidebarShown_; }
    void setSidebarShown(bool shown);
    void toggleSidebar() { setSidebarShown(!sidebarShown_); }
    // Ends a running slide of the sidebar (for pictures and tests).
    void finishAnimations();

    SettingsSidebar* sidebar() const { return sidebar_; }
    SettingsToolbar* toolbar() const { return toolbar_; }
    SettingsTabView* tabView() const { return tabView_; }
    SettingsToolButton* sidebarToggle() const { return toggle_; }

    // The toggle's name while the sidebar shows or not.
    static QString toggleName(bool sidebarShown);

    // The content size the window's screen has room for: its work area less the window's frame
    // (until the window manager tells the frame, a title bar's height is allowed for). None
    // without a screen.
    std::optional<Size> room() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void pageChanged(SettingsTab tab);
    void applySlide();
    void fitMinimum();

    SettingsNavigation& navigation_;
    SettingsPageContext context_;
    QWidget* sidebarHolder_;
    SettingsSidebar* sidebar_;
    SettingsToolbar* toolbar_;
    SettingsTabView* tabView_;
    SettingsToolButton* toggle_;
    bool sidebarShown_ = true;
    bool reduceMotion_ = false;
    bool screenWatched_ = false;
    std::unique_ptr<SettingsMotion::Value> slide_;
    Subscription tabSubscription_;
    Subscription notchSubscription_;
};

}  // namespace vz
