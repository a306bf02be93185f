#pragma once

#include <QWidget>
#include <map>

#include "core/base/Subscription.hpp"
#include "core/settings/SettingsNavigation.hpp"
#include "core/settings/SettingsSidebarList.hpp"

class QGridLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace vz {

class SettingsPageButton;
class SettingsSearchField;

// The settings window's left column: the search field over the pages, the first four as a
// two-column grid of tiles and the others as rows in a rounded box. The search filters the pages
// with every keystroke and shows, under a page found through its options, the names it matched;
// "No matches" when nothing is found. It finds the words the pages show on this desktop: keys
// named as the desktop writes them, and the notch's words only while a display has a notch
// (`setAnyNotch`; none is assumed until it is told). A page is chosen by a click, by Return in the
// field (the first page shown) or with the arrow keys, which move the selection and the keyboard
// focus together. Every choice goes through the navigation.
class SettingsSidebar final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double insetH = 12;
    static constexpr double insetTop = 48;
    static constexpr double insetBottom = 12;
    static constexpr double spacing = 12;

    explicit SettingsSidebar(SettingsNavigation& navigation, QWidget* parent = nullptr);

    QString query() const;
    void setQuery(const QString& query);
    // Whether a display here has a notch; the shown pages and words follow at once.
    void setAnyNotch(bool anyNotch);
    const SettingsSidebarList& list() const { return list_; }

    SettingsSearchField* searchField() const { return search_; }
    SettingsPageButton* button(SettingsTab tab) const;
    QLabel* noMatches() const { return noMatches_; }
    QWidget* rowBox() const { return rowBox_; }
    QWidget* tileGrid() const { return tileGrid_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void filter();
    void select(SettingsTab tab, bool focus);
    void showSelection(SettingsTab tab);

    SettingsNavigation& navigation_;
    SettingsSearchField* search_;
    QScrollArea* scroll_;
    QWidget* tileGrid_;
    QGridLayout* tiles_;
    QWidget* rowBox_;
    QVBoxLayout* rows_;
    QLabel* noMatches_;
    std::map<SettingsTab::Value, SettingsPageButton*> buttons_;
    SettingsSidebarList list_;
    SettingsTab::DesktopWords words_;
    Subscription tabSubscription_;
};

}  // namespace vz
