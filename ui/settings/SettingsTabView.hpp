#pragma once

#include <QWidget>

#include "core/settings/SettingsTab.hpp"
#include "ui/settings/SettingsPageContext.hpp"

class QVBoxLayout;

namespace vz {

class SettingsLabel;

// The frame of the page shown: the page's intro line (none for the Strip Editor, which then
// starts at the top), then the page itself, built by the page switch, its scrolling backgrounds
// left clear so the window's surface shows through.
class SettingsTabView final : public QWidget {
    Q_OBJECT
  public:
    static constexpr int introInsetH = 32;
    static constexpr int introInsetBottom = 4;

    SettingsTabView(SettingsPageContext context, QWidget* parent = nullptr);

    // Builds the page for the tab in place of the one shown (even for the same tab).
    void setTab(SettingsTab tab);
    SettingsTab tab() const { return tab_; }
    QWidget* page() const { return page_; }
    SettingsLabel* intro() const { return intro_; }

  private:
    SettingsPageContext context_;
    SettingsTab tab_;
    QVBoxLayout* column_;
    SettingsLabel* intro_;
    QWidget* page_ = nullptr;
};

}  // namespace vz
