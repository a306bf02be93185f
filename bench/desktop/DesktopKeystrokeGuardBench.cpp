// How long the checks before every keystroke take on a real desktop: the read of the front
// app's focused element over the accessibility bus (the secure-field guard, limited to 0.25 s)
// and the probe for a keyboard grab (secure input). Runs in the session the menu benchmark
// starts, with a window manager and the Qt test program's text field focused.

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <thread>

#include "core/commands/FocusedSubrole.hpp"
#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/AtspiFocusedElement.hpp"
#include "platform/desktop/QtDBusAtspiTransport.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11SecureInput.hpp"

namespace {

using namespace vz;

struct GuardSession {
    std::shared_ptr<QtDBusAtspiTransport> transport = std::make_shared<QtDBusAtspiTransport>();
    std::shared_ptr<X11Display> display = X11Display::connect(std::nullopt);
    std::unique_ptr<QProcess> windowManager;
    std::unique_ptr<QProcess> app;
    std::int32_t pid = 0;
    std::string problem;

    GuardSession() {
        if (!display) {
            problem = "the X display does not answer";
            return;
        }
        if (!AtspiAccessibility(transport).isProcessTrustedWithOptions(true)) {
            problem = "the accessibility bus does not answer";
            return;
        }
        const QString openbox = QStandardPaths::findExecutable("openbox");
        if (openbox.isEmpty()) {
            problem = "Openbox is not installed";
            return;
        }
        windowManager = std::make_unique<QProcess>();
        windowManager->start(openbox, {"--sm-disable"});
        const auto started = std::chrono::steady_clock::now();
        while (!display->supports(X11Display::Atom::netActiveWindow)) {
            if (std::chrono::steady_clock::now() - started > std::chrono::seconds(20)) {
                problem = "the window manager did not start";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        app = std::make_unique<QProcess>();
        app->start(VZ_MENU_TEST_APP, {"--focus", "text"});
        if (!app->waitForStarted()) {
            problem = "the test program did not start";
            return;
        }
        pid = static_cast<std::int32_t>(app->processId());
        // Bounded wait until the program is in front with its field focused.
        AtspiFocusedElement focused(transport);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (auto read = focused.copyFocusedElement(pid, 0.25f);
             !read || read->kind != FocusedElement::ElementRead::Kind::element;
             read = focused.copyFocusedElement(pid, 0.25f)) {
            if (std::chrono::steady_clock::now() > end) {
                problem = "the test program's field did not get focus";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    ~GuardSession() {
        for (auto* process : {app.get(), windowManager.get()}) {
            if (process) {
                process->kill();
                process->waitForFinished();
            }
        }
    }
};

GuardSession& guardSession() {
    static GuardSession session;
    return session;
}

// The secure-field guard's read: the focused element, then its subrole.
void BM_FocusedSubroleRead(benchmark::State& state) {
    GuardSession& s = guardSession();
    if (!s.problem.empty()) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    AtspiFocusedElement focused(s.transport);
    for (auto _ : state) {
        auto read = FocusedSubrole::read(focused, s.pid, 0.25f);
        if (read.kind != KeystrokeGuard::SubroleRead::value) {
            state.SkipWithError("the read failed");
            return;
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_FocusedSubroleRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The secure-input probe: a keyboard grab tried and let go.
void BM_SecureInputProbe(benchmark::State& state) {
    GuardSession& s = guardSession();
    if (!s.problem.empty()) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    X11SecureInput secure(s.display);
    for (auto _ : state) {
        benchmark::DoNotOptimize(secure.isSecureEventInputEnabled());
    }
}
BENCHMARK(BM_SecureInputProbe)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1.0);

}  // namespace
