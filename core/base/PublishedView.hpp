#pragma once

#include <functional>

#include "core/base/Published.hpp"

namespace vz {

// Read access to a model's published value: observers read and subscribe, only the model sets.
template <class T>
class PublishedView {
  public:
    explicit PublishedView(Published<T>& published) : published_(&published) {}

    const T& get() const { return published_->get(); }
    const T& operator*() const { return published_->get(); }
    const T* operator->() const { return &published_->get(); }

    // Called with the new value after every announced change.
    [[nodiscard]] Subscription subscribe(std::function<void(const T&)> onChange) const {
        return published_->subscribe(std::move(onChange));
    }

  private:
    Published<T>* published_;
};

}  // namespace vz
