#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/MainLoop.hpp"
#include "core/configuration/HotKey.hpp"
#include "platform/api/Workspace.hpp"
#include "platform/api/WorkspaceEvents.hpp"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;

namespace vz {

class SimDesktop;
class SimKeyEventPoster;
class SimWorkspace;
class SimWorkspaceEvents;

// The simulated desktop's workspace as the program uses it: links and launches are recorded by
// the simulated workspace, and bringing an app forward really puts it in front of the simulated
// desktop (announced on the main loop, whatever thread asked).
class SimulatedDesktopWorkspace final : public Workspace {
  public:
    SimulatedDesktopWorkspace(std::shared_ptr<SimWorkspace> workspace,
                              std::shared_ptr<SimWorkspaceEvents> events, MainLoop& loop);

    bool openURL(const std::string& url) override;
    std::optional<std::string> applicationPath(const std::string& bundleID) const override;
    void openApplication(const std::string& path, OpenCompletion done) override;
    std::optional<std::int32_t> frontmostApplicationPID() const override;
    void activate(std::int32_t pid) override;

    const std::shared_ptr<SimWorkspace>& simulated() const { return workspace_; }

  private:
    std::shared_ptr<SimWorkspace> workspace_;
    std::shared_ptr<SimWorkspaceEvents> events_;
    MainLoop& loop_;
};

// The window of the simulated desktop, shown while the program reads the simulated desktop's
// apps (part of the stand-in, not of the product): the apps, which one is in front (a click
// brings another to front), and a running log of the menu commands, keys and links they
// received. Each log line also goes to `report` (the program's standard error). Main thread only.
class SimulatedDesktopWindow final : public QWidget {
    Q_OBJECT
  public:
    struct Desktop {
        std::shared_ptr<SimDesktop> desktop;
        std::shared_ptr<SimWorkspaceEvents> events;
        std::shared_ptr<SimWorkspace> workspace;
        // Keys posted to the simulated apps; none: keys are not logged.
        std::shared_ptr<SimKeyEventPoster> keys;
    };

    static constexpr const char* title = "Simulated Desktop \u2014 Vuviduzo";
    // How often the apps' records are looked at (seconds).
    static constexpr double collectInterval = 0.25;

    SimulatedDesktopWindow(Desktop desktop, std::function<void(const std::string&)> report,
                           QWidget* parent = nullptr);
    ~SimulatedDesktopWindow() override;

    // The text naming the strip's hot key as it is typed here ("Super+Alt+Space").
    void setHotKeyText(const std::string& text);
    // Puts the app in front of the simulated desktop.
    void bringToFront(std::int32_t pid);
    // Looks for new presses, keys and links now.
    void collect();

    const std::vector<std::string>& log() const { return log_; }
    QListWidget* apps() const { return apps_; }

    // A hot key as it is typed on this desktop: "Super+Alt+Space" for Control-Option-Space
    // (Command is Ctrl here, Option Alt, Control Super).
    static std::string keysText(const HotKey& key);
    // "File › Export as PDF…": a menu path as the log shows it.
    static std::string pathText(const std::vector<std::string>& path);

  private:
    void refreshApps();
    void append(const std::string& line);
    std::string appName(std::int32_t pid) const;

    Desktop desktop_;
    std::function<void(const std::string&)> report_;
    QLabel* intro_ = nullptr;
    QListWidget* apps_ = nullptr;
    QPlainTextEdit* logView_ = nullptr;
    QTimer collector_;
    std::vector<std::string> log_;
    std::size_t pressesSeen_ = 0;
    std::size_t keysSeen_ = 0;
    std::size_t linksSeen_ = 0;
    std::size_t launchesSeen_ = 0;
    std::vector<WorkspaceEvents::ObserverId> observers_;
};

}  // namespace vz
