#pragma once

#include <map>

#include "platform/api/VoiceOverStatus.hpp"

namespace vz {

// A screen reader switched by hand: `setVoiceOverEnabled` tells the observers at once, on the
// caller's thread, when the state changes. Off at first.
class SimVoiceOverStatus final : public VoiceOverStatus {
  public:
    bool isVoiceOverEnabled() const override { return enabled_; }

    ObserverId addObserver(Observer observer) override {
        const ObserverId id = nextId_++;
        observers_.emplace(id, std::move(observer));
        return id;
    }
    void removeObserver(ObserverId id) override { observers_.erase(id); }

    void setVoiceOverEnabled(bool enabled) {
        if (enabled == enabled_) {
            return;
        }
        enabled_ = enabled;
        const auto observers = observers_;  // an observer may remove itself
        for (const auto& [id, observer] : observers) {
            observer(enabled);
        }
    }

    std::size_t observerCount() const { return observers_.size(); }

  private:
    bool enabled_ = false;
    ObserverId nextId_ = 1;
    std::map<ObserverId, Observer> observers_;
};

}  // namespace vz
