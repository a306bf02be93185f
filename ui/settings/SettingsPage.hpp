#pragma once

#include <QScrollArea>

class QVBoxLayout;

namespace vz {

// A settings page: its sections in a leading-aligned column, 20 apart, at most 1600 wide and
// kept to the leading edge, inset 32 at the sides, 12 at the top and 32 at the bottom, in a
// vertical scroll view. Every page of the settings window wraps its content in one.
class SettingsPage : public QScrollArea {
    Q_OBJECT
  public:
    explicit SettingsPage(QWidget* parent = nullptr);

    // Adds a section (or any view) at the end of the column; the page owns it.
    void addSection(QWidget* section);
    // The column that holds the sections.
    QWidget* column() const { return column_; }

    // Lays the column out again on the next turn of the loop: after a row came or went, or the
    // column's width changed, the heights its wrapping lines need change with it, which the
    // scroll view's content does not take up by itself while its own size stays.
    void relayout();

  protected:
    bool viewportEvent(QEvent* event) override;

  private:
    void fitColumn();

    QWidget* column_;
    QVBoxLayout* sections_;
};

}  // namespace vz
