#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <utility>

namespace vz {

// A race of several answers to one question: the first answer offered wins and reaches the one
// waiter; later offers are dropped. Offers may come from any thread; the waiter is called on the
// thread of the offer that completes it (or at once when the answer is already there), never
// under the lock.
template <class T>
class FirstAnswer {
  public:
    using Waiter = std::function<void(T)>;

    void offer(T answer) {
        Waiter waiter;
        {
            std::lock_guard guard(lock_);
            if (answer_) {
                return;
            }
            answer_ = answer;
            waiter = std::exchange(waiter_, nullptr);
        }
        if (waiter) {
            waiter(std::move(answer));
        }
    }

    // Hands the first answer to `waiter`: now when there is one, else when it is offered.
    void value(Waiter waiter) {
        std::optional<T> ready;
        {
            std::lock_guard guard(lock_);
            if (!answer_) {
                waiter_ = std::move(waiter);
                return;
            }
            ready = answer_;
        }
        waiter(std::move(*ready));
    }

  private:
    std::mutex lock_;
    std::optional<T> answer_;
    Waiter waiter_;
};

}  // namespace vz
