#pragma once

#include <functional>
#include <utility>

#include "core/base/Signal.hpp"

namespace vz {

// An observable value of a main-thread model: the value and the subscribers told of each change.
template <class T>
class Published {
  public:
    Published() = default;
    explicit Published(T initial) : value_(std::move(initial)) {}
    Published(const Published&) = delete;
    Published& operator=(const Published&) = delete;

    const T& get() const { return value_; }
    const T& operator*() const { return value_; }
    const T* operator->() const { return &value_; }

    // Stores the value and tells every subscriber, whether or not it changed.
    void set(T value) {
        value_ = std::move(value);
        changed_.emit(value_);
    }

    // Stores and announces the value only when it differs from the current one.
    bool setIfChanged(T value) {
        if (value_ == value) {
            return false;
        }
        set(std::move(value));
        return true;
    }

    // Edits the value in place, then tells every subscriber.
    template <class Fn>
    void modify(Fn&& edit) {
        std::forward<Fn>(edit)(value_);
        changed_.emit(value_);
    }

    // Called with the new value after every set; not called for the current value.
    [[nodiscard]] Subscription subscribe(std::function<void(const T&)> onChange) {
        return changed_.connect(std::move(onChange));
    }

  private:
    T value_{};
    Signal<const T&> changed_;
};

}  // namespace vz
