#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/strip/PerfSignpost.hpp"

namespace vz {

class PerfRecorder;

// How long the strip takes to show a reaction: from the input event behind a hover or a press of
// a strip button to the next display frame after the button reported it. The strip's interaction
// hooks mark the start; the next frame of a display link closes every mark made since the frame
// before, as a signposted interval "interaction.to_frame" and a sample in milliseconds
// ("hover.enter_to_frame_ms", "press.down_to_visual_ms"). The link runs only while a mark waits.
// Samples reach the recorder only while it is enabled (a perf run); otherwise only the signposts
// are seen. Times are seconds on the perf clock (perfNow()). Main thread only.
class FrameClock {
  public:
    static constexpr const char* hoverMetric = "hover.enter_to_frame_ms";
    static constexpr const char* pressMetric = "press.down_to_visual_ms";
    static constexpr const char* signpostName = "interaction.to_frame";

    // A display link: calls the clock's `frame` once a display frame while started.
    class Link {
      public:
        virtual ~Link() = default;
        virtual void start() = 0;
        virtual void pause() = 0;
    };

    // One mark waiting for its frame.
    struct Mark {
        std::string metric;
        double start = 0;
        PerfSignpost::IntervalState signpost{};
    };

    // `recorder` must outlive the clock; `now` is the perf clock.
    FrameClock(PerfRecorder& recorder, std::function<double()> now);
    FrameClock(const FrameClock&) = delete;
    FrameClock& operator=(const FrameClock&) = delete;

    // The process-wide clock over the shared recorder.
    static FrameClock& shared();

    // Points the strip's hover and press hooks at this clock (replacing what they held).
    // Hovering and pressing (not their ends) are marked, from `nextEventTime` when one was handed
    // in (used once), else the time of the input event being handled, else now.
    void installHooks();
    // Takes the display link, once: a second link is dropped. The link is left paused.
    void attach(std::unique_ptr<Link> link);
    bool isAttached() const { return link_ != nullptr; }
    // The link's owner goes away: the hooks this clock installed are cleared and the link is
    // dropped (a later attach takes a new one). Marks still waiting stay.
    void detach();

    void mark(const std::string& metric, double start);
    // The display link's frame at `now`: closes every waiting mark, then pauses the link.
    void frame(double now);

    // An event time handed in by a caller that makes the event itself.
    std::optional<double> nextEventTime;
    // The time of the input event being handled; none when unknown.
    std::function<std::optional<double>()> currentEventTime;

    const std::vector<Mark>& pending() const { return pending_; }

  private:
    void hooked(const char* metric, bool on);

    PerfRecorder& recorder_;
    std::function<double()> now_;
    std::unique_ptr<Link> link_;
    std::vector<Mark> pending_;
    // The hooks hold the clock weakly.
    std::shared_ptr<FrameClock*> self_;
};

}  // namespace vz
