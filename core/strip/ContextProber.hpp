#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "core/accessibility/LiveAXSource.hpp"
#include "core/base/Clock.hpp"
#include "core/base/MainLoop.hpp"
#include "core/base/SerialQueue.hpp"
#include "core/strip/ContextProbe.hpp"

namespace vz {

// Runs context probes one at a time on its own serial queue "vuviduzo.context" and answers on the
// main loop within `limit` seconds: whichever comes first, the probe's result or the limit (which
// answers `none`), answers; the other is dropped. The limit runs on the main loop's timers, so a
// test moves it with the manual loop. `probe` is called on the main thread.
template <class Source>
class ContextProber {
  public:
    static constexpr const char* queueLabel = "vuviduzo.context";

    // `clock` gives the probe its deadline (monotonic seconds) and must outlive the prober.
    ContextProber(Source source, double limit, MainLoop& loop,
                  const Clock& clock = SystemClock::shared())
        : source_(std::move(source)),
          limit_(limit),
          loop_(loop),
          clock_(clock),
          queue_(std::make_shared<SerialQueue>(queueLabel, loop)) {}

    double limit() const { return limit_; }

    // The selection in the process; `done` is called once, on the main loop.
    void probe(std::int32_t pid, std::optional<std::string> bundleID,
               std::function<void(StripContext)> done) {
        auto once = std::make_shared<Once>(std::move(done));
        queue_->async(
            [source = source_, pid, bundleID = std::move(bundleID), limit = limit_,
             &clock = clock_] {
                const double deadline = clock.monotonic() + limit;
                return ContextProbe::probe(source, pid, bundleID, deadline,
                                           [&clock] { return clock.monotonic(); });
            },
            [once](StripContext context) { once->resume(context); });
        loop_.after(limit_, [once] { once->resume(StripContext::none()); });
    }

  private:
    // Hands one answer to the caller, the first of the two that arrive.
    struct Once {
        explicit Once(std::function<void(StripContext)> d) : done(std::move(d)) {}
        void resume(StripContext context) {
            std::function<void(StripContext)> taken;
            {
                std::lock_guard lock(mutex);
                taken = std::move(done);
                done = nullptr;
            }
            if (taken) {
                taken(context);
            }
        }
        std::mutex mutex;
        std::function<void(StripContext)> done;
    };

    Source source_;
    double limit_;
    MainLoop& loop_;
    const Clock& clock_;
    std::shared_ptr<SerialQueue> queue_;
};

// The prober over the desktop's accessibility interface: each read limited to 0.15 s, and the
// whole probe too.
inline ContextProber<LiveAXSource> makeLiveContextProber(
    std::shared_ptr<Accessibility> accessibility, std::int32_t ownPid, MainLoop& loop) {
    return ContextProber<LiveAXSource>(
        LiveAXSource(std::move(accessibility), ownPid, static_cast<float>(ContextProbe::deadline)),
        ContextProbe::deadline, loop);
}

}  // namespace vz
