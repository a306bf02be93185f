#pragma once

#include <QApplication>
#include <QCoreApplication>

namespace bench {

// The one application object of the benchmark program, on Qt's offscreen platform, made by
// whichever benchmark asks first.
inline QApplication& offscreenApplication() {
    static int argc = 1;
    static char name[] = "vuviduzo_app_bench";
    static char* argv[] = {name, nullptr};
    if (auto* running = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        return *running;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

}  // namespace bench
