/*
 * Carries SIGTERM, SIGINT and SIGHUP from their handler to the main thread. The handler writes the
 * signal number as one byte into one end of a socket pair, and a QSocketNotifier on the other end
 * reads each waiting byte and passes it to `onSignal_`. If the socket pair cannot be made, no
 * notifier and no handlers are installed.
 */
#include "app/UnixSignalBridge.hpp"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace vz {

namespace {
int signalPipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
}  // namespace

void UnixSignalBridge::handler(int signal) {
    const unsigned char byte = static_cast<unsigned char>(signal);
    // The handler makes only this one write; the end is non-blocking, so a full buffer drops the
    // byte instead of stalling the handler.
    [[maybe_unused]] ssize_t n = ::write(signalPipe[0], &byte, 1);
}

UnixSignalBridge::UnixSignalBridge(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) {
        std::perror("vuviduzo: cannot watch for termination signals");
        return;
    }
    ::fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        // Reading until no byte is left delivers every signal that arrived before this wake-up.
        while (::read(signalPipe[1], &byte, 1) == 1) {
            if (onSignal_) {
                onSignal_(byte);
            }
        }
    });
    ::fcntl(signalPipe[1], F_SETFL, O_NONBLOCK);
    for (int signal : kSignals) {
        struct sigaction action {};
        action.sa_handler = &UnixSignalBridge::handler;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

UnixSignalBridge::~UnixSignalBridge() {
    for (int signal : kSignals) {
        ::signal(signal, SIG_DFL);
    }
    if (signalPipe[0] >= 0) {
        ::close(signalPipe[0]);
        ::close(signalPipe[1]);
        signalPipe[0] = signalPipe[1] = -1;
    }
}

}  // namespace vz
