// The program's windows, menus and boxes take the desktop's light or dark style as it is and as
// it changes: the tray menu, the editor's menu, alerts and message boxes draw in the program's
// window palette of that style, and the tray icon takes its text colour.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QSystemTrayIcon>

#include "app/AppDelegate.hpp"
#include "app/DesktopBackend.hpp"
#include "app/QtAlertPresenter.hpp"
#include "app/StatusItem.hpp"
#include "core/base/ManualLoop.hpp"
#include "core/base/MemoryDefaults.hpp"
#include "core/design/RGB.hpp"
#include "core/design/ZezizIdu.hpp"
#include "platform/sim/SimAppearance.hpp"
#include "platform/sim/SimProcessEnvironment.hpp"
#include "support/QtTestApp.hpp"
#include "ui/design/ApplicationPalette.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/editor/EditorMoreMenu.hpp"

namespace vz {
namespace {

using Colors = DesignTokens::ZezizIdu::Colors;

bool isDark(const QPalette& palette) {
    return palette.color(QPalette::Window).lightness() < 128;
}

// The colours a window of the given style draws its background and text in.
void drawsIn(const QWidget& widget, const Colors& colors, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(widget.palette().color(QPalette::Window), QtColors::color(colors.canvas));
    EXPECT_EQ(widget.palette().color(QPalette::WindowText), QtColors::color(colors.ink));
    EXPECT_EQ(widget.palette().color(QPalette::HighlightedText),
              QtColors::color(colors.onAccent()));
    const auto rgb = [](const QColor& color) {
        return RGB(color.redF(), color.greenF(), color.blueF());
    };
    const RGB text = rgb(widget.palette().color(QPalette::Text));
    const RGB base = rgb(widget.palette().color(QPalette::Base));
    EXPECT_GE(RGB::contrast(text, base), 7.0);
}

TEST(DesktopStyle, EveryMenuAndBoxFollowsTheDesktopsLightOrDarkStyle) {
    testing::qtApp();
    ManualLoop loop;
    SimProcessEnvironment process;
    auto desktop = std::make_shared<DesktopBackend>(DesktopBackend::simulated());
    auto appearance = std::dynamic_pointer_cast<SimAppearance>(desktop->appearance);
    ASSERT_NE(appearance, nullptr);
    appearance->setScheme(Appearance::Scheme::dark);
    auto alerts = std::make_shared<QtAlertPresenter>(loop);
    auto delegate = std::make_shared<AppDelegate>(
        AppServices{loop, loop, process, std::make_shared<MemoryDefaults>(), nullptr, desktop,
                    nullptr, alerts, nullptr, [](const std::string&) {}});
    delegate->applicationDidFinishLaunching();
    loop.runPending();

    // Windows of their own, made after the style is known and before it changes.
    QWidget editor;
    EditorMoreMenu more({}, {}, &editor);
    QMessageBox box;
    Alert alert;
    alert.message = "Delete this?";
    alert.buttons = {"Cancel", "Delete"};
    alerts->present(alert, [](int) {});
    QApplication::processEvents();
    QDialog* shown = alerts->currentDialog();
    ASSERT_NE(shown, nullptr);
    QMenu* tray = delegate->statusItem() ? &delegate->statusItem()->menu() : nullptr;
    ASSERT_NE(tray, nullptr);
    const qint64 darkIcon = delegate->statusItem()->trayIcon().icon().cacheKey();

    for (const QWidget* window : {static_cast<QWidget*>(tray), static_cast<QWidget*>(&more),
                                  static_cast<QWidget*>(&box), static_cast<QWidget*>(shown)}) {
        drawsIn(*window, Colors::dark(), window->metaObject()->className());
    }

    // The desktop turns light: every one of them follows at once, and the tray icon is drawn
    // again in the light palette's text colour.
    appearance->setScheme(Appearance::Scheme::light);
    QApplication::processEvents();
    for (const QWidget* window : {static_cast<QWidget*>(tray), static_cast<QWidget*>(&more),
                                  static_cast<QWidget*>(&box), static_cast<QWidget*>(shown)}) {
        drawsIn(*window, Colors::light(), window->metaObject()->className());
    }
    EXPECT_NE(delegate->statusItem()->trayIcon().icon().cacheKey(), darkIcon);

    shown->reject();
    QApplication::processEvents();
    delegate->applicationWillTerminate();
    delegate.reset();
    EXPECT_FALSE(ApplicationPalette::applied().has_value()) << "the application's own is back";
    EXPECT_FALSE(isDark(QApplication::palette()));
}

}  // namespace
}  // namespace vz
