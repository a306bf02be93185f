#pragma once

#include <QObject>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "app/PanelKeyMonitor.hpp"
#include "app/PanelServices.hpp"
#include "core/base/Lifetime.hpp"
#include "ui/design/FrameAnimator.hpp"

namespace vz {

class KeyPanel;

// The life of a panel that takes the keyboard while another app stays in front (the menu search,
// the cheat sheet, and the windows that open over the strip next). An opening remembers the app
// in front; showing puts the panel in front with the keyboard and hands every key pressed in it
// to the owner before any of its widgets sees it (an application-wide key filter, installed
// only while it is shown); the panel's cancel operation and its loss of the keyboard to another
// app are told through signals; closing hides it and gives the keyboard back to the remembered
// app, unless that has quit. Its animator runs the panel's motions. Main thread only.
class KeyPanelSession final : public QObject {
    Q_OBJECT
  public:
    // Makes the panel around `content`, with corners of `cornerRadius`. Keys pressed in it go to
    // `keys` while it is shown; the handler answers whether it took the key, which then goes no
    // further. It stands on the loop, the clock, the app in front, the activation and the
    // running apps of `services`.
    KeyPanelSession(QWidget* content, double cornerRadius, const PanelServices& services,
                    PanelKeyMonitor::Handler keys);
    ~KeyPanelSession() override;
    KeyPanelSession(const KeyPanelSession&) = delete;
    KeyPanelSession& operator=(const KeyPanelSession&) = delete;

    // Remembers the app in front to give the keyboard back to, unless it is this program, and
    // answers it (this program included; none when no app is in front).
    std::optional<RunningApplication> rememberFrontApp();
    bool isThisProgram(const RunningApplication& app) const;
    // The app remembered by the last opening.
    const std::optional<RunningApplication>& previousApp() const { return previousApp_; }

    // Shows the panel in front of every window with the keyboard, and starts watching its keys
    // and its loss of the keyboard.
    void show();
    // Stops watching and hides the panel.
    void hide();
    bool isShown() const { return shown_; }
    // With `reactivate`, the remembered app comes back to the front unless it has quit; the
    // remembered app is forgotten either way.
    void giveBackKeyboard(bool reactivate);

    // The panel lost the keyboard focus: Qt knows one turn later whether this application is
    // still the active one; when it is not, `keyboardLost` is told.
    void panelResignedKey();

    // Whether this application is still the active one (Qt's application state by default;
    // tests replace it).
    std::function<bool()> applicationIsActive;

    KeyPanel& panel() const { return *panel_; }
    // The panel's motions (its fade).
    FrameAnimator& animator() { return animator_; }

  Q_SIGNALS:
    // The panel's cancel operation.
    void cancelled();
    // Another app took the keyboard while the panel was shown.
    void keyboardLost();

  private:
    std::unique_ptr<KeyPanel> panel_;
    MainLoop& loop_;
    std::shared_ptr<WorkspaceEvents> workspaceEvents_;
    std::shared_ptr<Workspace> workspace_;
    std::shared_ptr<const RunningApplications> applications_;
    PanelKeyMonitor keyMonitor_;
    FrameAnimator animator_;
    std::optional<RunningApplication> previousApp_;
    bool shown_ = false;
    Lifetime lifetime_;
};

}  // namespace vz
