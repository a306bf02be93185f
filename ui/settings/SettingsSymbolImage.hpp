#pragma once

#include <QWidget>
#include <string>

namespace vz {

// A symbol drawn in the secondary colour of the window look it stands in (or its warning colour,
// beside a warning), centred in its box; the fallback symbol when the name has no image. The
// command rows and the editors of custom commands show a command's symbol with it.
class SettingsSymbolImage final : public QWidget {
    Q_OBJECT

  public:
    SettingsSymbolImage(double width, double height, QWidget* parent = nullptr);

    // A line of help-sized text led by a symbol of its height, 4 apart, the symbol at the top
    // when the text wraps; the line takes the label. The symbol takes the warning colour when the
    // label is a warning.
    static QWidget* line(const std::string& symbol, QWidget* label);

    void setSymbol(std::string symbol);
    const std::string& symbol() const { return symbol_; }
    void setWarning(bool warning);
    bool warning() const { return warning_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::string symbol_;
    bool warning_ = false;
};

}  // namespace vz
