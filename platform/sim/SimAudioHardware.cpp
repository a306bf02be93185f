/*
 * Implements the in-memory audio hardware: devices and their volume elements live in one map
 * guarded by `mutex_`, and observers sit in a separate map under their own recursive lock. Each
 * editing call changes state under `mutex_`, releases it, and only then calls `changed()`, so an
 * observer may read volumes back without blocking on a lock its caller still holds. The
 * `AudioHardware` reads and `setVolume` look up devices and elements under `mutex_`, and
 * `setVolume` logs each successful write for tests to read with `writes()`.
 */
#include "platform/sim/SimAudioHardware.hpp"

namespace vz {

std::shared_ptr<SimAudioHardware> SimAudioHardware::demo() {
    auto hardware = std::make_shared<SimAudioHardware>();
    Device speakers{.id = 73, .name = "Built-in Speakers", .elements = {}};
    // The main element exists but refuses volume writes, so clients must fall back to channels 1
    // and 2. Those keep the other Channel defaults: settable, readable and accepting writes.
    speakers.elements[mainElement] = Channel{.volume = 0.45f, .settable = false};
    speakers.elements[1] = Channel{.volume = 0.45f};
    speakers.elements[2] = Channel{.volume = 0.45f};
    hardware->add(std::move(speakers));
    // Called after `add`, so the default names a device that exists; each of the two calls
    // notifies the observers once.
    hardware->setDefaultOutput(73);
    return hardware;
}

void SimAudioHardware::add(Device device) {
    {
        std::lock_guard lock(mutex_);
        // The id is read before the move; `devices_[id]` replaces any device already stored under
        // it.
        const DeviceID id = device.id;
        devices_[id] = std::move(device);
    }
    changed();
}

void SimAudioHardware::setDefaultOutput(std::optional<DeviceID> device) {
    {
        std::lock_guard lock(mutex_);
        defaultOutput_ = device;
    }
    changed();
}

void SimAudioHardware::setReportsZero(bool zero) {
    {
        std::lock_guard lock(mutex_);
        reportsZero_ = zero;
    }
    changed();
}

bool SimAudioHardware::setChannel(DeviceID device, Element element, Channel channel) {
    {
        std::lock_guard lock(mutex_);
        auto found = devices_.find(device);
        // An unknown device returns before `changed()`, so a failed edit notifies no observer.
        if (found == devices_.end()) {
            return false;
        }
        found->second.elements[element] = channel;
    }
    changed();
    return true;
}

AudioHardware::ObserverId SimAudioHardware::addObserver(Observer observer) {
    std::lock_guard lock(observersMutex_);
    const ObserverId id = nextObserver_++;
    observers_.emplace(id, std::move(observer));
    return id;
}

void SimAudioHardware::removeObserver(ObserverId id) {
    std::lock_guard lock(observersMutex_);
    observers_.erase(id);
}

// Holding the recursive lock during the callbacks lets an observer call `addObserver` or
// `removeObserver` on this thread. Iterating a copy keeps the loop valid when the map changes, and
// the `contains` check skips an observer removed by an earlier callback in the same round. One
// added during the round is not called until the next change.
void SimAudioHardware::changed() {
    std::lock_guard lock(observersMutex_);
    const auto observers = observers_;
    for (const auto& [id, observer] : observers) {
        if (observers_.contains(id) && observer) {
            observer();
        }
    }
}

std::optional<SimAudioHardware::Channel> SimAudioHardware::channel(DeviceID device,
                                                                   Element element) const {
    std::lock_guard lock(mutex_);
    const Channel* channel = find(device, element);
    return channel ? std::optional(*channel) : std::nullopt;
}

std::vector<SimAudioHardware::Write> SimAudioHardware::writes() const {
    std::lock_guard lock(mutex_);
    return writes_;
}

void SimAudioHardware::clearWrites() {
    std::lock_guard lock(mutex_);
    writes_.clear();
}

// Callers must hold `mutex_`. The pointer refers into `devices_` and is only good while that lock
// is held, which is why `channel()` copies it out before returning.
const SimAudioHardware::Channel* SimAudioHardware::find(DeviceID device, Element element) const {
    auto found = devices_.find(device);
    if (found == devices_.end()) {
        return nullptr;
    }
    auto channel = found->second.elements.find(element);
    return channel == found->second.elements.end() ? nullptr : &channel->second;
}

Expected<AudioHardware::DeviceID, AudioHardware::Status> SimAudioHardware::defaultOutputDevice()
    const {
    std::lock_guard lock(mutex_);
    // Checked before `defaultOutput_`, so the zero answer wins even when a default device is set.
    if (reportsZero_) {
        return DeviceID{0};
    }
    if (!defaultOutput_) {
        return unexpected(unknownProperty);
    }
    return *defaultOutput_;
}

bool SimAudioHardware::isVolumeSettable(DeviceID device, Element element) const {
    std::lock_guard lock(mutex_);
    const Channel* channel = find(device, element);
    return channel && channel->settable;
}

Expected<float, AudioHardware::Status> SimAudioHardware::volume(DeviceID device,
                                                                Element element) const {
    // Failures are told apart in order: an unknown device gives `badObject`, a missing element
    // `unknownProperty`, and an element whose reads fail `unspecified`.
    std::lock_guard lock(mutex_);
    if (!devices_.contains(device)) {
        return unexpected(badObject);
    }
    const Channel* channel = find(device, element);
    if (!channel) {
        return unexpected(unknownProperty);
    }
    if (!channel->readable) {
        return unexpected(unspecified);
    }
    return channel->volume;
}

Expected<void, AudioHardware::Status> SimAudioHardware::setVolume(float volume, DeviceID device,
                                                                  Element element) {
    std::lock_guard lock(mutex_);
    auto found = devices_.find(device);
    if (found == devices_.end()) {
        return unexpected(badObject);
    }
    auto channel = found->second.elements.find(element);
    if (channel == found->second.elements.end()) {
        return unexpected(unknownProperty);
    }
    // Both a non-settable element and one that refuses writes give `illegalOperation`. In every
    // failing case neither the volume nor `writes_` changes.
    if (!channel->second.settable || channel->second.refusesWrites) {
        return unexpected(illegalOperation);
    }
    channel->second.volume = volume;
    // Successful writes are logged but do not call `changed()`, so observers only hear of edits
    // made through the editing calls.
    writes_.push_back({device, element, volume});
    return {};
}

}  // namespace vz
