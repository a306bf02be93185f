#pragma once

#include <map>
#include <vector>

#include "platform/api/MouseEventMonitor.hpp"

namespace vz {

// Mouse events that tests hand in: `postGlobal` stands for a press on another program's window,
// `postLocal` for one on this program's window. Each goes to the monitors of its kind whose mask
// holds its type, in the order they were added, on the caller's thread.
class SimMouseEventMonitor final : public MouseEventMonitor {
  public:
    Token addGlobalMonitor(EventMask mask, Handler handler) override {
        monitors_[++next_] = {true, mask, std::move(handler)};
        return next_;
    }
    Token addLocalMonitor(EventMask mask, Handler handler) override {
        monitors_[++next_] = {false, mask, std::move(handler)};
        return next_;
    }
    void removeMonitor(Token token) override { monitors_.erase(token); }

    // Answer how many monitors were called. A global event carries no window.
    int postGlobal(EventType type, ScreenPoint location) {
        return post(true, {.type = type, .location = location, .window = 0});
    }
    int postLocal(const MouseEvent& event) { return post(false, event); }

    // The masks of the live monitors of one kind, in the order they were added.
    std::vector<EventMask> globalMasks() const { return masks(true); }
    std::vector<EventMask> localMasks() const { return masks(false); }

  private:
    struct Monitor {
        bool global = false;
        EventMask mask = 0;
        Handler handler;
    };

    int post(bool global, const MouseEvent& event) {
        std::vector<Token> tokens;
        for (const auto& [token, monitor] : monitors_) {
            if (monitor.global == global && (monitor.mask & maskOf(event.type))) {
                tokens.push_back(token);
            }
        }
        int called = 0;
        for (Token token : tokens) {
            auto found = monitors_.find(token);
            if (found == monitors_.end()) {
                continue;  // removed by a handler called before it
            }
            const Handler handler = found->second.handler;
            handler(event);
            ++called;
        }
        return called;
    }

    std::vector<EventMask> masks(bool global) const {
        std::vector<EventMask> out;
        for (const auto& [token, monitor] : monitors_) {
            if (monitor.global == global) {
                out.push_back(monitor.mask);
            }
        }
        return out;
    }

    Token next_ = 0;
    std::map<Token, Monitor> monitors_;
};

}  // namespace vz
