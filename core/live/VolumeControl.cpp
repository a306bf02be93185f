/*
 * Looks up the default output's drivable elements afresh on each read and write, then averages or
 * writes their volumes through the shared hardware.
 */
#include "core/live/VolumeControl.hpp"

#include <algorithm>
#include <cmath>

namespace vz {

std::optional<VolumeControl::Elements> VolumeControl::elements() const {
    if (!hardware_) {
        return std::nullopt;
    }
    const auto device = hardware_->defaultOutputDevice();
    // A device id of 0 is treated like no default device.
    if (!device || *device == 0) {
        return std::nullopt;
    }
    if (hardware_->isVolumeSettable(*device, AudioHardware::mainElement)) {
        return Elements{*device, {AudioHardware::mainElement}};
    }
    // Both channels must be settable; with `&&`, channel 2 is asked only after channel 1 passes.
    if (hardware_->isVolumeSettable(*device, 1) && hardware_->isVolumeSettable(*device, 2)) {
        return Elements{*device, {1, 2}};
    }
    return std::nullopt;
}

std::optional<float> VolumeControl::current() const {
    const auto chosen = elements();
    if (!chosen) {
        return std::nullopt;
    }
    float sum = 0;
    int count = 0;
    for (Element element : chosen->elements) {
        if (const auto volume = hardware_->volume(chosen->device, element)) {
            sum += *volume;
            ++count;
        }
    }
    if (count == 0) {
        return std::nullopt;
    }
    // Two readable elements at 0.4 and 0.6 give 0.5. If only one of the two reads, its value is
    // returned alone.
    return count == 1 ? sum : sum / static_cast<float>(count);
}

bool VolumeControl::set(float volume) const {
    const auto chosen = elements();
    if (!chosen) {
        return false;
    }
    const float clamped = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    for (Element element : chosen->elements) {
        // Writes already made stay. If channel 1 is set and channel 2 fails, the result is false
        // with channel 1 changed.
        if (!hardware_->setVolume(clamped, chosen->device, element)) {
            return false;
        }
    }
    return true;
}

std::string VolumeControl::percentText(float volume) {
    // 0.555 becomes 55.5, which rounds to 56. A value of 1.3 is capped to 1.0 and gives 100.
    const double shown = volume >= 0 ? std::round(std::min(static_cast<double>(volume), 1.0) * 100)
                                     : 0.0;  // not-a-number fails the test too
    return std::to_string(static_cast<int>(shown)) + "%";
}

}  // namespace vz
