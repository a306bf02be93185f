#pragma once

#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <vector>

#include "platform/api/ModifierMonitor.hpp"

namespace vz {

// Modifier changes, key and mouse presses and scrolls that tests hand in, on the caller's thread.
// The time is the test's: a clock function (the manual loop's, say) or a value set by hand.
class SimModifierMonitor final : public ModifierMonitor {
  public:
    // The clock of `now()`; none: the value of `setNow`.
    std::function<double()> clock;

    Token addMonitor(Handler handler) override {
        monitors_[++next_] = std::move(handler);
        return next_;
    }
    void removeMonitor(Token token) override { monitors_.erase(token); }

    double now() const override { return clock ? clock() : now_; }
    std::uint64_t modifierFlags() const override { return flags_; }
    std::uint32_t pressedMouseButtons() const override { return buttons_; }
    double secondsSinceOtherInput() const override {
        return lastOther_ ? now() - *lastOther_ : std::numeric_limits<double>::infinity();
    }

    void setNow(double now) { now_ = now; }
    void setModifierFlags(std::uint64_t flags) { flags_ = flags; }
    void setPressedMouseButtons(std::uint32_t buttons) { buttons_ = buttons; }
    std::size_t monitorCount() const { return monitors_.size(); }

    // Hands an event to the monitors (at `now()` unless a time is given) and keeps what it says
    // of the state: the modifiers of a modifier change, the time of any other input. Answers how
    // many monitors were called.
    int post(Event::Kind kind, std::uint64_t flags, std::optional<double> at = std::nullopt) {
        const Event event{kind, flags, at.value_or(now())};
        if (kind == Event::Kind::flagsChanged) {
            flags_ = flags;
        } else {
            lastOther_ = event.time;
        }
        std::vector<Token> tokens;
        for (const auto& [token, handler] : monitors_) {
            tokens.push_back(token);
        }
        int called = 0;
        for (Token token : tokens) {
            auto found = monitors_.find(token);
            if (found == monitors_.end()) {
                continue;  // removed by a handler called before it
            }
            const Handler handler = found->second;
            handler(event);
            ++called;
        }
        return called;
    }
    int modifiers(std::uint64_t flags, std::optional<double> at = std::nullopt) {
        return post(Event::Kind::flagsChanged, flags, at);
    }
    int keyDown(std::optional<double> at = std::nullopt) {
        return post(Event::Kind::keyDown, flags_, at);
    }
    int mouseDown(std::optional<double> at = std::nullopt) {
        return post(Event::Kind::mouseDown, flags_, at);
    }
    int scroll(std::optional<double> at = std::nullopt) {
        return post(Event::Kind::scrollWheel, flags_, at);
    }
    // Other input seen by the system that no monitor was handed yet (still on its way).
    void noteUndeliveredInput(double at) { lastOther_ = at; }

  private:
    Token next_ = 0;
    std::map<Token, Handler> monitors_;
    double now_ = 0;
    std::uint64_t flags_ = 0;
    std::uint32_t buttons_ = 0;
    std::optional<double> lastOther_;
};

}  // namespace vz
