#pragma once

#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/MainLoop.hpp"
#include "core/editor/MenuPickWindow.hpp"
#include "core/editor/StripEditorController.hpp"
#include "platform/api/Workspace.hpp"
#include "ui/settings/SettingsLook.hpp"

class QWidget;

namespace vz {

class MenuPickView;

// The all-commands panel of the strip editor: a small utility window titled "All of <app>'s
// Commands" that holds the list view, floats above the program's other windows, hides while the
// program is not active and opens beside the window that asked for it (the settings window).
// The editor's controller makes it (through `factory`), shows it and closes it; when the user
// closes the window, the controller is told and lets it go.
//
// Main thread only. It refers to the controller weakly. The window itself is deleted on a later
// turn of the event loop, so that dropping the panel from inside its own close is safe.
class MenuPickPanel final : public MenuPickWindow {
  public:
    struct Services {
        MainLoop& loop;
        // Finds and starts the edited app ("Open …"); none: never offered.
        std::shared_ptr<Workspace> workspace{};
        // The frame of the window the panel opens beside (Qt's screen coordinates), read once
        // when the panel is made; none, or a frame on no screen: the panel is centred.
        std::function<std::optional<QRect>()> keyWindowFrame{};
        // The look of the window it opens beside; none: the palette's brightness decides.
        std::function<std::optional<SettingsLook>()> look{};
    };

    static constexpr int width = 360;
    static constexpr int height = 520;
    static constexpr int minimumWidth = 300;
    static constexpr int minimumHeight = 320;

    MenuPickPanel(StripEditorController& controller, const std::string& appName, Services services);
    ~MenuPickPanel() override;
    MenuPickPanel(const MenuPickPanel&) = delete;
    MenuPickPanel& operator=(const MenuPickPanel&) = delete;

    // What the controller makes its panels with.
    static StripEditorController::PickPanelFactory factory(Services services);

    // The window's top-left corner for the frame of the window it opens beside and the
    // available area of that window's screen (none: centred on `available`).
    static QPoint placement(const std::optional<QRect>& keyWindow, const QRect& available,
                            QSize panel);

    void show() override;
    void close() override;

    QWidget* panel() const;
    MenuPickView* view() const { return view_; }

    // The window's close: tells the controller unless the controller is the one closing it.
    void windowWillClose();

  private:
    class Window;

    StripEditorController* controller_;
    std::weak_ptr<const bool> controllerAlive_;
    Window* panel_;
    MenuPickView* view_;
    bool hiddenWhileInactive_ = false;
    QMetaObject::Connection following_;
};

}  // namespace vz
