#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "core/base/Hashing.hpp"

namespace vz {

// Whose strip is being edited: one app's (by its bundle id and display name) or the strip every
// app shows. Two app scopes are the same only when both the bundle id and the name agree.
class EditorScope {
  public:
    enum class Kind { app, everywhere };

    static EditorScope app(std::string bundleID, std::string name) {
        return EditorScope(Kind::app, std::move(bundleID), std::move(name));
    }
    static EditorScope everywhere() { return EditorScope(Kind::everywhere, {}, {}); }

    Kind kind() const { return kind_; }
    bool isApp() const { return kind_ == Kind::app; }
    // The app's bundle id; none for every app.
    std::optional<std::string> bundleID() const {
        return isApp() ? std::optional<std::string>(bundleID_) : std::nullopt;
    }
    // The app's display name; empty for every app.
    const std::string& name() const { return name_; }

    bool operator==(const EditorScope&) const = default;

  private:
    EditorScope(Kind kind, std::string bundleID, std::string name)
        : kind_(kind), bundleID_(std::move(bundleID)), name_(std::move(name)) {}

    Kind kind_;
    std::string bundleID_;
    std::string name_;
};

}  // namespace vz

template <>
struct std::hash<vz::EditorScope> {
    std::size_t operator()(const vz::EditorScope& scope) const noexcept {
        std::size_t seed = static_cast<std::size_t>(scope.kind());
        vz::hashCombineOptional(seed, scope.bundleID());
        vz::hashCombine(seed, std::hash<std::string>{}(scope.name()));
        return seed;
    }
};
