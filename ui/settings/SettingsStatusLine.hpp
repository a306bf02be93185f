#pragma once

#include <QWidget>
#include <string>

#include "core/design/TypeToken.hpp"
#include "core/design/WindowPalette.hpp"

namespace vz {

class SettingsLabel;

// A state shown on one line: a symbol in the colour of its role (success, warning, …) before a
// text in ink. Assistive technology reads the text.
class SettingsStatusLine final : public QWidget {
    Q_OBJECT
  public:
    SettingsStatusLine(const DesignTokens::TypeToken& type, QWidget* parent = nullptr);

    void setStatus(const QString& text, std::string symbol, WindowPalette::Role role);

    QString text() const;
    const std::string& symbol() const { return symbol_; }
    WindowPalette::Role role() const { return role_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const DesignTokens::TypeToken& type_;
    SettingsLabel* label_;
    std::string symbol_;
    WindowPalette::Role role_ = WindowPalette::Role::success;
};

}  // namespace vz
