#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/api/AudioHardware.hpp"

namespace vz {

// The output volume of the sound server (PulseAudio, or PipeWire through its PulseAudio
// service): the default output device is the server's default sink.
//
// A device id is the sink's index plus one, so that 0 still means "none". Element 0 is the
// sink's volume as a whole (read as its loudest channel, written by scaling every channel so
// that their balance stays); elements 1, 2, … are its channels in the sink's channel order. A
// volume of 1 is the server's 100 %; louder volumes read as 1. Every element of the default sink
// can be set.
//
// The connection runs on a thread of its own and keeps what the server last said about the
// default sink, so reads answer at once from that and never wait for the server (the main
// thread may ask). Writes go to the server and wait for its answer, on the caller's thread. The
// server's notices keep the snapshot current and are passed on to the observers. Without a
// server every question answers "no device"; when the server goes away or is not there yet, the
// connection is tried again every `retryAfter` seconds.
class PulseAudioHardware final : public AudioHardware {
  public:
    struct Options {
        // The server to connect to; empty: the one the environment names (PULSE_SERVER, else
        // the user's runtime folder).
        std::string server{};
        // Seconds between connection attempts while there is no server.
        double retryAfter = 2.0;
        // Seconds a write may wait for the server's answer.
        double writeTimeout = 2.0;
    };

    // What the server last said about the default sink.
    struct Sink {
        std::uint32_t index = 0;
        std::string name;
        std::string description;
        // Each channel's volume in the server's units (65536 = 100 %).
        std::vector<std::uint32_t> channels;
        bool operator==(const Sink&) const = default;
    };

    PulseAudioHardware();
    explicit PulseAudioHardware(Options options);
    // Disconnects and stops the connection's thread; observers are not called afterwards.
    ~PulseAudioHardware() override;
    PulseAudioHardware(const PulseAudioHardware&) = delete;
    PulseAudioHardware& operator=(const PulseAudioHardware&) = delete;

    // Whether the server answered and the default sink is known.
    bool isConnected() const;
    // The default sink as last seen; none without a server or a sink.
    std::optional<Sink> defaultSink() const;

    Expected<DeviceID, Status> defaultOutputDevice() const override;
    bool isVolumeSettable(DeviceID device, Element element) const override;
    Expected<float, Status> volume(DeviceID device, Element element) const override;
    Expected<void, Status> setVolume(float volume, DeviceID device, Element element) override;
    ObserverId addObserver(Observer observer) override;
    void removeObserver(ObserverId id) override;

  private:
    struct Connection;

    // Called on the connection's thread with what the server said (none: no sink, or no
    // server); tells the observers when it changed.
    void update(std::optional<Sink> sink);

    mutable std::mutex mutex_;
    std::optional<Sink> sink_;
    // Held while observers run, so that removing one waits for a call in progress.
    std::recursive_mutex observersMutex_;
    std::map<ObserverId, Observer> observers_;
    ObserverId nextObserver_ = 1;
    // Last: stopped before the rest goes.
    std::unique_ptr<Connection> connection_;
};

}  // namespace vz
