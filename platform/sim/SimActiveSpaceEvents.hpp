#pragma once

#include <map>
#include <vector>

#include "platform/api/ActiveSpaceEvents.hpp"

namespace vz {

// Space switches that tests make: `switchSpace` tells the observers at once, on the caller's
// thread.
class SimActiveSpaceEvents final : public ActiveSpaceEvents {
  public:
    ObserverId addObserver(Observer observer) override {
        observers_[++next_] = std::move(observer);
        return next_;
    }
    void removeObserver(ObserverId id) override { observers_.erase(id); }

    void switchSpace() {
        std::vector<ObserverId> ids;
        for (const auto& [id, observer] : observers_) {
            ids.push_back(id);
        }
        for (ObserverId id : ids) {
            auto found = observers_.find(id);
            if (found != observers_.end()) {
                const Observer observer = found->second;  // it may remove itself
                observer();
            }
        }
    }
    std::size_t observerCount() const { return observers_.size(); }

  private:
    ObserverId next_ = 0;
    std::map<ObserverId, Observer> observers_;
};

}  // namespace vz
