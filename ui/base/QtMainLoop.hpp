#pragma once

#include <QObject>
#include <thread>

#include "core/base/MainLoop.hpp"

namespace vz {

// The main loop over Qt's event loop. Create it on the main thread after the application object.
class QtMainLoop final : public MainLoop {
  public:
    QtMainLoop();
    ~QtMainLoop() override;

    void post(Task task) override;
    Timer schedule(double delay, Task task) override;
    Timer scheduleRepeating(double interval, Task task) override;
    bool isMainThread() const override;

  private:
    Timer start(double seconds, bool repeating, Task task);

    std::thread::id mainThread_;
    QObject* context_;
};

}  // namespace vz
