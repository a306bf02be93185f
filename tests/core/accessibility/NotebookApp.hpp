#pragma once

// A small note-taking app in memory, shared by the tests of the menu walk, the menu reader and
// the row choice.

#include <optional>
#include <string>
#include <vector>

#include "core/accessibility/AXNode.hpp"
#include "core/accessibility/AXNodeSource.hpp"

namespace vz::notebook {

constexpr std::int32_t pid = 4100;
constexpr std::int32_t ownPid = 77;

inline AXNode separator() {
    return AXNode::item("");
}

inline AXNode key(const std::string& title, const std::string& cmdChar, int modifiers = 0) {
    return AXNode::item(title, true, cmdChar, modifiers);
}

inline AXNode withIdentifier(AXNode node, const std::string& identifier) {
    node.strings.insert_or_assign("AXIdentifier", identifier);
    return node;
}

// A menu item that opens a submenu.
inline AXNode submenu(const std::string& title, std::vector<AXNode> items) {
    AXNode entry = AXNode::item(title, true);
    entry.children.push_back(AXNode({.id = title + ".menu", .role = "AXMenu", .children = items}));
    return entry;
}

//  0 Apple      About This Mac
//  1 Notebook   About Notebook, Settings… ⌘, | Hide Notebook ⌘H, Quit Notebook ⌘Q
//  2 File       New Note ⌘N, Open… ⌘O, Open Recent ▸ | Export…, Export as PDF…, Duplicate Note
//               | Print… ⌘P
//  3 Edit       Undo Typing “hello” ⌘Z, Redo ⇧⌘Z | Copy ⌘C, Paste ⌘V | Find ▸, Check Spelling
//  4 View       Show Sidebar ⌃⌘S, Hide Toolbar ⌥⌘T | Actual Size (disabled) ⌘0,
//               Zoom In ⌘+, Zoom Out ⌘-
//  5 Format     Bold ⌘B, Italic ⌘I, Font ▸ Size ▸ (Bigger, Smaller, More ▸ Huge)
//  6 Window     Minimize ⌘M, Zoom | Bring All to Front | Note 1 ✓, Note 2
//  7 Help       "Search" (a description), Notebook Help
inline AXNode app() {
    return AXNode::app(
        {
            AXNode::menu("Apple", {AXNode::item("About This Mac")}),
            AXNode::menu("Notebook",
                         {AXNode::item("About Notebook"), key("Settings…", ","), separator(),
                          withIdentifier(key("Hide Notebook", "h"), "hide:"),
                          withIdentifier(key("Quit Notebook", "q"), "terminate:")}),
            AXNode::menu("File",
                         {key("New Note", "n"), key("Open…", "o"),
                          submenu("Open Recent", {withIdentifier(AXNode::item("report.txt"),
                                                                 "_openRecentDocument:")}),
                          separator(), AXNode::item("Export…"), AXNode::item("Export as PDF…"),
                          AXNode::item("Duplicate Note"), separator(), key("Print…", "p")}),
            AXNode::menu("Edit", {key("Undo Typing “hello”", "z"), key("Redo", "z", 1), separator(),
                                  key("Copy", "c"), key("Paste", "v"), separator(),
                                  submenu("Find", {key("Find…", "f"), key("Find Next", "g"),
                                                   key("Find and Replace…", "f", 2)}),
                                  AXNode::item("Check Spelling")}),
            AXNode::menu("View", {key("Show Sidebar", "s", 4), key("Hide Toolbar", "t", 2),
                                  separator(), AXNode::item("Actual Size", false, "0"),
                                  key("Zoom In", "+"), key("Zoom Out", "-")}),
            AXNode::menu(
                "Format",
                {key("Bold", "b"), key("Italic", "i"),
                 submenu("Font", {submenu("Size", {AXNode::item("Bigger"), AXNode::item("Smaller"),
                                                   submenu("More", {AXNode::item("Huge")})})})}),
            AXNode::menu("Window", {key("Minimize", "m"), AXNode::item("Zoom"), separator(),
                                    AXNode::item("Bring All to Front"), separator(),
                                    AXNode::item("Note 1", true, std::nullopt, 0, "✓"),
                                    AXNode::item("Note 2")}),
            AXNode::menu("Help",
                         {AXNode({.role = "AXMenuItem",
                                  .strings = {{"AXTitle", ""}, {"AXDescription", "Search"}}}),
                          AXNode::item("Notebook Help")}),
        },
        {AXNode({.role = "AXWindow", .title = "Note 1"}),
         AXNode({.role = "AXWindow", .title = "Note 2"})});
}

// A source that presents the app under `pid`, this program being `ownPid`.
inline AXNodeSource source() {
    AXNodeSource made(pid, app());
    made.setOwnProcessID(ownPid);
    return made;
}

}  // namespace vz::notebook
