/*
 * Builds accessibility nodes in memory. The constructor moves the caller's Init fields in, fills
 * in a missing id, and writes role, title and enabled into the typed maps. The static builders
 * combine such nodes into an application with its menu bar and windows, menu-bar items with their
 * menus, menu items, windows, web areas and page controls. Equality compares every field, children
 * and nested nodes included.
 */
#include "core/accessibility/AXNode.hpp"

namespace vz {

AXNode::AXNode(Init init)
    : id(std::move(init.id)),
      pid(init.pid),
      strings(std::move(init.strings)),
      bools(std::move(init.bools)),
      ints(std::move(init.ints)),
      rangeLengths(std::move(init.rangeLengths)),
      urls(std::move(init.urls)),
      elementAttributes(std::move(init.elementAttributes)),
      elementLists(std::move(init.elementLists)),
      children(std::move(init.children)),
      failsReads(init.failsReads),
      settable(std::move(init.settable)),
      delay(init.delay) {
    // The id falls back to the title, then the role, then "node": Init{.role = "AXMenu"} with no
    // id or title gets the id "AXMenu".
    if (id.empty()) {
        id = init.title ? *init.title : init.role ? *init.role : "node";
    }
    // insert_or_assign lets the Init's role win over any "AXRole" already in the passed strings
    // map; title and enabled are written the same way.
    if (init.role) {
        strings.insert_or_assign("AXRole", *init.role);
    }
    if (init.title) {
        strings.insert_or_assign("AXTitle", *init.title);
    }
    if (init.enabled) {
        bools.insert_or_assign("AXEnabled", *init.enabled);
    }
}

AXNode AXNode::app(std::vector<AXNode> menus, std::vector<AXNode> windows) {
    // The bar is held only in the application's "AXMenuBar" element attribute, not in its
    // children, so a walk reaches the menus by reading that attribute first.
    AXNode bar({.id = "menubar", .role = "AXMenuBar", .children = std::move(menus)});
    Map<AXNode> attributes;
    attributes.emplace("AXMenuBar", std::move(bar));
    Map<std::vector<AXNode>> lists;
    lists.emplace("AXWindows", std::move(windows));
    return AXNode({.id = "app",
                   .role = "AXApplication",
                   .elementAttributes = std::move(attributes),
                   .elementLists = std::move(lists)});
}

AXNode AXNode::menu(const std::string& title, std::vector<AXNode> items) {
    // For title "File" the result is a bar item with id "File" whose single child, "File.menu",
    // holds the items.
    AXNode list({.id = title + ".menu", .role = "AXMenu", .children = std::move(items)});
    std::vector<AXNode> children;
    children.push_back(std::move(list));
    return AXNode({.id = title,
                   .role = "AXMenuBarItem",
                   .title = title,
                   .enabled = true,
                   .children = std::move(children)});
}

AXNode AXNode::item(const std::string& title, std::optional<bool> enabled,
                    std::optional<std::string> cmdChar, int modifiers,
                    std::optional<std::string> mark) {
    // An unset `enabled` leaves no "AXEnabled" entry, so a read of it is absent rather than false.
    AXNode node({.id = title, .role = "AXMenuItem", .title = title, .enabled = enabled});
    if (cmdChar) {
        node.strings.insert_or_assign("AXMenuItemCmdChar", std::move(*cmdChar));
    }
    // The modifiers are written even when 0, unlike the command character and the mark, which are
    // written only when given.
    node.ints.insert_or_assign("AXMenuItemCmdModifiers", modifiers);
    if (mark) {
        node.strings.insert_or_assign("AXMenuItemMarkChar", std::move(*mark));
    }
    return node;
}

AXNode AXNode::window(const std::string& title, std::vector<AXNode> children) {
    // No id is passed, so the constructor takes the title as the id.
    return AXNode({.role = "AXWindow", .title = title, .children = std::move(children)});
}

AXNode AXNode::webArea(const std::string& url, std::vector<AXNode> children) {
    // The address is both the id and the "AXURL" entry, which lives in the urls map, not in
    // strings.
    AXNode node({.id = url, .role = "AXWebArea", .children = std::move(children)});
    node.urls.insert_or_assign("AXURL", url);
    return node;
}

AXNode AXNode::control(const std::string& role, const std::string& label,
                       std::optional<std::int64_t> value) {
    // The label serves as the id and as "AXDescription"; the control gets no "AXTitle".
    AXNode node({.id = label, .role = role, .strings = {{"AXDescription", label}}});
    if (value) {
        node.ints.insert_or_assign("AXValue", *value);
    }
    return node;
}

// Children and element attributes are compared recursively through this same operator.
bool AXNode::operator==(const AXNode& other) const {
    return id == other.id && pid == other.pid && strings == other.strings && bools == other.bools &&
           ints == other.ints && rangeLengths == other.rangeLengths && urls == other.urls &&
           elementAttributes == other.elementAttributes && elementLists == other.elementLists &&
           children == other.children && failsReads == other.failsReads &&
           settable == other.settable && delay == other.delay;
}

}  // namespace vz
