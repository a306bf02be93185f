#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/AudioHardware.hpp"

namespace vz {

// Output devices in memory. Each device has volume elements (0 the main element, 1 and 2 the
// first channels) with a volume from 0 to 1; one device may be the default output.
//
// Failure switches: no default output device (or the system's answer 0, `reportsZero`), an
// element that is missing or not settable, one whose reads fail, and one that refuses writes
// (`illegalOperation`). Writes that reached an element are recorded in order. Changes made through
// the editing calls (`add`, `setDefaultOutput`, `setReportsZero`, `setChannel`) are told to the
// observers on the caller's thread; writes are not. Safe from any thread.
class SimAudioHardware final : public AudioHardware {
  public:
    struct Channel {
        float volume = 0.5f;
        bool settable = true;
        bool readable = true;
        bool refusesWrites = false;
        bool operator==(const Channel&) const = default;
    };

    struct Device {
        DeviceID id = 0;
        std::string name;
        std::map<Element, Channel> elements;
    };

    struct Write {
        DeviceID device = 0;
        Element element = 0;
        float volume = 0;
        bool operator==(const Write&) const = default;
    };

    // A desktop's built-in speakers: device 73, "Built-in Speakers", the default output, whose
    // volume is set per channel (1 and 2 at 0.45; the main element has no settable volume).
    static std::shared_ptr<SimAudioHardware> demo();

    // Adds or replaces a device.
    void add(Device device);
    void setDefaultOutput(std::optional<DeviceID> device);
    // The system answers 0 as the default device (which counts as none).
    void setReportsZero(bool zero);
    // Edits an element of a device, adding it when missing; false when there is no such device.
    bool setChannel(DeviceID device, Element element, Channel channel);
    std::optional<Channel> channel(DeviceID device, Element element) const;
    // Every write that reached an element, in order.
    std::vector<Write> writes() const;
    void clearWrites();

    Expected<DeviceID, Status> defaultOutputDevice() const override;
    bool isVolumeSettable(DeviceID device, Element element) const override;
    Expected<float, Status> volume(DeviceID device, Element element) const override;
    Expected<void, Status> setVolume(float volume, DeviceID device, Element element) override;
    ObserverId addObserver(Observer observer) override;
    void removeObserver(ObserverId id) override;

  private:
    void changed();

    const Channel* find(DeviceID device, Element element) const;

    mutable std::mutex mutex_;
    std::map<DeviceID, Device> devices_;
    std::optional<DeviceID> defaultOutput_;
    bool reportsZero_ = false;
    std::vector<Write> writes_;
    std::recursive_mutex observersMutex_;
    std::map<ObserverId, Observer> observers_;
    ObserverId nextObserver_ = 1;
};

}  // namespace vz
