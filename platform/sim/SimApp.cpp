/*
 * Builds and queries the element tree of one simulated app. make creates an element, gets its
 * token from the desktop and keeps ownership in elements_, so references handed out stay valid
 * while the app lives. The constructor makes the application element as the root with its menu
 * bar; each menu hangs as an AXMenu child under a menu-bar item or menu item, which is the shape
 * menu and item walk. Public methods lock the desktop mutex even when called from another locked
 * method, so that mutex must let the same thread lock it again.
 */
#include "platform/sim/SimApp.hpp"

#include "platform/sim/SimDesktop.hpp"

namespace vz {

namespace {

constexpr std::string_view titleAttribute = "AXTitle";

bool hasTitle(const SimElement& element, std::string_view title) {
    auto text = element.text(titleAttribute);
    // An element with no title never matches, even when the searched title is empty.
    return text && *text == title;
}

}  // namespace

SimApp::SimApp(SimDesktop& desktop, std::int32_t pid, std::optional<std::string> bundleID,
               std::string name)
    : desktop_(desktop), pid_(pid), bundleID_(std::move(bundleID)), name_(std::move(name)) {
    // No parent is given, so the application element is the root of the tree.
    application_ = &make(nullptr, "AXApplication");
    application_->setText("AXTitle", name_);
    menuBar_ = &application_->addChild("AXMenuBar");
    // AXWindows starts as an empty list, so it can be read before any window exists.
    application_->setElement("AXMenuBar", *menuBar_);
    application_->setElements("AXWindows", {});
}

SimElement& SimApp::make(SimElement* parent, std::string role) {
    std::lock_guard lock(desktop_.mutex());
    auto element = std::unique_ptr<SimElement>(new SimElement(*this, 0, parent));
    // The token starts at 0 and is replaced by the desktop's registration before the element is
    // returned.
    element->token_ = desktop_.registerElement(element.get());
    element->setText("AXRole", std::move(role));
    elements_.push_back(std::move(element));
    return *elements_.back();
}

SimElement& SimApp::addMenu(std::string title) {
    std::lock_guard lock(desktop_.mutex());
    SimElement& barItem = menuBar_->addChild("AXMenuBarItem");
    barItem.setText("AXTitle", title);
    barItem.setBool("AXEnabled", true);
    barItem.addAction("AXPress");
    // This menu is the bar item's first child, which menu and item rely on when they take front().
    SimElement& menu = barItem.addChild("AXMenu");
    return menu;
}

SimElement* SimApp::menu(std::string_view title) const {
    std::lock_guard lock(desktop_.mutex());
    for (SimElement* barItem : menuBar_->children()) {
        // With two bar items of the same title, the first one that has a menu wins.
        if (hasTitle(*barItem, title) && !barItem->children().empty()) {
            return barItem->children().front();
        }
    }
    return nullptr;
}

SimElement& SimApp::addItem(SimElement& menu, const SimMenuItem& item) {
    std::lock_guard lock(desktop_.mutex());
    SimElement& element = menu.addChild("AXMenuItem");
    element.setText("AXTitle", item.title);
    if (item.description) {
        element.setText("AXDescription", *item.description);
    }
    element.setBool("AXEnabled", item.enabled);
    if (item.key) {
        element.setText("AXMenuItemCmdChar", *item.key);
    }
    element.setNumber("AXMenuItemCmdModifiers", item.modifiers);
    if (item.glyph) {
        element.setNumber("AXMenuItemCmdGlyph", *item.glyph);
    }
    if (item.virtualKey) {
        element.setNumber("AXMenuItemCmdVirtualKey", *item.virtualKey);
    }
    if (item.mark) {
        element.setText("AXMenuItemMarkChar", *item.mark);
    }
    if (item.identifier) {
        element.setText("AXIdentifier", *item.identifier);
    }
    element.addAction("AXPress");
    return element;
}

SimElement& SimApp::addSubmenu(SimElement& menu, std::string title) {
    std::lock_guard lock(desktop_.mutex());
    // Submenu entries get addItem's defaults: enabled, modifiers 0, no shortcut, and an AXPress
    // action.
    SimElement& entry = addItem(menu, SimMenuItem{.title = std::move(title)});
    return entry.addChild("AXMenu");
}

SimElement& SimApp::addSeparator(SimElement& menu) {
    std::lock_guard lock(desktop_.mutex());
    SimElement& element = menu.addChild("AXMenuItem");
    // No AXPress action is added to a separator, unlike addItem.
    element.setText("AXTitle", "");
    element.setBool("AXEnabled", false);
    return element;
}

SimElement& SimApp::addWindow(std::string title) {
    std::lock_guard lock(desktop_.mutex());
    SimElement& window = application_->addChild("AXWindow");
    window.setText("AXTitle", std::move(title));
    std::vector<SimElement*> windows;
    // AXWindows is rebuilt from every AXWindow child on each call, keeping child order.
    for (SimElement* child : application_->children()) {
        if (child->text("AXRole") == "AXWindow") {
            windows.push_back(child);
        }
    }
    application_->setElements("AXWindows", std::move(windows));
    return window;
}

SimElement* SimApp::item(const std::vector<std::string>& path) const {
    std::lock_guard lock(desktop_.mutex());
    SimElement* current = menuBar_;
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Below the bar, an item's children are reached through its menu.
        const SimElement* level = current;
        // Example: for the path File then Save, step 0 finds the bar item File, and step 1
        // searches the children of its first child (its AXMenu) for Save.
        if (i > 0) {
            if (current->children().empty()) {
                return nullptr;
            }
            level = current->children().front();
        }
        SimElement* next = nullptr;
        for (SimElement* child : level->children()) {
            if (hasTitle(*child, path[i])) {
                next = child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        current = next;
    }
    // An empty path answers none rather than the menu bar.
    return path.empty() ? nullptr : current;
}

void SimApp::setMessageDelay(double seconds) {
    std::lock_guard lock(desktop_.mutex());
    messageDelay_ = seconds;
}

double SimApp::messageDelay() const {
    std::lock_guard lock(desktop_.mutex());
    return messageDelay_;
}

}  // namespace vz
