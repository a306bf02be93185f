#pragma once

#include <map>
#include <mutex>

#include "platform/api/KeyboardLayout.hpp"

namespace vz {

// A keyboard in memory: the US layout unless a test says otherwise. `setCurrentText` gives a key
// another text on the current layout (or none), as a non-Latin or a national layout would; the
// ASCII-capable layout stays US. `setReadable(false)` makes every read answer none.
class SimKeyboardLayout final : public KeyboardLayout {
  public:
    static constexpr const char* usLayoutID = "com.apple.keylayout.US";

    std::optional<std::string> currentLayoutID() const override;
    std::optional<std::string> currentLayoutText(std::uint32_t keyCode) const override;
    std::optional<std::string> asciiCapableLayoutText(std::uint32_t keyCode) const override;

    void setCurrentLayoutID(std::optional<std::string> id);
    void setCurrentText(std::uint32_t keyCode, std::optional<std::string> text);
    // Back to the US layout with no overrides.
    void resetToUS();
    void setReadable(bool readable);

    // What the US layout types for a key without modifiers.
    static std::optional<std::string> usText(std::uint32_t keyCode);

  private:
    mutable std::mutex mutex_;
    std::optional<std::string> layoutID_ = std::string(usLayoutID);
    std::map<std::uint32_t, std::optional<std::string>> overrides_;
    bool readable_ = true;
};

}  // namespace vz
