#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

namespace vz {

// What an updater asks of the program and tells it, on the main thread.
class SoftwareUpdaterDelegate {
  public:
    virtual ~SoftwareUpdaterDelegate() = default;

    // The feed channels the updater may offer besides its default one.
    virtual std::set<std::string> allowedChannels() = 0;
    // Whether the program shows its own quiet reminder of an update found on schedule.
    virtual bool supportsGentleScheduledUpdateReminders() = 0;
    // Whether the updater itself shows a scheduled update it found, given whether the program
    // has the user's immediate focus.
    virtual bool standardShouldHandleShowingScheduledUpdate(bool immediateFocus) = 0;
    // The updater is about to show an update (itself, or leaving it to the reminder); whether the
    // user asked for the check.
    virtual void standardWillHandleShowingUpdate(bool handleShowingUpdate, bool userInitiated) = 0;
    // The user gave the update their attention.
    virtual void standardDidReceiveUserAttention() = 0;
    // The update run is about to end.
    virtual void standardWillFinishUpdateSession() = 0;
};

// A software updater: reads a signed feed, offers newer versions and installs them with the
// user's consent, showing its own windows. Main thread only.
class SoftwareUpdater {
  public:
    virtual ~SoftwareUpdater() = default;

    // Forgets a feed address stored in the user's settings, so that only the built-in one is read.
    virtual void clearFeedURLFromUserDefaults() = 0;
    // The headers every feed request carries.
    virtual void setHTTPHeaders(const std::map<std::string, std::string>& headers) = 0;
    // Starts the schedule of checks.
    virtual void start() = 0;
    // The user asked for a check now.
    virtual void checkForUpdates() = 0;
    virtual bool automaticallyChecksForUpdates() const = 0;
    virtual void setAutomaticallyChecksForUpdates(bool checks) = 0;
};

// Makes the updater, not started, reporting to `delegate` (which outlives it); none where the
// system has no updater.
class SoftwareUpdaterFactory {
  public:
    virtual ~SoftwareUpdaterFactory() = default;
    virtual std::unique_ptr<SoftwareUpdater> makeUpdater(SoftwareUpdaterDelegate& delegate) = 0;
};

}  // namespace vz
