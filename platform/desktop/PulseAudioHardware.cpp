/*
 * Connects to the PulseAudio server through a threaded main loop and keeps a snapshot of its
 * default sink, which the read methods answer from under mutex_. The connection's callbacks run on
 * the loop's thread. Once the context is ready, it subscribes to sink and server notices and
 * refreshes: it asks the server info for the default sink's name, then asks for that sink's info,
 * and hands the result to update. update stores the result and tells the observers only when it
 * differs. A context that fails or ends is parked in failed, and the retry timer releases it
 * before it reconnects. setVolume builds the new channel levels from the snapshot, sends them
 * under the loop lock, waits for the answer or a timeout, and then writes them into the snapshot.
 */
#include "platform/desktop/PulseAudioHardware.hpp"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/subscribe.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>
#include <pulse/volume.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace vz {

namespace {

constexpr const char* clientName = "Vuviduzo";

// Negative delays count as zero; for example, 2.0 seconds gives 2000000 microseconds.
pa_usec_t microseconds(double seconds) {
    return static_cast<pa_usec_t>(std::max(0.0, seconds) * 1e6);
}

// A time event `seconds` from now on the loop's own clock.
pa_time_event* after(pa_mainloop_api* api, double seconds, pa_time_event_cb_t callback,
                     void* userdata) {
    timeval when{};
    // Loop time events take an absolute deadline, so the delay is added to the current time of
    // day.
    pa_gettimeofday(&when);
    pa_timeval_add(&when, microseconds(seconds));
    return api->time_new(api, &when, callback, userdata);
}

// Maps 0..1 onto the server's scale with rounding. NaN and values below 0 give 0, and values above
// 1 give PA_VOLUME_NORM. For example, 0.5 gives lround(0.5 × 65536) = 32768.
std::uint32_t rawVolume(float volume) {
    const double clamped =
        std::isnan(volume) ? 0.0 : std::clamp(static_cast<double>(volume), 0.0, 1.0);
    return static_cast<std::uint32_t>(std::lround(clamped * PA_VOLUME_NORM));
}

// Inverse of rawVolume, capped at 1: 32768 reads as 0.5, and a boosted 98304 reads as 1.
float scalar(std::uint32_t raw) {
    return static_cast<float>(std::min(1.0, static_cast<double>(raw) / PA_VOLUME_NORM));
}

}  // namespace

// The connection to the server, run by a threaded main loop. Everything below runs with the
// loop's lock held: on its thread (callbacks) or on a caller's thread that took the lock.
struct PulseAudioHardware::Connection {
    // Receives every refreshed sink through update. The destructor stops the loop before owner's
    // members are destroyed.
    PulseAudioHardware& owner;
    Options options;
    pa_threaded_mainloop* loop = nullptr;
    pa_context* context = nullptr;
    // A context that failed, released by the retry (not inside its own callback).
    pa_context* failed = nullptr;
    // The pending retry timer, or null; scheduleRetry keeps at most one.
    pa_time_event* retry = nullptr;
    // Set when the context reaches READY. refresh does nothing without it, and setVolume refuses
    // to write.
    bool ready = false;
    // Marks a server-info/sink-info chain in flight. refreshAgain records any notice that arrives
    // meanwhile, so one more chain runs when this one ends.
    bool refreshing = false;
    bool refreshAgain = false;

    Connection(PulseAudioHardware& o, Options opts) : owner(o), options(std::move(opts)) {}

    pa_mainloop_api* api() const { return pa_threaded_mainloop_get_api(loop); }

