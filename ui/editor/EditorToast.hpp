#pragma once

#include <QWidget>

class QLabel;
class QAbstractButton;

namespace vz {

// The strip editor's undo toast: on the toast's glass in a capsule, the sentence of what was
// removed on one line and an "Undo" link that puts the command back. A sentence too long for the
// room (a command's title from an app's menus) is cut in its middle. Assistive technology reads
// it as one static text, whole.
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
    // The whole sentence, however it is cut.
    QString text() const;
    // The sentence as drawn.
    QString shownText() const;
    // Cuts the sentence to keep the toast within `width`; a negative width: no limit.
    void fitWidth(int width);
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
    QString full_;
    int maxWidth_ = -1;
    bool dark_ = false;
    bool increasedContrast_ = false;
};

}  // namespace vz
