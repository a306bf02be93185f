#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vz {

// A browser in which calls on the web are looked for. Chrome stands for the Chrome family, which
// on a Linux desktop is two browsers of their own names: Google Chrome and Chromium. Compared as
// its `Value`, so a Chromium is a Chrome wherever the family is meant.
class MeetingBrowser {
  public:
    enum Value { chrome, safari };
    // Which browser of the Chrome family holds the tab.
    enum class Member : std::uint8_t { googleChrome, chromium };

    constexpr MeetingBrowser(Value value = chrome, Member member = Member::googleChrome)
        : value_(value), member_(value == chrome ? member : Member::googleChrome) {}
    constexpr operator Value() const { return value_; }

    static constexpr std::array<Value, 2> allCases() { return {chrome, safari}; }

    // The first browser whose bundle id equals the given one exactly (letter case counts), or
    // the browser of the desktop-entry ids Google Chrome and Chromium have on a Linux desktop
    // ("google-chrome"; "chromium", "chromium-browser", "org.chromium.Chromium"); none for no id
    // or an unknown one.
    static std::optional<MeetingBrowser> browser(std::optional<std::string_view> bundleID);

    std::string_view bundleID() const;
    // The browser as its user knows it: "Chrome", "Chromium" or "Safari".
    std::string_view displayName() const;
    constexpr bool isChromium() const { return member_ == Member::chromium; }

  private:
    Value value_;
    Member member_;
};

}  // namespace vz
