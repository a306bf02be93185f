#pragma once

#include <mutex>

#include "platform/api/SymbolicHotKeys.hpp"

namespace vz {

// The system's shortcut table in memory: a few common shortcuts unless a test sets its own, and
// a switch for a table that cannot be read.
class SimSymbolicHotKeys final : public SymbolicHotKeys {
  public:
    std::optional<std::vector<SymbolicHotKeyEntry>> copySymbolicHotKeys() const override;

    void setEntries(std::vector<SymbolicHotKeyEntry> entries);
    void setReadable(bool readable);
    // Turns every entry with this key code and modifier mask on or off.
    void setEnabled(std::int64_t keyCode, std::int64_t modifiers, bool enabled);

    // An entry as the system writes one.
    static SymbolicHotKeyEntry entry(std::int64_t keyCode, std::int64_t modifiers, bool enabled);
    // Spotlight (⌘Space), Finder search (⌥⌘Space), the previous input source (⌃Space), the next
    // input source (⌃⌥Space, off), Mission Control (⌃↑) and the screenshot keys (⇧⌘3, ⇧⌘4, ⇧⌘5).
    static std::vector<SymbolicHotKeyEntry> standardTable();

  private:
    mutable std::mutex mutex_;
    std::vector<SymbolicHotKeyEntry> entries_ = standardTable();
    bool readable_ = true;
};

}  // namespace vz
