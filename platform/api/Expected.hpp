#pragma once

// A value or the failure that stands in its place. This is std::expected where the compiler
// offers it (GCC 12 in C++23 mode); the clang 14 that builds the fuzz targets does not, so it gets
// a small stand-in with the same members the code uses.

#include <utility>
#include <version>

#if defined(__cpp_lib_expected)
#include <expected>

namespace vz {

template <class T, class E>
using Expected = std::expected<T, E>;

template <class E>
std::unexpected<E> unexpected(E error) {
    return std::unexpected<E>(std::move(error));
}

}  // namespace vz

#else
#include <cstdlib>
#include <optional>
#include <type_traits>
#include <variant>

namespace vz {

template <class E>
struct Unexpected {
    E error;
};

template <class E>
Unexpected<E> unexpected(E error) {
    return Unexpected<E>{std::move(error)};
}

template <class T, class E>
class Expected {
  public:
    template <class U = T,
              class = std::enable_if_t<std::is_constructible_v<T, U&&> &&
                                       !std::is_same_v<std::remove_cvref_t<U>, Expected> > >
    Expected(U&& value) : storage_(std::in_place_index<0>, T(std::forward<U>(value))) {}
    template <class G>
    Expected(Unexpected<G> failure)
        : storage_(std::in_place_index<1>, E(std::move(failure.error))) {}

    bool has_value() const { return storage_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    T& value() { return check(), std::get<0>(storage_); }
    const T& value() const { return check(), std::get<0>(storage_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const E& error() const { return std::get<1>(storage_); }
    template <class U>
    T value_or(U&& fallback) const {
        return has_value() ? std::get<0>(storage_) : T(std::forward<U>(fallback));
    }

  private:
    void check() const {
        if (!has_value()) {
            std::abort();
        }
    }
    std::variant<T, E> storage_;
};

// Success without a value, or the failure.
template <class E>
class Expected<void, E> {
  public:
    Expected() = default;
    template <class G>
    Expected(Unexpected<G> failure) : error_(E(std::move(failure.error))) {}

    bool has_value() const { return !error_.has_value(); }
    explicit operator bool() const { return has_value(); }
    void value() const {
        if (!has_value()) {
            std::abort();
        }
    }
    void operator*() const {}
    const E& error() const { return *error_; }

  private:
    std::optional<E> error_;
};

}  // namespace vz
#endif
