#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/desktop/AtspiTransport.hpp"

class QDBusConnection;

namespace vz {

// The accessibility bus over Qt D-Bus. The bus's address comes from AT_SPI_BUS_ADDRESS when set,
// else from the session bus's accessibility service (which starts the bus when needed). Both
// connections are private to this object, made on first use and made again when lost (at most
// once a second). Calls of a batch are sent asynchronously and waited for together; the object
// may be used from any thread but the one the program marks as its main thread (refuseThread):
// there every member refuses at once without asking, and debug builds stop. A QCoreApplication
// must exist while it is used.
class QtDBusAtspiTransport final : public AtspiTransport {
  public:
    QtDBusAtspiTransport();
    ~QtDBusAtspiTransport() override;

    // The thread on which every transport refuses from now on (a default id: none).
    static void refuseThread(std::thread::id thread);

    bool isReachable() override;
    std::optional<bool> isEnabled() override;
    bool enable() override;
    std::vector<AtspiReply> call(std::span<const AtspiCall> calls, float timeout) override;

  private:
    // The connection to the session bus, or null; the caller holds the lock.
    QDBusConnection* session();
    // The connection to the accessibility bus, or null; the caller holds the lock.
    QDBusConnection* accessibilityBus();

    std::mutex mutex_;
    std::string name_;
    std::unique_ptr<QDBusConnection> session_;
    std::unique_ptr<QDBusConnection> bus_;
    std::optional<std::chrono::steady_clock::time_point> lastAttempt_;
};

}  // namespace vz
