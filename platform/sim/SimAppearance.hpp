#pragma once

#include <map>

#include "platform/api/Appearance.hpp"

namespace vz {

// A desktop appearance that tests set by hand; setting the same scheme again notifies no one.
class SimAppearance final : public Appearance {
  public:
    Scheme scheme() const override { return scheme_; }
    ObserverId addObserver(Observer observer) override {
        observers_.emplace(nextId_, std::move(observer));
        return nextId_++;
    }
    void removeObserver(ObserverId id) override { observers_.erase(id); }

    void setScheme(Scheme scheme) {
        if (scheme == scheme_) {
            return;
        }
        scheme_ = scheme;
        auto observers = observers_;
        for (auto& [id, observer] : observers) {
            observer();
        }
    }

  private:
    Scheme scheme_ = Scheme::noPreference;
    std::map<ObserverId, Observer> observers_;
    ObserverId nextId_ = 1;
};

}  // namespace vz