    // Results come back through stateChanged. PA_CONTEXT_NOAUTOSPAWN means a missing server fails
    // the context instead of starting one, which leads to drop and the retry timer.
    void connect() {
        context = pa_context_new(api(), clientName);
        if (!context) {
            scheduleRetry();
            return;
        }
        pa_context_set_state_callback(context, &Connection::stateChanged, this);
        pa_context_set_subscribe_callback(context, &Connection::event, this);
        // An empty option passes null, so the library picks the server from the environment.
        const char* server = options.server.empty() ? nullptr : options.server.c_str();
        if (pa_context_connect(context, server, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            // A connect that fails at once takes the same path as a later failure.
            drop();
        }
    }

    // The context failed or ended: forget the sink and try again later.
    void drop() {
        ready = false;
        refreshing = false;
        refreshAgain = false;
        if (context) {
            // The callbacks are cleared before disconnecting, so the TERMINATED state it causes
            // cannot call stateChanged and drop a second time.
            pa_context_set_state_callback(context, nullptr, nullptr);
            pa_context_set_subscribe_callback(context, nullptr, nullptr);
            pa_context_disconnect(context);
            // Only one parked context is kept; an older one still waiting for the retry is
            // released here.
            if (failed) {
                pa_context_unref(failed);
            }
            failed = context;
            context = nullptr;
        }
        // Observers learn that there is no sink.
        owner.update(std::nullopt);
        scheduleRetry();
        // Wakes any thread blocked in pa_threaded_mainloop_wait so it rechecks what it waits for.
        pa_threaded_mainloop_signal(loop, 0);
    }

    void scheduleRetry() {
        // Failures before the timer fires reuse the pending timer.
        if (!retry) {
            retry = after(api(), options.retryAfter, &Connection::retryDue, this);
        }
    }

    static void retryDue(pa_mainloop_api* api, pa_time_event* event, const timeval*,
                         void* userdata) {
        auto* self = static_cast<Connection*>(userdata);
        // The event fires once; it is freed and retry is cleared so a later drop can schedule a
        // new one.
        api->time_free(event);
        self->retry = nullptr;
        if (self->failed) {
            pa_context_unref(self->failed);
            self->failed = nullptr;
        }
        self->connect();
    }

    static void stateChanged(pa_context* context, void* userdata) {
        auto* self = static_cast<Connection*>(userdata);
        switch (pa_context_get_state(context)) {
            case PA_CONTEXT_READY: {
                self->ready = true;
                const auto mask = static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SINK |
                                                                      PA_SUBSCRIPTION_MASK_SERVER);
                // The subscribe operation's answer is not awaited. Sink and server notices both
                // lead to refresh, so a new default sink and a volume change are both picked up.
                if (pa_operation* op = pa_context_subscribe(context, mask, nullptr, nullptr)) {
                    pa_operation_unref(op);
                }
                self->refresh();
                break;
            }
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED:
                self->drop();
                break;
            default:
                break;
        }
        pa_threaded_mainloop_signal(self->loop, 0);
    }

    // Every notice, whatever its type or index, triggers a full refresh; refresh folds bursts into
    // at most one follow-up chain.
    static void event(pa_context*, pa_subscription_event_type_t, std::uint32_t, void* userdata) {
        static_cast<Connection*>(userdata)->refresh();
    }

    // Asks for the default sink's name, then for the sink; a notice while one runs asks again
    // once it has ended, so the last state always arrives.
    void refresh() {
        if (!ready) {
            return;
        }
        if (refreshing) {
            refreshAgain = true;
            return;
        }
        refreshing = true;
        if (pa_operation* op = pa_context_get_server_info(context, &Connection::serverInfo, this)) {
            pa_operation_unref(op);
        } else {
            // The request could not be sent, so no chain is running and the next notice may start
            // one.
            refreshing = false;
        }
    }

    // Publishes the chain's result, then runs one more chain if notices came in meanwhile. For
    // example, three notices during one chain still cause exactly one further chain.
    void refreshEnded(std::optional<Sink> sink) {
        refreshing = false;
        owner.update(std::move(sink));
        if (std::exchange(refreshAgain, false)) {
            refresh();
        }
    }

    static void serverInfo(pa_context* context, const pa_server_info* info, void* userdata) {
        auto* self = static_cast<Connection*>(userdata);
        // A null or empty default sink name publishes no sink.
        if (!info || !info->default_sink_name || !*info->default_sink_name) {
            self->refreshEnded(std::nullopt);
            return;
        }
        pa_operation* op = pa_context_get_sink_info_by_name(context, info->default_sink_name,
                                                            &Connection::sinkInfo, self);
        if (op) {
            pa_operation_unref(op);
        } else {
            self->refreshEnded(std::nullopt);
        }
    }

    // Called with info for each matching sink, then once with info null and last nonzero (negative
    // on error). That final call publishes found, possibly empty, and resets it.
    static void sinkInfo(pa_context*, const pa_sink_info* info, int last, void* userdata) {
        auto* self = static_cast<Connection*>(userdata);
        if (info) {
            Sink sink{.index = info->index,
                      .name = info->name ? info->name : "",
                      .description = info->description ? info->description : "",
                      .channels = {}};
            // Copies only the channels the volume reports, so the channel order becomes the
            // element order.
            for (std::uint8_t channel = 0; channel < info->volume.channels; ++channel) {
                sink.channels.push_back(info->volume.values[channel]);
            }
            self->found = std::move(sink);
            return;
        }
        if (last != 0) {
            self->refreshEnded(std::exchange(self->found, std::nullopt));
        }
    }

