#pragma once

#include <QColor>
#include <QWidget>
#include <functional>

namespace vz {

// The floating panel of the menu search (and of the cheat sheet): a frameless window that stays
// on top of the other apps' windows and takes the keyboard focus, since X11 has no panel that
// takes keys while another app stays active. A cancel operation (Ctrl-period, the home
// platform's Command-period) reaches `onCancel`; it may not become anybody's main window, and
// losing the keyboard focus is told to `onResignKey`. Its content is one widget that it sizes
// to, with rounded corners of the given radius. Main thread only.
class SearchPanel final : public QWidget {
    Q_OBJECT
  public:
    explicit SearchPanel(double cornerRadius);

    // Sets the content; the panel takes its size.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    // The opaque colour laid under the content, so that the panel reads the same with or
    // without a compositor (without one, a translucent window shows black behind its content).
    void setBackdrop(const QColor& color);
    const QColor& backdrop() const { return backdrop_; }

    std::function<void()> onCancel;
    std::function<void()> onResignKey;

    // Whether a key press is the cancel operation.
    static bool isCancel(int key, Qt::KeyboardModifiers modifiers);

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
