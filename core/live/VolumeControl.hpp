#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/AudioHardware.hpp"

namespace vz {

// The output volume of the default output device: which of its volume elements to drive (the
// main element when it can be set, else channels 1 and 2 together), the volume read as the mean
// of those elements, and the clamped write. The device is looked up afresh on every call, so a
// change of the default output takes effect at the next read or write. Holds no state of its
// own: copies share the hardware, and a read on one thread may run beside a write on another.
// Without hardware nothing is available.
class VolumeControl {
  public:
    using DeviceID = AudioHardware::DeviceID;
    using Element = AudioHardware::Element;

    struct Elements {
        DeviceID device = 0;
        std::vector<Element> elements;
        bool operator==(const Elements&) const = default;
    };

    explicit VolumeControl(std::shared_ptr<AudioHardware> hardware = nullptr)
        : hardware_(std::move(hardware)) {}

    // The device and the elements to drive; none without a default output device (an answer of
    // 0 counts as none) or without a settable volume on the main element or on both first
    // channels. Channel 2 is asked only when channel 1 can be set.
    std::optional<Elements> elements() const;
    bool isAvailable() const { return elements().has_value(); }
    // The mean volume of the elements that could be read; none when none could.
    std::optional<float> current() const;
    // Writes the volume, clamped to 0…1 (not-a-number as 0), to each element in order, stopping
    // at the first that fails; true when every write went through.
    bool set(float volume) const;

    // Tells `observer`, on a thread of the hardware's, when the default output device or its
    // volume changed (AudioHardware::addObserver); 0 and never a call without hardware or when
    // the hardware tells no changes.
    AudioHardware::ObserverId observe(AudioHardware::Observer observer) const {
        return hardware_ ? hardware_->addObserver(std::move(observer)) : 0;
    }
    void stopObserving(AudioHardware::ObserverId id) const {
        if (hardware_ && id != 0) {
            hardware_->removeObserver(id);
        }
    }

    // The volume as a whole percentage: "56%" for 0.555, "100%" above 1, "0%" below 0 and for
    // not-a-number.
    static std::string percentText(float volume);

  private:
    std::shared_ptr<AudioHardware> hardware_;
};

}  // namespace vz
