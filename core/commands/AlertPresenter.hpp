#pragma once

#include <functional>

#include "core/commands/Alert.hpp"

namespace vz {

// Shows an alert on the main thread, with this program brought forward and the first button
// focused, and hands back the response (Alert::firstButton, Alert::secondButton, …) on the main
// loop.
class AlertPresenter {
  public:
    virtual ~AlertPresenter() = default;
    virtual void present(const Alert& alert, std::function<void(int response)> done) = 0;
};

}  // namespace vz
