#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design/WindowPalette.hpp"

class QHBoxLayout;

namespace vz {

class SettingsLabel;
class SettingsPushButton;

// The state a window shows in place of its content (nothing to list, access missing, a read
// that failed): a symbol of 28 points, a title, an optional line of detail and an optional row
// of buttons, centred. A status role tints the symbol with that role's colour; without one it
// is drawn in the secondary colour. Colours follow the window look it stands in.
class WindowStateView final : public QWidget {
    Q_OBJECT
  public:
    struct Action {
        QString title;
        std::function<void()> run;
    };

    static constexpr double symbolSide = 28;
    static constexpr double spacing = 8;
    static constexpr double detailWidth = 280;

    explicit WindowStateView(QWidget* parent = nullptr);

    void setState(std::string symbol, const QString& title, const QString& detail,
                  std::optional<WindowPalette::Role> role, std::vector<Action> actions = {});

    const std::string& symbol() const { return symbol_; }
    std::optional<WindowPalette::Role> role() const { return role_; }
    QString title() const;
    QString detail() const;
    QStringList actionTitles() const;
    // The button of the action with that title; none when there is no such action.
    SettingsPushButton* button(const QString& title) const;

  private:
    std::string symbol_;
    std::optional<WindowPalette::Role> role_;
    QWidget* symbolView_;
    SettingsLabel* title_;
    SettingsLabel* detail_;
    QHBoxLayout* actions_;
    std::vector<SettingsPushButton*> buttons_;
};

}  // namespace vz
