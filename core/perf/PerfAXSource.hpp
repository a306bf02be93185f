#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/accessibility/AXNode.hpp"
#include "core/accessibility/AXNodeElement.hpp"
#include "core/accessibility/AXNodeSource.hpp"
#include "core/accessibility/AXSource.hpp"

namespace vz {

class PerfRecorder;

// The performance test's stand-in for every other app: one small application with five menus,
// the same for whatever process it is asked about, with no windows. Its reads answer at once
// from the tree; a press of any element records "press.ax_ran_on_main" (1 when it ran on the
// main thread) and then takes as long as `PerfTestConfig::mockPressLatency` says for the index
// of the press, so that every run meets the same latencies in the same order. Nothing is ever
// written to it, and no press changes it.
//
// Copies share the tree and the press count, so the copies a menu reader hands its queue count
// with the original. Any thread.
class PerfAXSource final : public AXSource<AXNodeElement> {
  public:
    // How a press learns that it runs on the main thread, and how it waits out its latency.
    struct Hooks {
        std::function<bool()> isMainThread;
        // The real sleep of the calling thread when absent.
        std::function<void(double seconds)> sleep{};
    };

    // Records into `recorder`, which must outlive the source and its copies.
    PerfAXSource(PerfRecorder& recorder, Hooks hooks);

    // The synthetic application (the tree behind every pid).
    static AXNode application();

    const AXNode& root() const { return *shared_->root; }
    // How many presses were made through this source and its copies.
    int presses() const;

    bool isTrusted() const override { return true; }
    AXNodeElement application(std::int32_t pid) const override;
    std::optional<std::int32_t> owner(const AXNodeElement& element) const override;
    std::optional<std::string> string(const AXNodeElement& element,
                                      std::string_view attribute) const override;
    std::optional<bool> boolean(const AXNodeElement& element,
                                std::string_view attribute) const override;
    std::optional<std::int64_t> integer(const AXNodeElement& element,
                                        std::string_view attribute) const override;
    std::optional<AXNodeElement> element(const AXNodeElement& element,
                                         std::string_view attribute) const override;
    std::optional<std::vector<AXNodeElement>> elements(const AXNodeElement& element,
                                                       std::string_view attribute) const override;
    std::optional<std::int64_t> rangeLength(const AXNodeElement& element,
                                            std::string_view attribute) const override;
    bool press(const AXNodeElement& element) const override;
    AXPressOutcome pressOutcome(const AXNodeElement& element) const override;
    std::optional<std::string> url(const AXNodeElement& element,
                                   std::string_view attribute) const override;
    AXSetOutcome setBool(const AXNodeElement& element, std::string_view attribute,
                         bool value) const override;

  private:
    struct Shared {
        std::shared_ptr<const AXNode> root;
        // Reads an element's attributes from its node (the tree has no node that fails reads,
        // and none that may be written).
        AXNodeSource reads;
        PerfRecorder* recorder = nullptr;
        Hooks hooks;
        mutable std::mutex lock;
        int presses = 0;
    };

    // One synthetic press: counted, recorded, then its latency is slept out.
    void pressOnce() const;

    std::shared_ptr<Shared> shared_;
};

}  // namespace vz
