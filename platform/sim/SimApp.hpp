#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/sim/SimElement.hpp"

namespace vz {

// A menu item to add to a simulated menu, with the attributes the platform's menus carry.
struct SimMenuItem {
    std::string title;
    // "AXDescription", read when the title is empty.
    std::optional<std::string> description{};
    bool enabled = true;
    // "AXMenuItemCmdChar".
    std::optional<std::string> key{};
    // "AXMenuItemCmdModifiers": 1 Shift, 2 Option, 4 Control, 8 no Command key.
    int modifiers = 0;
    // "AXMenuItemCmdGlyph" and "AXMenuItemCmdVirtualKey".
    std::optional<int> glyph{};
    std::optional<int> virtualKey{};
    // "AXMenuItemMarkChar".
    std::optional<std::string> mark{};
    // "AXIdentifier".
    std::optional<std::string> identifier{};
};

// A running app of the simulated desktop: its process id, bundle id and name, its application
// element with the menu bar ("AXMenuBar") and windows ("AXWindows"), and the delay each message
// to it takes. Menu bars keep the home platform's shape: the system menu first, then the app's
// own menu, then its other menus.
class SimApp {
  public:
    SimApp(const SimApp&) = delete;
    SimApp& operator=(const SimApp&) = delete;

    std::int32_t pid() const { return pid_; }
    const std::optional<std::string>& bundleID() const { return bundleID_; }
    const std::string& name() const { return name_; }
    SimDesktop& desktop() const { return desktop_; }

    // The "AXApplication" element.
    SimElement& application() const { return *application_; }
    // The "AXMenuBar" element; its children are the menu-bar items.
    SimElement& menuBar() const { return *menuBar_; }

    // Adds a top-level menu at the end of the bar; answers its "AXMenu" element.
    SimElement& addMenu(std::string title);
    // The "AXMenu" element of the top-level menu with that title; none when there is none.
    SimElement* menu(std::string_view title) const;
    SimElement& addItem(SimElement& menu, const SimMenuItem& item);
    // Adds an item that opens a submenu; answers the submenu's "AXMenu" element.
    SimElement& addSubmenu(SimElement& menu, std::string title);
    SimElement& addSeparator(SimElement& menu);
    SimElement& addWindow(std::string title);
    // The menu item (or menu-bar item) reached through these titles; none when there is none.
    SimElement* item(const std::vector<std::string>& path) const;

    // Seconds each message to the app takes (elements may override it).
    void setMessageDelay(double seconds);
    double messageDelay() const;

  private:
    friend class SimDesktop;
    friend class SimElement;
    SimApp(SimDesktop& desktop, std::int32_t pid, std::optional<std::string> bundleID,
           std::string name);

    SimElement& make(SimElement* parent, std::string role);

    SimDesktop& desktop_;
    std::int32_t pid_;
    std::optional<std::string> bundleID_;
    std::string name_;
    double messageDelay_ = 0;
    std::vector<std::unique_ptr<SimElement>> elements_;
    SimElement* application_ = nullptr;
    SimElement* menuBar_ = nullptr;
};

}  // namespace vz
