/*
 * Holds the software updater and answers its delegate calls on the main thread. The factory is
 * called only from `start`, once, after the update configuration accepts the program's info.
 * `configure` then wires the menu row either to the updater's check or to a download page kept in
 * the action's data, which `openPageWhileOff` reads back. Every reminder change goes through
 * `setReminder`, which emits `reminderChanged`.
 */
#include "app/UpdateController.hpp"

#include <QAction>

#include "core/shell/UpdateConfig.hpp"

namespace vz {

// A null factory is replaced by `standardFactory(nullptr)`, whose updater is always null, so
// `start` then sets `isEnabled_` and leaves `controller_` empty.
UpdateController::UpdateController(MainLoop& loop, UpdaterFactory makeUpdater,
                                   std::function<void(const std::string&)> openPage)
    : loop_(loop),
      makeUpdater_(makeUpdater ? std::move(makeUpdater) : standardFactory(nullptr)),
      openPage_(std::move(openPage)) {}

UpdateController::~UpdateController() = default;

UpdateController::UpdaterFactory UpdateController::standardFactory(
    std::shared_ptr<SoftwareUpdaterFactory> platform) {
    return [platform](UpdateController& controller) -> std::unique_ptr<SoftwareUpdater> {
        if (!platform) {
            return nullptr;
        }
        auto updater = platform->makeUpdater(controller);
        if (!updater) {
            return nullptr;
        }
        updater->clearFeedURLFromUserDefaults();
        updater->setHTTPHeaders(UpdateConfig::httpHeaders());
        updater->start();
        return updater;
    };
}

void UpdateController::start(const std::optional<DefaultsValue::Dictionary>& info) {
    requireMainThread(loop_, "UpdateController::start");
    // `isEnabled_` is set before the factory runs and stays set even when it returns null, so
    // `start` makes at most one attempt.
    if (isEnabled_ || !UpdateConfig::canStart(info)) {
        return;
    }
    isEnabled_ = true;
    controller_ = makeUpdater_(*this);
}

void UpdateController::configure(QAction& item) {
    requireMainThread(loop_, "UpdateController::configure");
    // Dropping this controller's earlier `triggered` connections leaves one handler when the same
    // action is configured again.
    QObject::disconnect(&item, &QAction::triggered, this, nullptr);
    if (isEnabled_) {
        // The row's help text stands for its accessibility help.
        item.setWhatsThis(QString::fromStdString(UpdateConfig::checkHelp()));
        connect(&item, &QAction::triggered, this, [this] {
            if (controller_) {
                controller_->checkForUpdates();
            }
        });
        return;
    }
    const auto page =
        UpdateConfig::pageWhileOff(channel ? channel() : UpdateChannel(UpdateChannel::release));
    const QString help = QString::fromStdString(page.help);
    // The address travels in the action's data and is read back when the row is triggered, not
    // captured now.
    item.setData(QString::fromStdString(page.url));
    item.setToolTip(help);
    item.setWhatsThis(help);
    connect(&item, &QAction::triggered, this, [this, sender = &item] { openPageWhileOff(sender); });
}

void UpdateController::openPageWhileOff(const QAction* sender) {
    requireMainThread(loop_, "UpdateController::openPageWhileOff");
    if (!sender) {
        return;
    }
    const QVariant url = sender->data();
    // Anything but a non-empty string in the data opens nothing.
    if (url.typeId() != QMetaType::QString || url.toString().isEmpty()) {
        return;
    }
    if (openPage_) {
        openPage_(url.toString().toStdString());
    }
}

std::set<std::string> UpdateController::allowedChannels() {
    requireMainThread(loop_, "UpdateController::allowedChannels");
    return (channel ? channel() : UpdateChannel(UpdateChannel::release)).feedChannels();
}

bool UpdateController::supportsGentleScheduledUpdateReminders() {
    requireMainThread(loop_, "UpdateController::supportsGentleScheduledUpdateReminders");
    return true;
}

bool UpdateController::standardShouldHandleShowingScheduledUpdate(bool immediateFocus) {
    requireMainThread(loop_, "UpdateController::standardShouldHandleShowingScheduledUpdate");
    return UpdateReminder::frameworkShowsScheduledUpdate(immediateFocus);
}

void UpdateController::standardWillHandleShowingUpdate(bool handleShowingUpdate,
                                                       bool userInitiated) {
    requireMainThread(loop_, "UpdateController::standardWillHandleShowingUpdate");
    // The change is worked on a copy, so `reminderChanged` is emitted only when the reminder
    // really differs.
    UpdateReminder next = reminder_;
    next.willShow(handleShowingUpdate, userInitiated);
    if (next != reminder_) {
        setReminder(next);
    }
}

void UpdateController::standardDidReceiveUserAttention() {
    requireMainThread(loop_, "UpdateController::standardDidReceiveUserAttention");
    clearReminder();
}

void UpdateController::standardWillFinishUpdateSession() {
    requireMainThread(loop_, "UpdateController::standardWillFinishUpdateSession");
    clearReminder();
}

void UpdateController::setReminder(const UpdateReminder& reminder) {
    reminder_ = reminder;
    Q_EMIT reminderChanged(reminder_);
}

void UpdateController::clearReminder() {
    // Nothing is emitted when no reminder is pending.
    if (!reminder_.isPending) {
        return;
    }
    UpdateReminder cleared = reminder_;
    cleared.clear();
    setReminder(cleared);
}

}  // namespace vz
