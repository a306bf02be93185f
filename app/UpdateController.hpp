#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/DefaultsValue.hpp"
#include "core/base/MainLoop.hpp"
#include "core/shell/UpdateChannel.hpp"
#include "core/shell/UpdateReminder.hpp"
#include "platform/api/SoftwareUpdater.hpp"

class QAction;

namespace vz {

// The one object between the software updater and the rest of the program. It makes and starts
// the updater when the program's update configuration allows it, tells the updater which channel
// the user chose, turns the updater's quiet scheduled-update reminders into the reminder the
// status icon and menu show, and wires the status menu's update row: to the updater's check, or,
// while in-app updates are off, to the download page. The application delegate owns it for the
// life of the process. Main thread only.
class UpdateController final : public QObject, public SoftwareUpdaterDelegate {
    Q_OBJECT
  public:
    // Makes the started updater, reporting to the controller; none where there is none.
    using UpdaterFactory = std::function<std::unique_ptr<SoftwareUpdater>(UpdateController&)>;

    // `makeUpdater` defaults to `standardFactory` over no platform updater; `openPage` opens a
    // web page.
    UpdateController(MainLoop& loop, UpdaterFactory makeUpdater,
                     std::function<void(const std::string&)> openPage);
    ~UpdateController() override;

    // Makes the platform's updater reporting to the controller, clears a feed address kept in the
    // user's settings, sets the request headers and starts it.
    static UpdaterFactory standardFactory(std::shared_ptr<SoftwareUpdaterFactory> platform);

    // The started updater (read by the settings window for its automatic checks); none until
    // started, and for the whole run when updates are off.
    SoftwareUpdater* controller() const { return controller_.get(); }
    const UpdateReminder& reminder() const { return reminder_; }
    // True once the updater was started; never false again.
    bool isEnabled() const { return isEnabled_; }

    // The channel the user chose (set by the launch); the release channel by default.
    std::function<UpdateChannel()> channel;

    // Starts the updater once, when it is not started and `info` (the program's information
    // dictionary) names an acceptable feed and key. Otherwise nothing happens.
    void start(const std::optional<DefaultsValue::Dictionary>& info);

    // Wires the status menu's update row (made again each time the menu opens). While updates
    // are on it runs the updater's check; while they are off it opens the download page for the
    // chosen channel, which it also names in the row's tool tip and help text.
    void configure(QAction& item);
    // The update row's action while updates are off: opens the address the row carries, if any.
    void openPageWhileOff(const QAction* sender);

    // The updater's questions and notices.
    std::set<std::string> allowedChannels() override;
    bool supportsGentleScheduledUpdateReminders() override;
    bool standardShouldHandleShowingScheduledUpdate(bool immediateFocus) override;
    void standardWillHandleShowingUpdate(bool handleShowingUpdate, bool userInitiated) override;
    void standardDidReceiveUserAttention() override;
    void standardWillFinishUpdateSession() override;

  Q_SIGNALS:
    // The reminder the status icon and menu show changed.
    void reminderChanged(const UpdateReminder& reminder);

  private:
    void setReminder(const UpdateReminder& reminder);
    void clearReminder();

    MainLoop& loop_;
    UpdaterFactory makeUpdater_;
    std::function<void(const std::string&)> openPage_;
    std::unique_ptr<SoftwareUpdater> controller_;
    UpdateReminder reminder_;
    bool isEnabled_ = false;
};

}  // namespace vz
