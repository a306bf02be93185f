#pragma once

// What the end-to-end tests against a real X server and real processes share: waiting for
// something that happens in another process, the process environment and their `main`.

#include <unistd.h>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStandardPaths>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

namespace vz::testing {

// Polls `condition` every `step` until it holds or `seconds` have passed, letting Qt deliver what
// was posted to this thread meanwhile when there is an application.
template <class Condition>
bool eventually(Condition condition, double seconds = 10.0,
                std::chrono::milliseconds step = std::chrono::milliseconds(20)) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        if (QCoreApplication::instance() != nullptr) {
            QCoreApplication::processEvents();
        }
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        std::this_thread::sleep_for(step);
    }
}

// This process's environment, by name.
inline std::map<std::string, std::string> processEnvironment() {
    std::map<std::string, std::string> out;
    for (char** variable = environ; *variable; ++variable) {
        const std::string text = *variable;
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            out.emplace(text.substr(0, equals), text.substr(equals + 1));
        }
    }
    return out;
}

// The `main` of an end-to-end test run inside tools/desktop-session.sh: skips (status 77) outside
// one, or without Openbox when the test needs a window manager; otherwise makes the application
// (`App`), registers the session environment and runs the tests.
template <class App>
int desktopSessionMain(int argc, char** argv, ::testing::Environment* session,
                       bool needsWindowManager) {
    if (!std::getenv("VUVIDUZO_DESKTOP_SESSION")) {
        std::fprintf(stderr, "SKIPPED: run inside tools/desktop-session.sh\n");
        return 77;
    }
    if (needsWindowManager && QStandardPaths::findExecutable("openbox").isEmpty()) {
        std::fprintf(stderr, "SKIPPED: Openbox is not installed (Debian package openbox).\n");
        return 77;
    }
    App app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(session);
    return RUN_ALL_TESTS();
}

}  // namespace vz::testing
