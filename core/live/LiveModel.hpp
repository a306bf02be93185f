#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/MenuItemInfo.hpp"
#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/Published.hpp"
#include "core/base/PublishedView.hpp"
#include "core/base/SerialQueue.hpp"
#include "core/live/LiveControlKind.hpp"
#include "core/live/LiveControlSession.hpp"
#include "core/live/NowPlaying.hpp"
#include "core/live/NowPlayingService.hpp"
#include "core/live/PreviewZoom.hpp"
#include "core/live/SeekSequencer.hpp"
#include "core/live/VolumeControl.hpp"
#include "core/panel/Throttle.hpp"
#include "platform/api/MediaScripting.hpp"

namespace vz {

// The live controls of the strip: which of now playing, output volume and zoom steps can be
// offered for the app in front, which one is expanded and how the user works it. While the now
// playing control is open its state is polled every second. The stream of slider events from
// the views becomes a bounded stream of work: volume writes at most 30 a second on the audio
// queue and scrub previews at most 10 a second, each with one trailing run that delivers the last
// value, and seeks kept in the order they were issued.
//
// The strip model owns one for the life of the process: it sets the two callbacks, calls
// `refresh` with the front app and its latest scan while the strip shows, turns `available` into
// chips and collapses the control when the strip shows. The strip panel collapses it when the
// strip hides and when the session's collapse rule says so; the strip view expands a chip when it
// is tapped and wires the rows' actions here.
//
// A main-thread object: every member is called on the main loop's thread. Scripts run on the
// now-playing service's queue and volume writes on the audio queue; their answers come back on
// the main loop and do nothing once the model is gone or a newer request replaced theirs. Times
// are monotonic seconds.
class LiveModel {
  public:
    struct Dependencies {
        MainLoop& loop;
        const Clock& clock;
        // The music players' scripting; none: no player is ever found.
        std::shared_ptr<MediaScripting> scripting;
        // The output volume (over the hardware the application chose).
        VolumeControl volumeControl;
        // The time (perfNow() seconds) of the input event being handled, for the slider's
        // timing marks; none, or no answer: perfNow() when the write is dispatched.
        std::function<std::optional<double>()> currentEventTime{};
    };

    static constexpr std::string_view audioQueueLabel = "app.vuviduzo.audio";
    // Seconds between the end of one now-playing read and the next.
    static constexpr double pollInterval = 1.0;

    explicit LiveModel(Dependencies dependencies);
    // Stops the poll and every trailing run; volume writes already queued still reach the
    // hardware, and nothing that answers later reaches the model.
    ~LiveModel();
    LiveModel(const LiveModel&) = delete;
    LiveModel& operator=(const LiveModel&) = delete;

    // ---- Published state -----------------------------------------------------------------

    // The expanded control and how it is being used.
    PublishedView<LiveControlSession> session() { return PublishedView(session_); }
    // The state the now-playing control shows; none until the first read.
    PublishedView<std::optional<NowPlaying>> nowPlaying() { return PublishedView(nowPlaying_); }
    // The output volume the volume control shows, 0 to 1.
    PublishedView<std::optional<float>> volume() { return PublishedView(volume_); }
    // The zoom buttons for the front app.
    PublishedView<std::vector<PreviewZoom::Button>> zoomButtons() {
        return PublishedView(zoomButtons_);
    }
    // The controls that can be offered now, in the order now playing, volume, zoom. Each change
    // is followed at once by `onAvailabilityChanged`.
    PublishedView<std::vector<LiveControlKind>> available() { return PublishedView(available_); }

    // Called after `available` changed.
    std::function<void()> onAvailabilityChanged;
    // Presses a menu path of the front app (a zoom step): the path and the title the press
    // stands under.
    std::function<void(const std::vector<std::string>&, const std::string&)> pressMenuItem;

    // ---- Operations ----------------------------------------------------------------------

