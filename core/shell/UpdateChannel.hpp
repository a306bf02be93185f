#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace vz {

// The update feed the user follows: releases only, or betas too. Stored as its raw string.
class UpdateChannel {
  public:
    enum Value { release, beta };

    constexpr UpdateChannel(Value value = release) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 2> allCases() { return {release, beta}; }
    // Exactly "release" or "beta"; none for anything else.
    static std::optional<UpdateChannel> fromRaw(std::string_view raw);
    std::string rawValue() const { return value_ == release ? "release" : "beta"; }
    std::string title() const { return value_ == release ? "Release (recommended)" : "Beta"; }
    // The feed channels offered besides the default one.
    std::set<std::string> feedChannels() const;

    // The channel picker's help while in-app updates are on.
    static const std::string& help();
    // The same while they are off, as they always are where no updater exists: what the choice
    // does then and where the betas are.
    static const std::string& helpWithoutUpdates();
    // The update row's tip while updates are off and Beta is chosen.
    static const std::string& helpWhileOff();

    // Whether a version text names a beta ("beta" in any case).
    static bool isBeta(const std::optional<std::string>& version);
    // The status menu's version line: "Version 2.1-beta3 · Beta" for a beta, none otherwise.
    static std::optional<std::string> menuLine(const std::optional<std::string>& version);

  private:
    Value value_;
};

}  // namespace vz
