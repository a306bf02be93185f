#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// A browser in which calls on the web are looked for.
class MeetingBrowser {
  public:
    enum Value { chrome, safari };

    constexpr MeetingBrowser(Value value = chrome) : value_(value) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 2> allCases() { return {chrome, safari}; }

    // The first browser whose bundle id equals the given one exactly (letter case counts), or
    // Chrome for the desktop-entry ids Chrome and Chromium have on a Linux desktop
    // ("google-chrome", "chromium", "chromium-browser", "org.chromium.Chromium"); none for no id
    // or an unknown one.
    static std::optional<MeetingBrowser> browser(std::optional<std::string_view> bundleID);

    std::string_view bundleID() const;
    std::string_view displayName() const;

  private:
    Value value_;
};

}  // namespace vz
