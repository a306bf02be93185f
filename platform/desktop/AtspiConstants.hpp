#pragma once

#include <cstdint>

// The numbers of the desktop accessibility protocol that the menu reader and the focus read use.
namespace vz::atspi {

// Roles.
inline constexpr std::int64_t roleCheckMenuItem = 8;
inline constexpr std::int64_t roleDialog = 16;
inline constexpr std::int64_t roleFiller = 20;
inline constexpr std::int64_t roleFrame = 23;
inline constexpr std::int64_t roleGlassPane = 24;
inline constexpr std::int64_t roleInternalFrame = 28;
inline constexpr std::int64_t roleLayeredPane = 30;
inline constexpr std::int64_t roleMenu = 33;
inline constexpr std::int64_t roleMenuBar = 34;
inline constexpr std::int64_t roleMenuItem = 35;
inline constexpr std::int64_t roleOptionPane = 36;
inline constexpr std::int64_t rolePanel = 39;
inline constexpr std::int64_t rolePasswordText = 40;
inline constexpr std::int64_t rolePopupMenu = 41;
inline constexpr std::int64_t roleRadioMenuItem = 45;
inline constexpr std::int64_t roleRootPane = 46;
inline constexpr std::int64_t roleScrollPane = 49;
inline constexpr std::int64_t roleSeparator = 50;
inline constexpr std::int64_t roleSplitPane = 53;
inline constexpr std::int64_t roleTearoffMenuItem = 59;
inline constexpr std::int64_t roleViewport = 68;
inline constexpr std::int64_t roleWindow = 69;

// State bits (bit n of the 64-bit state set).
inline constexpr int stateActive = 1;
inline constexpr int stateChecked = 4;
inline constexpr int stateDefunct = 6;
inline constexpr int stateEnabled = 8;
inline constexpr int stateFocused = 12;
inline constexpr int stateModal = 16;
inline constexpr int stateShowing = 25;
inline constexpr int stateVisible = 30;
inline constexpr int stateManagesDescendants = 31;
inline constexpr int stateCheckable = 41;

inline bool has(std::uint64_t states, int bit) {
    return (states >> bit) & 1U;
}

// Where every application keeps its root object.
inline constexpr const char* rootPath = "/org/a11y/atspi/accessible/root";

}  // namespace vz::atspi
