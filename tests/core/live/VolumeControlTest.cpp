/*
 * Tests VolumeControl against simulated audio hardware that is wrapped in a decorator which counts
 * queries. The fixture installs device 7 as the default output with chosen elements. Each test
 * then checks which elements the control picks, how it averages their volumes, which writes the
 * simulator records, and how a volume becomes percent text. CountingHardware forwards every call
 * to the inner simulator and only tallies isVolumeSettable per element, so a test can prove that
 * an element was never asked.
 */
#include "core/live/VolumeControl.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/sim/SimAudioHardware.hpp"

namespace vz {
namespace {

using Channel = SimAudioHardware::Channel;
using HardwareWrite = SimAudioHardware::Write;

// Audio hardware that counts how often each element's settable flag is asked.
class CountingHardware final : public AudioHardware {
  public:
    SimAudioHardware inner;
    // Mutable because isVolumeSettable is const. operator[] inserts zero on first access, so
    // reading an element that was never asked gives 0.
    mutable std::map<Element, int> asked;

    Expected<DeviceID, Status> defaultOutputDevice() const override {
        return inner.defaultOutputDevice();
    }
    bool isVolumeSettable(DeviceID device, Element element) const override {
        ++asked[element];
        return inner.isVolumeSettable(device, element);
    }
    Expected<float, Status> volume(DeviceID device, Element element) const override {
        return inner.volume(device, element);
    }
    Expected<void, Status> setVolume(float volume, DeviceID device, Element element) override {
        return inner.setVolume(volume, device, element);
    }
};

class VolumeControlTest : public ::testing::Test {
  protected:
    std::shared_ptr<CountingHardware> hardware = std::make_shared<CountingHardware>();
    // device() changes the simulator after construction, and later elements() calls reflect that,
    // so the control resolves the device on each query.
    VolumeControl control{hardware};

    // Device 7 as the default output with the given elements.
    void device(std::map<AudioHardware::Element, Channel> elements) {
        hardware->inner.add({.id = 7, .name = "Out", .elements = std::move(elements)});
        hardware->inner.setDefaultOutput(7);
    }
};

// Element 0 wins alone when it is settable. Otherwise elements 1 and 2 must both be settable, and
// they are asked in order.
TEST_F(VolumeControlTest, ChoosesTheMainElementOrBothFirstChannels) {
    EXPECT_EQ(control.elements(), std::nullopt) << "no default device";
    EXPECT_FALSE(VolumeControl().isAvailable()) << "no hardware";

    device({{0, Channel{}}, {1, Channel{}}, {2, Channel{}}});
    EXPECT_EQ(control.elements(), (VolumeControl::Elements{7, {0}}));
    EXPECT_EQ(hardware->asked[1], 0) << "the channels are never asked";

    device({{0, Channel{.settable = false}}, {1, Channel{}}, {2, Channel{}}});
    EXPECT_EQ(control.elements(), (VolumeControl::Elements{7, {1, 2}}));

    // Cleared so that the next check counts only queries from the following elements() call.
    hardware->asked.clear();
    device({{1, Channel{.settable = false}}, {2, Channel{}}});
    EXPECT_EQ(control.elements(), std::nullopt);
    EXPECT_FALSE(control.isAvailable());
    EXPECT_EQ(hardware->asked[2], 0) << "channel 2 is not asked after channel 1 said no";

    device({{0, Channel{}}});
    // The simulator now reports id 0 as the default output. The control must treat 0 as no device
    // even though element 0 exists.
    hardware->inner.setReportsZero(true);
    EXPECT_EQ(control.elements(), std::nullopt) << "device id 0 is no device";
}

// Worked mean: (0.2 + 0.6) / 2 = 0.4. An unreadable channel is left out, so the mean of channel 2
// alone is 0.6. With no readable channel there is no value.
TEST_F(VolumeControlTest, ReadsTheMeanOfTheChannelsThatAnswer) {
    device({{1, Channel{.volume = 0.2f}}, {2, Channel{.volume = 0.6f}}});
    EXPECT_FLOAT_EQ(*control.current(), 0.4f);
    hardware->inner.setChannel(7, 1, Channel{.volume = 0.2f, .readable = false});
    EXPECT_FLOAT_EQ(*control.current(), 0.6f);
    hardware->inner.setChannel(7, 2, Channel{.volume = 0.6f, .readable = false});
    EXPECT_EQ(control.current(), std::nullopt);
}

// Writes clamp to [0, 1] and NaN becomes 0. Each set writes channel 1, then channel 2, both with
// the same value.
TEST_F(VolumeControlTest, WritesClampedAndStopsAtTheFirstFailure) {
    device({{1, Channel{}}, {2, Channel{}}});
    const std::vector<std::pair<float, float>> cases = {
        {1.7f, 1.0f}, {-0.3f, 0.0f}, {std::nanf(""), 0.0f}, {0.25f, 0.25f}};
    for (const auto& [asked, written] : cases) {
        hardware->inner.clearWrites();
        EXPECT_TRUE(control.set(asked));
        EXPECT_EQ(hardware->inner.writes(),
                  (std::vector<HardwareWrite>{{7, 1, written}, {7, 2, written}}))
            << asked;
    }

    hardware->inner.clearWrites();
    // Channel 1 refuses, so set fails. The refused write is not recorded and channel 2 is never
    // tried. Channel 2 keeps the 0.25 left by the last loop case.
    hardware->inner.setChannel(7, 1, Channel{.refusesWrites = true});
    EXPECT_FALSE(control.set(0.8f));
    EXPECT_TRUE(hardware->inner.writes().empty()) << "channel 2 is not written";
    EXPECT_FLOAT_EQ(hardware->inner.channel(7, 2)->volume, 0.25f);
    // A default-constructed control has no hardware, so set fails.
    EXPECT_FALSE(VolumeControl().set(0.5f));
}

TEST(VolumeControl, PercentText) {
    const std::vector<std::pair<float, const char*>> cases = {
        {0.555f, "56%"}, {1.2f, "100%"}, {-0.1f, "0%"},   {std::nanf(""), "0%"},
        {0.0f, "0%"},    {1.0f, "100%"}, {0.994f, "99%"},
    };
    for (const auto& [volume, text] : cases) {
        EXPECT_EQ(VolumeControl::percentText(volume), text) << volume;
    }
}

}  // namespace
}  // namespace vz