    // Holds the sink between sinkInfo's data call and its final call.
    std::optional<Sink> found;
};

PulseAudioHardware::PulseAudioHardware() : PulseAudioHardware(Options{}) {}

// If the loop cannot be created or its thread cannot start, loop stays null and nothing connects.
// sink_ then stays empty, so reads report no sink.
PulseAudioHardware::PulseAudioHardware(Options options)
    : connection_(std::make_unique<Connection>(*this, std::move(options))) {
    Connection& c = *connection_;
    c.loop = pa_threaded_mainloop_new();
    if (!c.loop) {
        return;
    }
    pa_threaded_mainloop_set_name(c.loop, "vuviduzo-pulse");
    if (pa_threaded_mainloop_start(c.loop) < 0) {
        pa_threaded_mainloop_free(c.loop);
        c.loop = nullptr;
        return;
    }
    // connect uses the loop's objects from this thread, so it runs under the loop lock.
    pa_threaded_mainloop_lock(c.loop);
    c.connect();
    pa_threaded_mainloop_unlock(c.loop);
}

// The timer and both contexts are released under the lock, with their state and subscribe
// callbacks cleared first.
PulseAudioHardware::~PulseAudioHardware() {
    Connection& c = *connection_;
    if (!c.loop) {
        return;
    }
    pa_threaded_mainloop_lock(c.loop);
    if (c.retry) {
        c.api()->time_free(c.retry);
        c.retry = nullptr;
    }
    for (pa_context** context : {&c.context, &c.failed}) {
        if (*context) {
            pa_context_set_state_callback(*context, nullptr, nullptr);
            pa_context_set_subscribe_callback(*context, nullptr, nullptr);
            pa_context_disconnect(*context);
            pa_context_unref(*context);
            *context = nullptr;
        }
    }
    c.ready = false;
    pa_threaded_mainloop_unlock(c.loop);
    // Stop comes after unlock because it joins the loop thread, which needs the lock to finish its
    // iteration.
    pa_threaded_mainloop_stop(c.loop);
    pa_threaded_mainloop_free(c.loop);
    c.loop = nullptr;
}

void PulseAudioHardware::update(std::optional<Sink> sink) {
    {
        std::lock_guard lock(mutex_);
        // Snapshots compare member by member, channels included, so a notice that changes nothing
        // reaches no observer.
        if (sink_ == sink) {
            return;
        }
        sink_ = std::move(sink);
    }
    // mutex_ is already released, so observers may read the volume. The observer mutex is
    // recursive, so an observer can add or remove observers on this thread without deadlock.
    std::lock_guard lock(observersMutex_);
    std::vector<ObserverId> ids;
    for (const auto& entry : observers_) {
        ids.push_back(entry.first);
    }
    // An observer may remove itself (or another) while they are told.
    for (ObserverId id : ids) {
        auto found = observers_.find(id);
        if (found != observers_.end() && found->second) {
            // Copied so the callable stays alive if it erases its own entry while running.
            Observer observer = found->second;
            observer();
        }
    }
}

bool PulseAudioHardware::isConnected() const {
    std::lock_guard lock(mutex_);
    return sink_.has_value();
}

std::optional<PulseAudioHardware::Sink> PulseAudioHardware::defaultSink() const {
    std::lock_guard lock(mutex_);
    return sink_;
}

Expected<AudioHardware::DeviceID, AudioHardware::Status> PulseAudioHardware::defaultOutputDevice()
    const {
    std::lock_guard lock(mutex_);
    if (!sink_) {
        return unexpected(unknownProperty);
    }
    // Sink index 0 gives device 1, keeping 0 free for "none".
    return sink_->index + 1;
}

bool PulseAudioHardware::isVolumeSettable(DeviceID device, Element element) const {
    std::lock_guard lock(mutex_);
    // Element 0 is the whole sink and 1..size are channels, so a stereo sink accepts elements 0, 1
    // and 2.
    return sink_ && device == sink_->index + 1 && !sink_->channels.empty() &&
           element <= sink_->channels.size();
}

Expected<float, AudioHardware::Status> PulseAudioHardware::volume(DeviceID device,
                                                                  Element element) const {
    std::lock_guard lock(mutex_);
    if (!sink_ || device != sink_->index + 1) {
        return unexpected(badObject);
    }
    const std::vector<std::uint32_t>& channels = sink_->channels;
    if (channels.empty() || element > channels.size()) {
        return unexpected(unknownProperty);
    }
    if (element == mainElement) {
        // The whole sink reads as its loudest channel: channels 32768 and 65536 read as 1.
        return scalar(*std::max_element(channels.begin(), channels.end()));
    }
    return scalar(channels[element - 1]);
}

