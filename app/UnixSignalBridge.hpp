#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <functional>
#include <initializer_list>

namespace vz {

// Turns SIGTERM, SIGINT and SIGHUP into a call on the main thread, so that an orderly end by
// signal runs the same termination sequence as quitting from the menu.
class UnixSignalBridge final : public QObject {
  public:
    explicit UnixSignalBridge(std::function<void(int)> onSignal, QObject* parent = nullptr);
    ~UnixSignalBridge() override;

    bool isInstalled() const { return notifier_ != nullptr; }

  private:
    static void handler(int signal);
    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace vz
