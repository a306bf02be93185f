#pragma once

#include <QWidget>
#include <optional>
#include <string>

namespace vz {

class SettingsLabel;

// A warning under a settings row: the warning symbol and the text in the warning colour of the
// window palette, wrapped to the row's width. Hidden while it has no text. Texts of the core
// that name keys with the home platform's glyphs are shown as this desktop writes keys.
class SettingsWarningLine : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsWarningLine(QWidget* parent = nullptr);

    // Shows the text, or hides the line for none.
    void setText(const std::optional<std::string>& text);
    QString text() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SettingsLabel* label_;
};

}  // namespace vz
