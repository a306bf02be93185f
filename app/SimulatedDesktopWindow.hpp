#pragma once

#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/base/MainLoop.hpp"
#include "core/configuration/HotKey.hpp"
#include "platform/api/Accessibility.hpp"
#include "platform/api/KeyEventPoster.hpp"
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

// Tells the simulated desktop's window, on the main loop, that its apps received something (a
// press, keys, a link): the services below call `notice()` from any thread, and notices that come
// before the window looked are told once.
class SimulatedDesktopActivity {
  public:
    explicit SimulatedDesktopActivity(MainLoop& loop) : loop_(loop) {}

    void notice();
    // Called on the main loop after notices (set on the main thread).
    void setListener(std::function<void()> listener);

  private:
    MainLoop& loop_;
    std::mutex mutex_;
    std::function<void()> listener_;
    bool pending_ = false;
};

// The simulated desktop's accessibility, telling its activity about every action performed.
class NoticingAccessibility final : public Accessibility {
  public:
    NoticingAccessibility(std::shared_ptr<Accessibility> inner,
                          std::shared_ptr<SimulatedDesktopActivity> activity)
        : inner_(std::move(inner)), activity_(std::move(activity)) {}

    bool isProcessTrusted() const override { return inner_->isProcessTrusted(); }
    bool isProcessTrustedWithOptions(bool prompt) override {
        return inner_->isProcessTrustedWithOptions(prompt);
    }
    AXUIElement createApplication(std::int32_t pid) override {
        return inner_->createApplication(pid);
    }
    Expected<void, AXError> setMessagingTimeout(const AXUIElement& element,
                                                float seconds) override {
        return inner_->setMessagingTimeout(element, seconds);
    }
    Expected<std::int32_t, AXError> getPid(const AXUIElement& element) const override {
        return inner_->getPid(element);
    }
    Expected<std::optional<AXAttributeValue>, AXError> copyAttributeValue(
        const AXUIElement& element, std::string_view attribute) override {
        return inner_->copyAttributeValue(element, attribute);
    }
    Expected<void, AXError> setAttributeValue(const AXUIElement& element,
                                              std::string_view attribute,
                                              const AXAttributeValue& value) override {
        return inner_->setAttributeValue(element, attribute, value);
    }
    Expected<void, AXError> performAction(const AXUIElement& element,
                                          std::string_view action) override {
        auto done = inner_->performAction(element, action);
        activity_->notice();
        return done;
    }

  private:
    std::shared_ptr<Accessibility> inner_;
    std::shared_ptr<SimulatedDesktopActivity> activity_;
};

// The simulated desktop's key events, telling its activity about every key posted.
class NoticingKeyEventPoster final : public KeyEventPoster {
  public:
    NoticingKeyEventPoster(std::shared_ptr<KeyEventPoster> inner,
                           std::shared_ptr<SimulatedDesktopActivity> activity)
        : inner_(std::move(inner)), activity_(std::move(activity)) {}

    bool canMakeEvents(std::uint16_t keyCode) override { return inner_->canMakeEvents(keyCode); }
    void post(Route route, std::int32_t pid, std::uint16_t keyCode, std::uint64_t flags,
              bool keyDown) override {
        inner_->post(route, pid, keyCode, flags, keyDown);
        activity_->notice();
    }
    bool postsToBackgroundProcesses() const override {
        return inner_->postsToBackgroundProcesses();
    }

  private:
    std::shared_ptr<KeyEventPoster> inner_;
    std::shared_ptr<SimulatedDesktopActivity> activity_;
};

// The simulated desktop's workspace as the program uses it: links and launches are recorded by
// the simulated workspace (and told to the activity), and bringing an app forward really puts it
// in front of the simulated desktop (announced on the main loop, whatever thread asked).
class SimulatedDesktopWorkspace final : public Workspace {
  public:
    SimulatedDesktopWorkspace(std::shared_ptr<SimWorkspace> workspace,
                              std::shared_ptr<SimWorkspaceEvents> events, MainLoop& loop,
                              std::shared_ptr<SimulatedDesktopActivity> activity = nullptr);

    void openURL(const std::string& url, OpenCompletion done) override;
    std::optional<std::string> applicationPath(const std::string& bundleID) const override;
    void openApplication(const std::string& path, OpenCompletion done) override;
    std::optional<std::int32_t> frontmostApplicationPID() const override;
    void activate(std::int32_t pid) override;

    const std::shared_ptr<SimWorkspace>& simulated() const { return workspace_; }

  private:
    std::shared_ptr<SimWorkspace> workspace_;
    std::shared_ptr<SimWorkspaceEvents> events_;
    MainLoop& loop_;
    std::shared_ptr<SimulatedDesktopActivity> activity_;
};

// The window of the simulated desktop, shown while the program reads the simulated desktop's
// apps (part of the stand-in, not of the product): the apps, which one is in front (a click
// brings another to front), and a running log of the menu commands, keys and links they
// received. Each log line is also announced by `reported` (the program's standard error). Main
// thread only.
class SimulatedDesktopWindow final : public QWidget {
    Q_OBJECT
  public:
    struct Desktop {
        std::shared_ptr<SimDesktop> desktop;
        std::shared_ptr<SimWorkspaceEvents> events;
        std::shared_ptr<SimWorkspace> workspace;
        // Keys posted to the simulated apps; none: keys are not logged.
        std::shared_ptr<SimKeyEventPoster> keys;
        // Tells when to look at the apps' records; none: looked at twice a second.
        std::shared_ptr<SimulatedDesktopActivity> activity{};
    };

    static constexpr const char* title = "Simulated Desktop \u2014 Vuviduzo";
    // How often the apps' records are looked at without an activity to tell (seconds).
    static constexpr double collectInterval = 0.5;

    explicit SimulatedDesktopWindow(Desktop desktop, QWidget* parent = nullptr);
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

  Q_SIGNALS:
    // A line of the log, as "Simulated desktop: …".
    void reported(const std::string& line);

  private:
    void refreshApps();
    void append(const std::string& line);
    std::string appName(std::int32_t pid) const;

    Desktop desktop_;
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
