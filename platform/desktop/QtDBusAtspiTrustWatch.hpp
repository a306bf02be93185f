#pragma once

#include <memory>
#include <string>

#include "platform/desktop/AtspiTrustWatch.hpp"

class QThread;

namespace vz {

struct AtspiTrustShared;
class AtspiTrustWorker;

// Watches the session's accessibility status over Qt D-Bus on a thread of its own: who offers
// the accessibility bus (a service watcher on "org.a11y.Bus"), the bus's address and the two
// switches of "org.a11y.Status", asked with calls that answer by callback, and the switches'
// change notices. The answer is kept and each change published, so that no caller ever waits on
// the session bus or the process behind it. A QCoreApplication must exist while it lives.
class QtDBusAtspiTrustWatch final : public AtspiTrustWatch {
  public:
    // `busGiven`: the environment names the accessibility bus (AT_SPI_BUS_ADDRESS), so it is
    // offered without asking.
    explicit QtDBusAtspiTrustWatch(bool busGiven);
    ~QtDBusAtspiTrustWatch() override;

    Status status() const override;
    void setObserver(Observer observer) override;
    void enable(std::function<void(Enabling)> done) override;

    // How long each question to the session bus may take.
    static constexpr int callTimeoutMs = 2000;

  private:
    std::shared_ptr<AtspiTrustShared> shared_;
    std::unique_ptr<QThread> thread_;
    AtspiTrustWorker* worker_ = nullptr;
    std::string connectionName_;
};

}  // namespace vz
