#pragma once

#include <QApplication>

namespace vz::testing {

// The one application object of the Qt tests (on Qt's offscreen platform), made on first use.
inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "vuviduzo_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace vz::testing
