#pragma once

#include <QWidget>
#include <string_view>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/settings/SettingsNavigation.hpp"

class QHBoxLayout;
class QLabel;

namespace vz {

class SettingsToolButton;

// The row over the settings page: back and forward through the pages shown (Ctrl+[ and Ctrl+],
// each disabled at its end of the history) and the page's title. Its leading inset makes room
// for the sidebar toggle while the sidebar is hidden.
class SettingsToolbar final : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsToolbar(SettingsNavigation& navigation, QWidget* parent = nullptr);

    void setLeadingInset(double inset);
    double leadingInset() const { return leading_; }

    SettingsToolButton* backButton() const { return back_; }
    SettingsToolButton* forwardButton() const { return forward_; }
    QLabel* title() const { return title_; }

    // A toolbar button's tooltip: its name and its keys as this desktop writes them.
    static QString tooltip(const QString& name, std::string_view keys);

  private:
    void refresh();

    SettingsNavigation& navigation_;
    QHBoxLayout* row_;
    SettingsToolButton* back_;
    SettingsToolButton* forward_;
    QLabel* title_;
    double leading_ = 0;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
