#pragma once

#include <map>
#include <vector>

#include "platform/api/LocalKeyMonitor.hpp"

namespace vz {

// Local key events that tests feed in: `press` hands a key-down to the monitors (newest first,
// as the home platform does) and answers whether one swallowed it; `resignKey` tells the
// window's observers, and those of any window, that it lost focus.
class SimLocalKeyMonitor final : public LocalKeyMonitor {
  public:
    Token addKeyDownMonitor(Handler handler) override {
        monitors_[++next_] = std::move(handler);
        return next_;
    }
    void removeMonitor(Token token) override { monitors_.erase(token); }
    Token observeResignKey(WindowID window, std::function<void()> handler) override {
        observers_[++next_] = {window, std::move(handler)};
        return next_;
    }
    void removeObserver(Token token) override { observers_.erase(token); }

    bool press(const KeyDown& event) {
        std::vector<Handler> handlers;
        for (auto it = monitors_.rbegin(); it != monitors_.rend(); ++it) {
            handlers.push_back(it->second);
        }
        for (const auto& handler : handlers) {
            if (handler(event)) {
                return true;
            }
        }
        return false;
    }
    void resignKey(WindowID window) {
        std::vector<std::function<void()>> handlers;
        for (const auto& [token, observer] : observers_) {
            if (observer.first == window || observer.first == anyWindow) {
                handlers.push_back(observer.second);
            }
        }
        for (const auto& handler : handlers) {
            handler();
        }
    }
    std::size_t monitorCount() const { return monitors_.size(); }
    std::size_t observerCount() const { return observers_.size(); }

  private:
    Token next_ = 0;
    std::map<Token, Handler> monitors_;
    std::map<Token, std::pair<WindowID, std::function<void()>>> observers_;
};

}  // namespace vz
