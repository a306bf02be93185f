#pragma once

#include <QWidget>
#include <functional>

class QKeyEvent;

namespace vz {

// The welcome window itself: titled "Welcome to Vuviduzo", closable but neither minimisable nor
// resizable, sized to its content, kept when closed. It tells its controller when it becomes or
// stops being the active window and when it closes, and, while asked to, hands it every key
// pressed in it before anything else sees the key (a handled key goes no further).
class OnboardingWindow final : public QWidget {
    Q_OBJECT
  public:
    static constexpr const char* title = "Welcome to Vuviduzo";

    explicit OnboardingWindow(QWidget* content);
    ~OnboardingWindow() override;

    std::function<void()> onBecameKey;
    std::function<void()> onResignedKey;
    std::function<void()> onWillClose;
    // Answers whether it handled the key.
    std::function<bool(const QKeyEvent&)> onKey;

    // Starts or stops handing keys to `onKey`.
    void setKeyMonitor(bool installed);
    bool hasKeyMonitor() const { return keyMonitor_; }

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool keyMonitor_ = false;
};

}  // namespace vz
