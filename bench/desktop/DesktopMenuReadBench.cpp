// How long a cold read of a real app's menus takes through the desktop's accessibility bus: the
// Qt test program with a menu bar of 1,500 elements, read by the menu walk. Starts its own
// private desktop session (tools/desktop-session.sh) unless it runs inside one.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "core/accessibility/LiveAXSource.hpp"
#include "core/accessibility/MenuTree.hpp"
#include "core/base/Clock.hpp"
#include "platform/desktop/AtspiAccessibility.hpp"
#include "platform/desktop/QtDBusAtspiTransport.hpp"

namespace {

using namespace vz;

constexpr int menuElements = 1500;

struct Session {
    std::shared_ptr<QtDBusAtspiTransport> transport = std::make_shared<QtDBusAtspiTransport>();
    std::unique_ptr<QProcess> app;
    std::int32_t pid = 0;
    std::string problem;

    Session() {
        AtspiAccessibility probe(transport);
        if (!probe.isProcessTrustedWithOptions(true)) {
            problem = "the accessibility bus does not answer";
            return;
        }
        app = std::make_unique<QProcess>();
        app->start(VZ_MENU_TEST_APP, {"--items", QString::number(menuElements)});
        if (!app->waitForStarted()) {
            problem = "the test program did not start";
            return;
        }
        pid = static_cast<std::int32_t>(app->processId());
        // Bounded wait until the program's menus are on the bus.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (scan(*std::make_shared<AtspiAccessibility>(transport)).size() < 1000) {
            if (std::chrono::steady_clock::now() > end) {
                problem = "the test program's menus did not appear";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    ~Session() {
        if (app) {
            app->kill();
            app->waitForFinished();
        }
    }

    std::vector<MenuItemInfo> scan(AtspiAccessibility& accessibility) {
        auto shared = std::shared_ptr<Accessibility>(&accessibility, [](Accessibility*) {});
        LiveAXSource source(shared, static_cast<std::int32_t>(::getpid()), MenuTree::timeout);
        return MenuTree::scan(source, pid, SystemClock::shared())
            .value_or(std::vector<MenuItemInfo>{});
    }
};

Session& session() {
    static Session shared;
    return shared;
}

// Every element read afresh from the app: a new application element starts a new snapshot.
void BM_ColdMenuRead1500(benchmark::State& state) {
    Session& s = session();
    if (!s.problem.empty()) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    AtspiAccessibility accessibility(s.transport);
    std::size_t items = 0;
    for (auto _ : state) {
        items = s.scan(accessibility).size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["per_element"] = benchmark::Counter(
        menuElements, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ColdMenuRead1500)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same with nothing known beforehand: a new connection, and the app looked up on the bus.
void BM_FirstMenuReadOnNewConnection1500(benchmark::State& state) {
    Session& s = session();
    if (!s.problem.empty()) {
        state.SkipWithError(s.problem.c_str());
        return;
    }
    std::size_t items = 0;
    for (auto _ : state) {
        AtspiAccessibility accessibility(std::make_shared<QtDBusAtspiTransport>());
        items = s.scan(accessibility).size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_FirstMenuReadOnNewConnection1500)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("VUVIDUZO_DESKTOP_SESSION")) {
        // Run again inside a private desktop session.
        std::vector<char*> args{const_cast<char*>(VZ_DESKTOP_SESSION)};
        char self[4096];
        const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
        if (length <= 0) {
            return 1;
        }
        self[length] = '\0';
        args.push_back(self);
        for (int i = 1; i < argc; ++i) {
            args.push_back(argv[i]);
        }
        args.push_back(nullptr);
        ::execv(VZ_DESKTOP_SESSION, args.data());
        std::perror(VZ_DESKTOP_SESSION);
        return 1;
    }
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
