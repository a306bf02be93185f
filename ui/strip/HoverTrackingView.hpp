#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <vector>

class QWidget;

namespace vz {

// Tells a strip key whether the pointer is over it (`hoverChanged`). It watches the key's enter
// and leave events (which X delivers whatever window is active) and never takes a click. A
// process-wide table of the live trackers lets the panel light the key under a pointer already
// resting there when the strip opens (`seedAll`), and clear every lit key when the strip hides
// (`resetAll`), since no leave event may come then. Main thread only.
class HoverTrackingView final : public QObject {
    Q_OBJECT
  public:
    // Tracks `view` (and is owned by it).
    explicit HoverTrackingView(QWidget* view);
    ~HoverTrackingView() override;

    bool hovering() const { return hovering_; }
    QWidget* view() const { return view_; }

    // The pointer entered or left: sets `hovering` and reports it, even when it had that value.
    void mouseEntered();
    void mouseExited();

    // The trackers alive now, in the order they were made.
    static std::vector<HoverTrackingView*> live();
    // True only while `seedAll` or `resetAll` runs.
    static bool isSyncing() { return syncing_; }
    // Lights exactly the shown keys whose frame on screen holds the pointer (Qt's global
    // coordinates); keys of hidden windows are skipped, keys already right are not called.
    static void seedAll(const QPoint& mouse);
    // Clears every lit key; keys that are not lit are not called.
    static void resetAll();

  Q_SIGNALS:
    void hoverChanged(bool hovering);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    static std::vector<QPointer<HoverTrackingView>> guardedTable();

    QPointer<QWidget> view_;
    bool hovering_ = false;
    static inline bool syncing_ = false;
};

}  // namespace vz
