/*
 * Implements the live model's control flow. Availability checks, now-playing reads and seeks go to
 * the now-playing service's queue and answer on the main loop, where a weak handle to `life_` and
 * a counter (`availabilityCheck_`, `poll_`) drop answers from a destroyed model or a superseded
 * request. Slider events pass through two throttles: volume writes run on `audioQueue_` and are
 * counted so hardware notices do not overwrite the slider, and scrub previews and commits feed
 * `seekQueue_`, which sends one seek at a time. Session changes always go through
 * `session_.modify`, and expanding or collapsing stops any running poll.
 */
#include "core/live/LiveModel.hpp"

#include <algorithm>
#include <utility>

#include "core/strip/PerfRecorder.hpp"
#include "core/strip/PerfSignpost.hpp"

namespace vz {

LiveModel::LiveModel(Dependencies dependencies)
    : loop_(dependencies.loop),
      clock_(dependencies.clock),
      volumeControl_(std::move(dependencies.volumeControl)),
      currentEventTime_(std::move(dependencies.currentEventTime)),
      service_(std::make_unique<NowPlayingService>(std::move(dependencies.scripting),
                                                   dependencies.loop)),
      audioQueue_(std::string(audioQueueLabel), dependencies.loop) {
    requireMainThread(loop_, "LiveModel");
    // Notices come on the hardware's thread; they are handled on the main loop.
    volumeObserver_ = volumeControl_.observe([this, weak = weak()] {
        // `this` is captured raw; the weak handle, locked on the main loop, makes the call skip
        // once the destructor has reset `life_`.
        loop_.post([this, weak] {
            if (weak.lock()) {
                outputVolumeChanged();
            }
        });
    });
}

LiveModel::~LiveModel() {
    // After this no notice is running or still to come.
    volumeControl_.stopObserving(volumeObserver_);
    // Resetting `life_` expires every weak handle handed out, so answers still queued on the loop,
    // the service or the audio queue return without touching the model.
    life_.reset();
}

void LiveModel::setAvailable(std::vector<LiveControlKind> kinds) {
    // `setIfChanged` returns false for an equal list, so refreshing twice with the same player,
    // volume and zoom calls the callback once.
    if (!available_.setIfChanged(std::move(kinds))) {
        return;
    }
    // Copied into a local before the call, so the callback may reassign `onAvailabilityChanged`
    // while it runs.
    if (auto changed = onAvailabilityChanged) {
        changed();
    }
}

// ---- Availability ------------------------------------------------------------------------------

void LiveModel::refresh(const std::optional<std::string>& bundleID,
                        const std::vector<MenuItemInfo>& items) {
    requireMainThread(loop_, "LiveModel::refresh");
    zoomButtons_.setIfChanged(PreviewZoom::buttons(bundleID, items));
    // Volume and zoom are decided now and carried into the callback, where they are combined with
    // the later player answer.
    const bool volumePossible = volumeControl_.elements().has_value();
    const bool zoomPossible = !zoomButtons_->empty();
    // Each call bumps the counter; with checks 3 and 4 in flight, only 4's answer publishes and
    // 3's is dropped.
    const std::uint64_t check = ++availabilityCheck_;
    checkingAvailability_ = true;
    service_->availablePlayer([this, weak = weak(), check, volumePossible,
                               zoomPossible](std::optional<MediaPlayer> player) {
        if (!weak.lock() || check != availabilityCheck_) {
            return;  // the model is gone, or a newer check replaced this one
        }
        // Only the newest check's answer clears this; a dropped answer leaves it set.
        checkingAvailability_ = false;
        // Built in the fixed order now playing, volume, zoom that `available` promises.
        std::vector<LiveControlKind> kinds;
        if (player) {
            kinds.push_back(LiveControlKind::nowPlaying);
        }
        if (volumePossible) {
            kinds.push_back(LiveControlKind::volume);
        }
        if (zoomPossible) {
            kinds.push_back(LiveControlKind::zoom);
        }
        setAvailable(kinds);
        const LiveControlSession& session = session_.get();
        // A drag keeps a vanished control open; the next refresh checks it again.
        if (session.expanded && !session.dragging &&
            std::find(kinds.begin(), kinds.end(), *session.expanded) == kinds.end()) {
            collapse();
        }
    });
}

// ---- Expand and collapse -----------------------------------------------------------------------

void LiveModel::expand(LiveControlKind kind) {
    requireMainThread(loop_, "LiveModel::expand");
    const double time = now();
    session_.modify([&](LiveControlSession& session) { session.expand(kind, time); });
    // Any running poll stops first, so switching away from now playing or reopening it discards
    // reads of the earlier poll.
    stopPolling();
    switch (kind) {
        case LiveControlKind::volume:
            // The hardware volume is read synchronously; when it yields none the control closes
            // again right after opening.
            volume_.set(volumeControl_.current());
            if (!volume_.get()) {
                collapse();
            }
            break;
        case LiveControlKind::zoom:
            break;
        case LiveControlKind::nowPlaying:
            // Cleared so the row shows no stale track until the first read of the new poll
            // answers.
            nowPlaying_.set(std::nullopt);
            startPolling();
            break;
    }
}

void LiveModel::collapse() {
    requireMainThread(loop_, "LiveModel::collapse");
    // With nothing expanded the session is not modified, so nothing is republished.
    if (!session_->expanded) {
        return;
    }
    session_.modify([](LiveControlSession& session) { session.collapse(); });
    stopPolling();
}

void LiveModel::outputVolumeChanged() {
    requireMainThread(loop_, "LiveModel::outputVolumeChanged");
    // The comparison also holds when nothing is expanded, so notices then do nothing.
    if (session_->expanded != LiveControlKind::volume || session_->dragging || writingVolume()) {
        return;  // the slider's own value stands until its writes are done
    }
    // The notice carries no value, so the volume is read again; none closes the control.
    const auto now = volumeControl_.current();
    if (!now) {
        collapse();
        return;
    }
    volume_.setIfChanged(now);
}

// ---- Now-playing poll --------------------------------------------------------------------------

void LiveModel::startPolling() {
    // Stopping first bumps `poll_`, so this read carries the new number and reads of the previous
    // poll are ignored.
    stopPolling();
    polling_ = true;
    readState(poll_);
}

void LiveModel::stopPolling() {
    // Invalidates every read and scheduled re-read of the current poll, including an answer
    // already waiting on the loop.
    ++poll_;
    polling_ = false;
    pollTimer_.cancel();
}

void LiveModel::readState(std::uint64_t poll) {
    service_->state([this, weak = weak(), poll](std::optional<NowPlaying> state) {
        if (!weak.lock() || poll != poll_) {
            return;
        }
        // While the slider is dragged the state is read but not shown, so the thumb stays.
        if (!session_->dragging) {
            // A read with no player ends the poll and drops now playing from `available`; the
            // other controls stay.
            nowPlaying_.setIfChanged(state);
            if (!state) {
                collapse();
                stopPolling();
                std::vector<LiveControlKind> kinds = available_.get();
                // Erasing from a copy keeps the order; if now playing was absent, `setAvailable`
                // sees an equal list and does nothing.
                std::erase(kinds, LiveControlKind(LiveControlKind::nowPlaying));
                setAvailable(std::move(kinds));
                return;
            }
        }
        // The next read is scheduled only after this one answered, so reads never overlap; during
        // a drag polling goes on even when the read found nothing.
        pollTimer_ = loop_.schedule(pollInterval, [this, poll] { readState(poll); });
    });
}

// ---- Touches and drags -------------------------------------------------------------------------

void LiveModel::touch() {
    const double time = now();
    // Rapid slider events modify and republish the session at most every `touchGranularity`, not
    // on each event.
    if (session_->needsTouch(time)) {
        session_.modify([time](LiveControlSession& session) { session.touch(time); });
    }
}

void LiveModel::dragChanged(bool dragging) {
    requireMainThread(loop_, "LiveModel::dragChanged");
    if (dragging) {
        // A new drag starts with no held value, so an answer from an earlier drag is not published
        // at this drag's end.
        heldVolume_.reset();
        const double time = now();
        session_.modify([time](LiveControlSession& session) { session.beginDrag(time); });
        return;
    }
    // The last slider value goes out before the session stops dragging.
    flushVolume();
    const double time = now();
    session_.modify([time](LiveControlSession& session) { session.endDrag(time); });
}

// ---- Volume ------------------------------------------------------------------------------------

void LiveModel::setVolume(float value) {
    requireMainThread(loop_, "LiveModel::setVolume");
    // Touching on each event keeps the idle rule from closing the control while the slider moves.
    touch();
    // Only the newest value is kept; a trailing write sends whatever is pending when it fires, so
    // intermediate values are dropped.
    pendingVolume_ = value;
    PerfRecorder::shared().record("slider.event_at", perfNow());
    // `now` writes at once, `at` schedules one trailing write, `alreadyScheduled` leaves the value
    // to the trailing write already set.
    const Throttle::Decision decision = volumeGate_.request(now());
    switch (decision.kind) {
        case Throttle::Decision::Kind::now:
            writeVolume();
            break;
        case Throttle::Decision::Kind::at:
            // Clamped at zero in case the clock has passed the gate's time; `didRun` lets the gate
            // count its next window from this run.
            volumeTrailing_ = loop_.schedule(std::max(0.0, decision.time - now()), [this] {
                volumeGate_.didRun(now());
                writeVolume();
            });
            break;
        case Throttle::Decision::Kind::alreadyScheduled:
            break;  // the trailing write carries this value
    }
}

void LiveModel::flushVolume() {
    // The trailing timer and throttle window are cleared so the release value is written at once.
    volumeTrailing_.cancel();
    volumeGate_.reset();
    const auto held = std::exchange(heldVolume_, std::nullopt);
    // A value not yet written is sent now and shown at once, not when the write answers.
    if (const auto value = pendingVolume_) {
        writeVolume();
        volume_.setIfChanged(*value);
    } else if (held) {
        // The last value was written while the slider was still held; without this the slider
        // would fall back to the volume from before the drag.
        volume_.setIfChanged(*held);
    }
}

void LiveModel::writeVolume() {
    // Nothing pending, e.g. a trailing run after `flushVolume` already wrote, sends nothing.
    if (!pendingVolume_) {
        return;
    }
    // Taking the value clears `pendingVolume_` before dispatch, so the next slider event starts a
    // new pending value.
    const float value = *std::exchange(pendingVolume_, std::nullopt);
    // Latency is measured from the input event when known, otherwise from dispatch.
    std::optional<double> handled = currentEventTime_ ? currentEventTime_() : std::nullopt;
    const double eventTime = handled.value_or(perfNow());
    PerfRecorder::shared().record("slider.write_at", perfNow());
    // Incremented before dispatch and decremented on the answer, so `writingVolume` stays true
    // until the main loop hears back.
    ++volumeWrites_;
    audioQueue_.async(
        [control = volumeControl_, value, eventTime] {
            const PerfSignpost::IntervalState interval = PerfSignpost::begin("slider.write");
            const bool written = control.set(value);
            PerfSignpost::end("slider.write", interval);
            PerfRecorder::shared().recordSince("slider.event_to_write_ms", eventTime);
            return written;
        },
        [this, weak = weak(), value](bool written) {
            if (!weak.lock()) {
                return;
            }
            --volumeWrites_;
            // A failed write changes nothing shown.
            if (written) {
                applyWrittenVolume(value);
            }
        });
}

bool LiveModel::writingVolume() const {
    // True while a value waits for the throttle, a trailing timer is set, or a dispatched write is
    // unanswered.
    return volumeWrites_ > 0 || pendingVolume_.has_value() || volumeTrailing_.isActive();
}

void LiveModel::applyWrittenVolume(float value) {
    // During a drag the slider shows its own value; the drag's end publishes the last one.
    if (session_->dragging) {
        // Each answer overwrites it, so the drag's end publishes the newest written value.
        heldVolume_ = value;
        return;
    }
    volume_.setIfChanged(value);
}

// ---- Scrubbing and seeks -----------------------------------------------------------------------

void LiveModel::previewSeek(double seconds) {
    requireMainThread(loop_, "LiveModel::previewSeek");
    pendingScrub_ = seconds;
    const Throttle::Decision decision = scrubGate_.request(now());
    switch (decision.kind) {
        case Throttle::Decision::Kind::now:
            // Sent immediately, so no later trailing run sends this value again.
            pendingScrub_.reset();
            // Each preview takes a new generation from `seeks_`; `shouldSend` later decides
            // whether it is still current.
            enqueueSeek(seeks_.preview(), false, seconds);
            break;
        case Throttle::Decision::Kind::at:
            scrubTrailing_ = loop_.schedule(std::max(0.0, decision.time - now()), [this] {
                scrubGate_.didRun(now());
                if (const auto position = std::exchange(pendingScrub_, std::nullopt)) {
                    enqueueSeek(seeks_.preview(), false, *position);
                }
            });
            break;
        case Throttle::Decision::Kind::alreadyScheduled:
            break;
    }
}

void LiveModel::seek(double seconds) {
    requireMainThread(loop_, "LiveModel::seek");
    // A commit clears every pending preview, so no scrub preview can be queued after the release
    // position.
    scrubTrailing_.cancel();
    pendingScrub_.reset();
    scrubGate_.reset();
    touch();
    // The shown position moves at once; the next poll read reports where the player really is.
    if (nowPlaying_.get()) {
        NowPlaying shown = *nowPlaying_.get();
        shown.position = seconds;
        nowPlaying_.setIfChanged(shown);
    }
    enqueueSeek(seeks_.commit(), true, seconds);
}

void LiveModel::enqueueSeek(std::int64_t generation, bool isCommit, double position) {
    // Queued first in every case, so a chain already running or the turn posted below picks it up.
    seekQueue_.push_back({generation, isCommit, position});
    if (seekChainBusy_) {
        return;  // it waits for the seek being sent
    }
    seekChainBusy_ = true;
    // Its turn comes after what runs now: a seek issued in the same turn may still replace it.
    loop_.post([this, weak = weak()] {
        if (weak.lock()) {
            nextSeek();
        }
    });
}

void LiveModel::nextSeek() {
    // Requests `seeks_` rejects are popped and skipped; the first accepted one is sent, and the
    // chain continues from its answer whether it succeeded or not.
    while (!seekQueue_.empty()) {
        const SeekRequest request = seekQueue_.front();
        seekQueue_.pop_front();
        if (seeks_.shouldSend(request.generation, request.isCommit)) {
            service_->seek(request.position, [this, weak = weak()](bool) {
                if (weak.lock()) {
                    nextSeek();
                }
            });
            return;
        }
    }
    // Reached only with an empty queue, so the next `enqueueSeek` starts a new chain.
    seekChainBusy_ = false;
}

// ---- Play and pause, zoom ----------------------------------------------------------------------

void LiveModel::playPause() {
    requireMainThread(loop_, "LiveModel::playPause");
    touch();
    // The flip is shown without waiting, as no completion is passed to the service.
    if (nowPlaying_.get()) {
        NowPlaying shown = *nowPlaying_.get();
        shown.isPlaying = !shown.isPlaying;
        nowPlaying_.set(shown);
    }
    service_->playPause();
}

void LiveModel::pressZoom(const PreviewZoom::Button& button) {
    requireMainThread(loop_, "LiveModel::pressZoom");
    touch();
    // Copied before the call; with no handler set, the press is dropped after the touch.
    if (auto press = pressMenuItem) {
        press(button.path, button.label);
    }
}

}  // namespace vz
