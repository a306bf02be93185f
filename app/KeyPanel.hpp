#pragma once

#include <QColor>
#include <QWidget>

namespace vz {

// The window of a panel that takes the keyboard (the menu search, the cheat sheet): frameless,
// on top of the other apps' windows, and focus-taking, since X11 has no panel that takes keys
// while another app stays active. It may not become anybody's main window. Its content is one
// widget that it sizes to, with rounded corners of the given radius cut out of the window itself,
// over an opaque backdrop, so that it reads the same with or without a compositor. Main thread
// only.
class KeyPanel final : public QWidget {
    Q_OBJECT
  public:
    explicit KeyPanel(double cornerRadius);

    // Sets the content; the panel takes its size.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // The opaque colour laid under the content (without a compositor, a translucent window shows
    // black behind its content).
    void setBackdrop(const QColor& color);
    const QColor& backdrop() const { return backdrop_; }

    // Whether a key press is the cancel operation: Ctrl-period, the home platform's
    // Command-period.
    static bool isCancel(int key, Qt::KeyboardModifiers modifiers);

  Q_SIGNALS:
    // The cancel operation was pressed in the panel.
    void cancelled();
    // The panel lost the keyboard focus.
    void resignedKey();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void applyMask();

    double cornerRadius_;
    QColor backdrop_ = Qt::white;
    QWidget* content_ = nullptr;
};

}  // namespace vz
