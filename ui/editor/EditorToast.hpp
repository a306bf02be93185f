#pragma once

#include <QWidget>

class QLabel;
class QAbstractButton;

namespace vz {

// The strip editor's undo toast: on the toast's glass in a capsule, the sentence of what was
// removed on one line and an "Undo" link that puts the command back. Assistive technology reads
// it as one static text.
class EditorToast final : public QWidget {
    Q_OBJECT
  public:
    static constexpr double paddingH = 14;
    static constexpr double paddingV = 8;
    static constexpr double spacing = 12;
    static constexpr const char* undoTitle = "Undo";
    static constexpr const char* undoHint = "Puts the command back on the strip";

    explicit EditorToast(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    QAbstractButton* undoButton() const { return undo_; }
    // The strip palette's look for the window's scheme and contrast.
    void setLook(bool dark, bool increasedContrast);

  Q_SIGNALS:
    void undoRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QLabel* text_;
    QAbstractButton* undo_;
    bool dark_ = false;
    bool increasedContrast_ = false;
};

}  // namespace vz
