#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/base/Subscription.hpp"

namespace vz {

// A main-thread notification with any number of subscribers, called in the order they connected.
// Subscribers may connect or disconnect (themselves or others) while it is being emitted.
template <class... Args>
class Signal {
  public:
    using Slot = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    [[nodiscard]] Subscription connect(Slot slot) {
        prune();
        auto entry = std::make_shared<Entry>(Entry{std::move(slot), true});
        entries_.push_back(entry);
        std::weak_ptr<Entry> weak = entry;
        return Subscription([weak] {
            if (auto e = weak.lock()) {
                e->active = false;
            }
        });
    }

    void emit(Args... args) const {
        const auto snapshot = entries_;  // connections made while emitting wait for the next emit
        for (const auto& entry : snapshot) {
            if (entry->active) {
                entry->slot(args...);
            }
        }
    }

    void operator()(Args... args) const { emit(std::forward<Args>(args)...); }

    std::size_t subscriberCount() const {
        return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                      [](const auto& e) { return e->active; }));
    }

  private:
    struct Entry {
        Slot slot;
        bool active;
    };

    void prune() {
        std::erase_if(entries_, [](const auto& e) { return !e->active; });
    }

    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace vz
