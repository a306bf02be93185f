#pragma once

#include <cstdint>
#include <functional>

#include "platform/api/Expected.hpp"

namespace vz {

// The system's audio hardware as far as the output volume needs it: the default output device
// and the volume scalar of the elements of its output side. An element is 0 for the device's main
// element, 1 and 2 for its first two channels; a volume runs from 0 (silent) to 1 (full). Every
// call goes to the hardware on the caller's thread and may be made from any thread, also while
// another call runs.
class AudioHardware {
  public:
    using DeviceID = std::uint32_t;
    using Element = std::uint32_t;
    // The home platform's status code of a failed call.
    using Status = std::int32_t;
    using Observer = std::function<void()>;
    using ObserverId = std::uint64_t;

    static constexpr Element mainElement = 0;
    // Status codes the home platform's audio hardware answers with.
    static constexpr Status badObject = 0x21'6f'62'6a;         // '!obj': no such device
    static constexpr Status unknownProperty = 0x77'68'6f'3f;   // 'who?': no such property
    static constexpr Status illegalOperation = 0x6e'6f'70'65;  // 'nope': the write was refused
    static constexpr Status unspecified = 0x77'68'61'74;       // 'what'

    virtual ~AudioHardware() = default;

    // The current default output device; the system may answer 0 for none.
    virtual Expected<DeviceID, Status> defaultOutputDevice() const = 0;
    // Whether the device has a volume scalar on that element of its output side that can be set.
    virtual bool isVolumeSettable(DeviceID device, Element element) const = 0;
    // That element's volume scalar.
    virtual Expected<float, Status> volume(DeviceID device, Element element) const = 0;
    // Writes that element's volume scalar.
    virtual Expected<void, Status> setVolume(float volume, DeviceID device, Element element) = 0;

    // Calls the observer after the default output device or a volume of it changed from outside
    // (a write through this object may be told too), until the observer is removed. It is called on
    // a thread of the hardware's own (the observer hands the news on to where it is needed) and
    // must not write a volume. Once removeObserver has returned, the observer is not running and is
    // never called again. Hardware that tells no changes keeps no observer.
    virtual ObserverId addObserver(Observer /*observer*/) { return 0; }
    virtual void removeObserver(ObserverId /*id*/) {}
};

}  // namespace vz