Expected<void, AudioHardware::Status> PulseAudioHardware::setVolume(float volume, DeviceID device,
                                                                    Element element) {
    // Works from a copy, so mutex_ is not held while waiting on the server.
    std::optional<Sink> sink = defaultSink();
    if (!sink || device != sink->index + 1) {
        return unexpected(badObject);
    }
    // A pa_cvolume holds at most PA_CHANNELS_MAX values.
    if (sink->channels.empty() || sink->channels.size() > PA_CHANNELS_MAX ||
        element > sink->channels.size()) {
        return unexpected(unknownProperty);
    }
    pa_cvolume levels{};
    levels.channels = static_cast<std::uint8_t>(sink->channels.size());
    std::copy(sink->channels.begin(), sink->channels.end(), levels.values);
    const std::uint32_t raw = rawVolume(volume);
    // One channel is simply overwritten. For the whole sink, scaling makes the loudest channel
    // equal raw and keeps the ratios: 32768/65536 scaled to 32768 gives 16384/32768. All-muted
    // channels have no ratio to keep, so each is set to raw.
    if (element != mainElement) {
        levels.values[element - 1] = raw;
    } else if (pa_cvolume_max(&levels) == PA_VOLUME_MUTED) {
        pa_cvolume_set(&levels, levels.channels, raw);
    } else {
        pa_cvolume_scale(&levels, raw);
    }

    Connection& c = *connection_;
    if (!c.loop) {
        return unexpected(unspecified);
    }
    // Lives on this stack frame and both callbacks point at it, so the operation is finished or
    // cancelled and the timer freed before returning.
    struct Pending {
        pa_threaded_mainloop* loop;
        bool done = false;
        bool success = false;
        bool timedOut = false;
    } pending{c.loop};
    auto answered = [](pa_context*, int success, void* userdata) {
        auto* p = static_cast<Pending*>(userdata);
        p->done = true;
        p->success = success != 0;
        pa_threaded_mainloop_signal(p->loop, 0);
    };
    auto due = [](pa_mainloop_api*, pa_time_event*, const timeval*, void* userdata) {
        auto* p = static_cast<Pending*>(userdata);
        p->timedOut = true;
        pa_threaded_mainloop_signal(p->loop, 0);
    };

    pa_threaded_mainloop_lock(c.loop);
    if (!c.ready || !c.context) {
        pa_threaded_mainloop_unlock(c.loop);
        return unexpected(badObject);
    }
    pa_operation* op =
        pa_context_set_sink_volume_by_index(c.context, sink->index, &levels, answered, &pending);
    if (!op) {
        pa_threaded_mainloop_unlock(c.loop);
        return unexpected(illegalOperation);
    }
    pa_time_event* limit = after(c.api(), c.options.writeTimeout, due, &pending);
    // Ends on an answer, a timeout, or the operation leaving RUNNING, for example when the context
    // drops. The wait releases the lock while blocked.
    while (!pending.done && !pending.timedOut &&
           pa_operation_get_state(op) == PA_OPERATION_RUNNING) {
        pa_threaded_mainloop_wait(c.loop);
    }
    if (!pending.done) {
        // Cancelled so that answered cannot fire later on this dead frame.
        pa_operation_cancel(op);
    }
    pa_operation_unref(op);
    if (limit) {
        c.api()->time_free(limit);
    }
    pa_threaded_mainloop_unlock(c.loop);
    if (!pending.success) {
        // A server refusal reads as illegalOperation; a timeout or a lost operation reads as
        // unspecified.
        return unexpected(pending.done ? illegalOperation : unspecified);
    }
    // What was written reads back at once; the server's notice confirms it.
    std::lock_guard lock(mutex_);
    // Written back only while the snapshot still names the same sink with the same channel count,
    // since a refresh may have replaced it meanwhile.
    if (sink_ && sink_->index == sink->index && sink_->channels.size() == levels.channels) {
        std::copy(levels.values, levels.values + levels.channels, sink_->channels.begin());
    }
    return {};
}

AudioHardware::ObserverId PulseAudioHardware::addObserver(Observer observer) {
    std::lock_guard lock(observersMutex_);
    // Ids start at 1 and only increase, so a removed id is not handed out again.
    const ObserverId id = nextObserver_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void PulseAudioHardware::removeObserver(ObserverId id) {
    std::lock_guard lock(observersMutex_);
    observers_.erase(id);
}

}  // namespace vz
