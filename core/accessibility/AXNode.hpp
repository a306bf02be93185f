#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vz {

// An accessibility element in memory: its attributes in typed maps and its children in a list.
// The builders make the shapes the menu walk reads (an application with a menu bar and windows,
// menus, menu items) and the parts of a web page the meeting probes read (windows, web areas with
// their address, controls), so that the walk, the press, the menu reader and the probes run over
// a synthetic app. A plain value: copies are independent.
struct AXNode {
    template <class T>
    using Map = std::map<std::string, T, std::less<>>;
    using Set = std::set<std::string, std::less<>>;

    // The fields as a caller gives them. An empty id becomes the title, else the role, else
    // "node"; the role and title are stored as "AXRole" and "AXTitle", and `enabled` as
    // "AXEnabled", over any entries of the passed maps.
    struct Init {
        std::string id{};
        std::optional<std::int32_t> pid{};
        std::optional<std::string> role{};
        std::optional<std::string> title{};
        std::optional<bool> enabled{};
        Map<std::string> strings{};
        Map<bool> bools{};
        Map<std::int64_t> ints{};
        Map<std::int64_t> rangeLengths{};
        Map<AXNode> elementAttributes{};
        Map<std::vector<AXNode>> elementLists{};
        std::vector<AXNode> children{};
        bool failsReads = false;
        Map<std::string> urls{};
        Set settable{};
        std::optional<double> delay{};
    };

    AXNode() = default;
    explicit AXNode(Init init);

    // The name of the node.
    std::string id{};
    // The owning process; none means the process whose application the node was reached from.
    std::optional<std::int32_t> pid{};
    Map<std::string> strings{};
    Map<bool> bools{};
    Map<std::int64_t> ints{};
    Map<std::int64_t> rangeLengths{};
    Map<std::string> urls{};
    Map<AXNode> elementAttributes{};
    // Element-list attributes other than the children.
    Map<std::vector<AXNode>> elementLists{};
    // The "AXChildren" list.
    std::vector<AXNode> children{};
    // A source answers every read of the node with nothing and refuses every press of it.
    bool failsReads = false;
    // The Boolean attributes a source lets clients write (a write of any other attribute is
    // refused: unsupported when the node lacks it, failed when it has it).
    Set settable{};
    // Seconds each message to the node takes; a source reports it to its delay hook.
    std::optional<double> delay{};

    // An application ("app") whose "AXMenuBar" is a node "menubar" holding the menus, and whose
    // "AXWindows" are the windows. The application itself has no children.
    static AXNode app(std::vector<AXNode> menus, std::vector<AXNode> windows = {});
    // A menu-bar item (enabled) whose one child, "<title>.menu", is the menu with the items.
    static AXNode menu(const std::string& title, std::vector<AXNode> items);
    // A menu item; "AXMenuItemCmdModifiers" is always set, the other attributes when given.
    static AXNode item(const std::string& title, std::optional<bool> enabled = std::nullopt,
                       std::optional<std::string> cmdChar = std::nullopt, int modifiers = 0,
                       std::optional<std::string> mark = std::nullopt);

    // A window ("AXWindow") with a title and the given children.
    static AXNode window(const std::string& title, std::vector<AXNode> children);
    // A web area ("AXWebArea") whose "AXURL" is the address, holding the page's elements.
    static AXNode webArea(const std::string& url, std::vector<AXNode> children);
    // A control of a web page: the role ("AXButton", "AXCheckBox", ...) and the label the page
    // gives it as "AXDescription"; `value` is its "AXValue" (a check box's or toggle's state).
    static AXNode control(const std::string& role, const std::string& label,
                          std::optional<std::int64_t> value = std::nullopt);

    bool operator==(const AXNode&) const;
};

}  // namespace vz
