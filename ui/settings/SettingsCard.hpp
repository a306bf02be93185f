#pragma once

#include <QWidget>
#include <vector>

class QVBoxLayout;

namespace vz {

// A card of rows: each row padded (10 at the sides, 8 above and below), at least 22 high,
// stretched to the card's width, with a hairline along its top edge inset 10 from the sides (the
// first row's lies on the card's border), one under the other with no space between, on the
// card background.
class SettingsCard : public QWidget {
    Q_OBJECT
  public:
    explicit SettingsCard(QWidget* parent = nullptr);

    // Adds a row at the end (or at `index`); the card owns it.
    void addRow(QWidget* row);
    void insertRow(int index, QWidget* row);
    // Takes a row out; the caller owns it again.
    void removeRow(QWidget* row);
    // The rows in their order.
    std::vector<QWidget*> rows() const;
    // Puts the rows in this order (each must be a row of the card).
    void setRowOrder(const std::vector<QWidget*>& order);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    class Row;

    QVBoxLayout* layout_;
    std::vector<Row*> rows_;
};

}  // namespace vz
