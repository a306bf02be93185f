#pragma once

#include <QToolButton>
#include <string>

namespace vz {

// A borderless tool button whose face is a symbol in a colour of the look it stands in: the
// secondary colour, the ink, or the danger colour of a delete button. The symbol is drawn again
// whenever that look changes (the button is put in a window, the window's look or the program's
// style changes), so that it reads on the light and the dark palette alike. Without a drawable
// symbol it shows `fallback` as its text.
class SettingsSymbolButton final : public QToolButton {
    Q_OBJECT
  public:
    enum class Tint { ink, secondary, danger };

    SettingsSymbolButton(std::string symbol, Tint tint, double side, const QString& fallback,
                         QWidget* parent = nullptr);

    // The colour the symbol is drawn in now.
    QColor tintColor() const { return drawn_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void follow();

    std::string symbol_;
    Tint tint_;
    double side_;
    QString fallback_;
    QColor drawn_;
};

}  // namespace vz