    // The front app or its menus changed, or the strip showed: recomputes the zoom buttons, asks
    // the hardware whether the volume can be set, and starts a new availability check (replacing
    // a running one), which asks the now-playing service for a player and then publishes
    // `available`. A control that is no longer available collapses, unless a drag runs.
    void refresh(const std::optional<std::string>& bundleID,
                 const std::vector<MenuItemInfo>& items);
    // Opens a control (over another one): the volume is read at once, and collapses again when it
    // cannot be; now playing starts polling.
    void expand(LiveControlKind kind);
    // Closes the expanded control and stops the poll; nothing when no control is expanded.
    void collapse();
    // The hardware told that the output device or its volume changed: an open volume control
    // shows the volume as it is now (or closes when there is none any more), unless a drag or
    // a write of the slider's own is under way.
    void outputVolumeChanged();
    // Records an interaction with the expanded control, at most every half second.
    void touch();
    // A slider drag began (true) or ended (false). The end of a drag delivers the last volume at
    // once.
    void dragChanged(bool dragging);
    // A volume from the slider, 0 to 1.
    void setVolume(float value);
    // A position (seconds) the now-playing slider is dragged over.
    void previewSeek(double seconds);
    // The position (seconds) the now-playing slider was released at.
    void seek(double seconds);
    // Toggles playback; the shown state flips at once and the next read corrects a failure.
    void playPause();
    // A zoom button of the zoom row was pressed: a touch, then its menu path pressed under its
    // label.
    void pressZoom(const PreviewZoom::Button& button);

    // ---- Inspection ----------------------------------------------------------------------

    bool isPolling() const { return polling_; }
    bool isCheckingAvailability() const { return checkingAvailability_; }
    bool volumeTrailingScheduled() const { return volumeTrailing_.isActive(); }
    bool scrubTrailingScheduled() const { return scrubTrailing_.isActive(); }
    const std::optional<float>& pendingVolume() const { return pendingVolume_; }
    const SeekSequencer& seeks() const { return seeks_; }
    NowPlayingService& service() { return *service_; }
    const VolumeControl& volumeControl() const { return volumeControl_; }
    // The queue volume writes run on (tests wait on it).
    SerialQueue& audioQueue() { return audioQueue_; }

  private:
    struct Life {};
    struct SeekRequest {
        std::int64_t generation;
        bool isCommit;
        double position;
    };

    std::weak_ptr<Life> weak() const { return life_; }
    double now() const { return clock_.monotonic(); }
    void setAvailable(std::vector<LiveControlKind> kinds);
    void startPolling();
    void stopPolling();
    void readState(std::uint64_t poll);
    void flushVolume();
    void writeVolume();
    void applyWrittenVolume(float value);
    bool writingVolume() const;
    void enqueueSeek(std::int64_t generation, bool isCommit, double position);
    void nextSeek();

    MainLoop& loop_;
    const Clock& clock_;
    VolumeControl volumeControl_;
    std::function<std::optional<double>()> currentEventTime_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();

    Published<LiveControlSession> session_;
    Published<std::optional<NowPlaying>> nowPlaying_;
    Published<std::optional<float>> volume_;
    Published<std::vector<PreviewZoom::Button>> zoomButtons_;
    Published<std::vector<LiveControlKind>> available_;

    Throttle volumeGate_ = Throttle::volumeWrites();
    std::optional<float> pendingVolume_;
    // The last volume written during the running drag, published when the drag ends.
    std::optional<float> heldVolume_;
    // Volume writes sent to the audio queue and not yet answered.
    int volumeWrites_ = 0;
    AudioHardware::ObserverId volumeObserver_ = 0;
    Timer volumeTrailing_;
    Throttle scrubGate_ = Throttle::scrubPreview();
    std::optional<double> pendingScrub_;
    Timer scrubTrailing_;
    SeekSequencer seeks_;
    // Seeks waiting for the one being sent; the chain runs while `seekChainBusy_`.
    std::deque<SeekRequest> seekQueue_;
    bool seekChainBusy_ = false;
    // Counts availability checks; an answer applies only while its check is the newest.
    std::uint64_t availabilityCheck_ = 0;
    bool checkingAvailability_ = false;
    // Counts polls; a read applies only while its poll is the running one.
    std::uint64_t poll_ = 0;
    bool polling_ = false;
    Timer pollTimer_;

    std::unique_ptr<NowPlayingService> service_;
    // Last: its writes finish before the rest goes.
    SerialQueue audioQueue_;
};

}  // namespace vz
