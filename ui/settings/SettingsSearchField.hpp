#pragma once

#include <QWidget>

class QAbstractButton;
class QLineEdit;

namespace vz {

class SettingsToolButton;

// The search field at the top of the settings sidebar: a magnifying glass, the text and, while
// there is any text (blanks too), a button that clears it; on the surface colour in a rounded,
// outlined box 28 high.
class SettingsSearchField final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double fieldHeight = 28;
    static constexpr double radius = 8;
    static constexpr double insetH = 8;
    static constexpr double spacing = 4;

    explicit SettingsSearchField(QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    QLineEdit* edit() const { return edit_; }
    QAbstractButton* clearButton() const;

  Q_SIGNALS:
    void textChanged(const QString& text);
    // Return was pressed in the field.
    void submitted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QLineEdit* edit_;
    SettingsToolButton* clear_;
};

}  // namespace vz
