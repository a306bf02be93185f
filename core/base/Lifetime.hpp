#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace vz {

// The life of an object as the callbacks it hands out see it: a callable wrapped by `guard` does
// nothing, and answers a default value, once the object has ended its lifetime or is gone. An
// object keeps one as a member and ends it first thing in its destructor when its other members
// must not be reached by a late callback. Main thread only.
class Lifetime {
  public:
    template <class Fn>
    auto guard(Fn fn) const {
        return [alive = token(), fn = std::move(fn)](auto&&... args) mutable {
            using Result = decltype(fn(std::forward<decltype(args)>(args)...));
            if (alive.lock()) {
                return fn(std::forward<decltype(args)>(args)...);
            }
            if constexpr (!std::is_void_v<Result>) {
                return Result();
            }
        };
    }

    // What a callback holds to ask whether the object still lives.
    std::weak_ptr<const bool> token() const { return alive_; }
    // Every guarded callable does nothing from now on.
    void end() { alive_.reset(); }

  private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace vz
