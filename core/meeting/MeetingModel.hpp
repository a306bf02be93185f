#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// The meeting controls as the strip model sees them: the call in progress (which process, and
// whether mute, camera and leave were found), the switch the preferences drive, and the
// recognition of meeting commands among menu titles. Main thread only.
class MeetingModel {
  public:
    // What the strip reads of a call in progress.
    struct CallSummary {
        std::int32_t pid = 0;
        // Mute, camera and leave controls are offered.
        bool hasControls = false;
        bool operator==(const CallSummary&) const = default;
    };

    virtual ~MeetingModel() = default;

    // The call in progress; none without a call.
    virtual std::optional<CallSummary> call() const = 0;
    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // Stops any pending check; polls the running apps for calls while enabled, else stops.
    virtual void refreshPolling() = 0;
    // Stores the browser-meetings setting and turns browser probing on or off on a change.
    virtual void setBrowserMeetings(bool on) = 0;
    // Stops watching browser tabs for meetings (off the main thread's critical path).
    virtual void stopBrowserMeetings() = 0;
    // Whether a menu title names a meeting command (mute, unmute, stop or start video, leave).
    virtual bool isMeetingCommand(std::string_view title) const = 0;

    // Called when `call()` changed.
    std::function<void()> onCallChanged;
    // A text the strip should show as its notice.
    std::function<void(const std::string&)> onNotice;
};

// Meeting controls that never see a call: what the strip runs with until meeting detection is
// built, and in tests that do not need it.
class NoMeetingControls final : public MeetingModel {
  public:
    std::optional<CallSummary> call() const override { return std::nullopt; }
    bool enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override { enabled_ = enabled; }
    void refreshPolling() override {}
    void setBrowserMeetings(bool) override {}
    void stopBrowserMeetings() override {}
    bool isMeetingCommand(std::string_view) const override { return false; }

  private:
    bool enabled_ = false;
};

}  // namespace vz
