#pragma once

#include "platform/api/AudioHardware.hpp"

namespace vz {

// The performance test's output device: device 1, whose main element alone has a settable
// volume, always at 0.3. Writes are accepted and forgotten, so every run reads the same volume.
// Stateless; any thread.
class PerfAudio final : public AudioHardware {
  public:
    static constexpr DeviceID device = 1;
    static constexpr float fixedVolume = 0.3f;

    Expected<DeviceID, Status> defaultOutputDevice() const override { return device; }
    bool isVolumeSettable(DeviceID, Element element) const override {
        return element == mainElement;
    }
    Expected<float, Status> volume(DeviceID, Element) const override { return fixedVolume; }
    Expected<void, Status> setVolume(float, DeviceID, Element) override { return {}; }
};

}  // namespace vz
