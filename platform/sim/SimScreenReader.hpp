#pragma once

#include <map>

#include "platform/api/ScreenReader.hpp"

namespace vz {

// A screen reader switched by hand: `setRunning` tells the observers at once, on the caller's
// thread, when the state changes. Off at first.
class SimScreenReader final : public ScreenReader {
  public:
    bool isRunning() const override { return running_; }

    ObserverId addObserver(Observer observer) override {
        const ObserverId id = nextId_++;
        observers_.emplace(id, std::move(observer));
        return id;
    }
    void removeObserver(ObserverId id) override { observers_.erase(id); }

    void setRunning(bool running) {
        if (running == running_) {
            return;
        }
        running_ = running;
        const auto observers = observers_;  // an observer may remove itself
        for (const auto& [id, observer] : observers) {
            observer(running);
        }
    }

    std::size_t observerCount() const { return observers_.size(); }

  private:
    bool running_ = false;
    ObserverId nextId_ = 1;
    std::map<ObserverId, Observer> observers_;
};

}  // namespace vz
