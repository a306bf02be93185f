/*
 * Presents an application's menus, read over the accessibility bus, as AX-style elements:
 * application, windows, menu bar, menu items and submenus, each answering attribute queries, with
 * presses of menu items carried out. Each createApplication starts a Snapshot, an append-only
 * vector of Nodes, and every element's token packs the snapshot's serial with a node index. Nodes
 * are filled lazily as attributes are asked for. readWindows, findMenuBar and expand batch their
 * bus calls level by level, and results and failures are cached so nothing is read twice. A press
 * checks for a modal window, finds the item as it stands now, sends the action, then hands a
 * background watch (settleMenus) the job of closing the menus the app left open.
 */
#include "platform/desktop/AtspiAccessibility.hpp"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "platform/desktop/AtspiConstants.hpp"
#include "platform/desktop/AtspiKeyBinding.hpp"

namespace vz {

namespace {

// Stands for "no node" in every index field (parent, submenu, owner, bar and the synthetic menus)
// and as clickedBar's "use the bar read" answer.
constexpr std::uint32_t none = UINT32_MAX;
// At most this many children, and this deep below a window, are looked through for its menu bar.
constexpr std::int64_t searchChildLimit = 64;
// Levels below each window that findMenuBar looks through before it moves to the next window.
constexpr int searchDepth = 4;
// How deep below its window the bar a person clicks is looked for, where the bar read is not it.
constexpr int clickedBarDepth = 6;

using Attribute = Expected<std::optional<AXAttributeValue>, AXError>;

// Maps a transport failure to the AX error callers see; refused, and anything the switch does not
// name, falls through to the generic failure.
AXError errorFor(AtspiFailure failure) {
    switch (failure) {
        case AtspiFailure::timedOut:
            return AXError::cannotComplete;
        case AtspiFailure::vanished:
            return AXError::invalidUIElement;
        case AtspiFailure::unreachable:
            return AXError::apiDisabled;
        case AtspiFailure::refused:
            break;
    }
    return AXError::failure;
}

// A present value, as opposed to noValue (the attribute exists but is empty) or unsupported (the
// element has no such attribute).
Attribute value(AXAttributeValue v) {
    return std::optional<AXAttributeValue>(std::move(v));
}

Attribute text(std::string s) {
    return value(AXAttributeValue{std::move(s)});
}

Attribute noValue() {
    return unexpected(AXError::noValue);
}

Attribute unsupported() {
    return unexpected(AXError::attributeUnsupported);
}

// A node of either role is itself a menu: its children are items, so hasSubmenu, containerOf and
// expand treat it as a container rather than an entry.
bool isMenuContainer(std::int64_t role) {
    return role == atspi::roleMenu || role == atspi::rolePopupMenu;
}

// The bar, a menu or an item of one: where the focus is while an app's menus are open.
bool isMenuPart(std::int64_t role) {
    // Used only by the settle watch: focus on any of these roles means the app's menus still hold
    // the keyboard.
    return role == atspi::roleMenuBar || role == atspi::roleMenu || role == atspi::rolePopupMenu ||
           role == atspi::roleMenuItem || role == atspi::roleCheckMenuItem ||
           role == atspi::roleRadioMenuItem || role == atspi::roleTearoffMenuItem;
}

// Roles whose children may hold a window's menu bar.
bool mayHoldMenuBar(std::int64_t role) {
    // Only such containers are descended into by findMenuBar; clickedBar also lets scroll panes
    // and viewports through.
    switch (role) {
        case atspi::roleFiller:
        case atspi::roleFrame:
        case atspi::roleWindow:
        case atspi::roleDialog:
        case atspi::rolePanel:
        case atspi::roleRootPane:
        case atspi::roleLayeredPane:
        case atspi::roleGlassPane:
        case atspi::roleInternalFrame:
        case atspi::roleOptionPane:
        case atspi::roleSplitPane:
            return true;
        default:
            return false;
    }
}

// None when the reply carries a value, of whatever type, rather than a failure.
std::optional<AtspiFailure> failureOf(const AtspiReply& reply) {
    if (const auto* failure = replyAs<AtspiFailure>(reply)) {
        return *failure;
    }
    return std::nullopt;
}

// Whether the object still stands for the item of `name` read before: it answers with that
// name and is not defunct. None when the app did not answer in time.
std::optional<bool> standsFor(const AtspiReply& nameReply, const AtspiReply& statesReply,
                              const std::string& name) {
    // A timed-out name gives none so each caller picks its own default: currentItem's first pass
    // treats a busy app as unchanged, while its re-matching treats it as no match.
    if (failureOf(nameReply) == AtspiFailure::timedOut) {
        return std::nullopt;
    }
    // Names were stored bounded, so the fresh name is bounded the same way before comparing; a
    // states reply that failed does not count as defunct.
    const auto* now = replyAs<std::string>(nameReply);
    const auto* states = replyAs<std::uint64_t>(statesReply);
    return now && AtspiAccessibility::bounded(*now) == name &&
           !(states && atspi::has(*states, atspi::stateDefunct));
}

}  // namespace

// Cuts the text to at most maxTextBytes without splitting a UTF-8 character. With a limit of 4,
// "abcé!" (a b c C3 A9 !) has text[4] = A9, a continuation byte, so end steps back to 3 and the
// result is "abc".
std::string AtspiAccessibility::bounded(std::string_view text) {
    if (text.size() <= maxTextBytes) {
        return std::string(text);
    }
    std::size_t end = maxTextBytes;
    // text[end] is the first byte dropped; while it has the 10xxxxxx form the cut would fall
    // inside a character, so end moves back until the cut is before that character's lead byte.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;  // not inside a character
    }
    return std::string(text.substr(0, end));
}

// One object read from the bus, or one element this layer adds.
struct AtspiAccessibility::Node {
    // Decides which attributes copyAttributeValue answers and how; window, menuBar and submenu are
    // assigned after a node is read, the others at creation.
    enum class Kind : std::uint8_t {
        application,
        window,
        menuBar,
        systemMenu,
        applicationMenu,
        entry,      // an object of the app below its menu bar (items, menus, separators)
        submenu,    // the menu element standing for an entry's submenu
        searching,  // an object looked through for the menu bar
    };

    // Entry unless set otherwise: expand makes entry or searching nodes, readWindows and
    // findMenuBar relabel them as window or menuBar.
    Kind kind = Kind::entry;
    // The object on the bus; empty for the synthetic nodes (application until readWindows sets it,
    // systemMenu, applicationMenu, submenu).
    AtspiRef ref{};
    // Index of the node this one was read below; only the application node and nodes made without
    // a parent keep none.
    std::uint32_t parent = none;
    // Read from the bus.
    std::int64_t role = -1;
    // Stored bounded; none when the name read failed.
    std::optional<std::string> name{};
    std::optional<std::string> description{};
    // Read only during a menus reading and only for nodes with no children; parsed anew by
    // AtspiKeyBinding on each shortcut query.
    std::optional<std::string> keyBinding{};
    std::optional<std::uint64_t> states{};
    // −1 until read; findMenuBar, clickedBar and read-ahead only descend into nodes with a
    // positive count.
    std::int64_t childCount = -1;
    // The object could not be read at all.
    std::optional<AtspiFailure> failure{};
    // The object's children, once read; or why they could not be.
    std::optional<std::vector<std::uint32_t>> children{};
    // Set instead of children when the listing failed, so later calls return the cached error
    // rather than asking the bus again.
    std::optional<AtspiFailure> childrenFailure{};
    // For an entry: the menu element of its submenu, once asked for; for that menu: its entry.
    std::uint32_t submenu = none;
    // Set only on submenu nodes: the entry whose submenu they stand for.
    std::uint32_t owner = none;
    // Set when the bar lists the entry; makes it report AXMenuBarItem and lets submenuChildren
    // read ahead below it.
    bool isTop = false;

    bool isSeparator() const { return role == atspi::roleSeparator; }
    // An unread count of −1 counts as no submenu.
    bool hasSubmenu() const { return isMenuContainer(role) || childCount > 0; }
    bool hasState(int bit) const { return states && atspi::has(*states, bit); }
};

// One read of one app, made by createApplication and kept until evicted. Nodes are only ever
// appended, so indices stay valid for the snapshot's life, but add may move the vector and so
// invalidates any Node reference taken before it.
struct AtspiAccessibility::Snapshot {
    // Never 0; the high half of every element token of this snapshot.
    std::uint32_t serial = 0;
    std::int32_t pid = 0;
    // Start of the read-ahead time budget checked by mayReadAhead.
    std::chrono::steady_clock::time_point started;
    // The app's bus connection, found once by readWindows.
    std::optional<std::string> bus;
    std::vector<Node> nodes;
    // Indices of the root's children, once read; readWindows returns early whenever this is set.
    std::optional<std::vector<std::uint32_t>> windows;
    std::optional<std::string> appName;
    // Set before the search runs, so a search that finds no bar is not repeated and bar stays
    // none.
    bool barSearched = false;
    std::uint32_t bar = none;
    // Whether a modal window of the app keeps its menus out of reach, once asked.
    std::optional<bool> blocked;
    // The bar a person clicks where it is not the one read, once looked for.
    bool clickedBarSearched = false;
    // Stays none when no other bar was found or the bar read is itself drawn.
    std::uint32_t clickedBar = none;
    std::uint32_t systemMenu = none;
    std::uint32_t applicationMenu = none;

    // Returns the index of the appended node.
    std::uint32_t add(Node node) {
        nodes.push_back(std::move(node));
        return static_cast<std::uint32_t>(nodes.size() - 1);
    }

    // The node whose children are an entry's submenu items: the entry itself (a menu), or the
    // one menu it holds (toolkits that put a popup menu below the item).
    std::uint32_t containerOf(std::uint32_t entry) const {
        // A menu bar or a menu is its own container; an item whose only child is a menu (a toolkit
        // that hangs a popup below the item) has that child as container. Any other item, or one
        // not yet read, is its own.
        const Node& node = nodes[entry];
        if (node.kind == Node::Kind::menuBar || isMenuContainer(node.role) || !node.children ||
            node.children->size() != 1) {
            return entry;
        }
        const std::uint32_t only = node.children->front();
        return isMenuContainer(nodes[only].role) ? only : entry;
    }

    // The entries of a container as the home platform shows them: tear-off items dropped, and
    // items without the visible state dropped when the toolkit marks its visible items so.
    std::vector<std::uint32_t> entriesOf(std::uint32_t container) const {
        // An unread container gives no entries rather than reading.
        std::vector<std::uint32_t> out;
        const Node& node = nodes[container];
        if (!node.children) {
            return out;
        }
        // Visibility filtering applies only when at least one child carries the visible state; a
        // toolkit that never sets it would otherwise lose every item.
        const bool marksVisible = std::any_of(
            node.children->begin(), node.children->end(),
            [&](std::uint32_t child) { return nodes[child].hasState(atspi::stateVisible); });
        for (std::uint32_t child : *node.children) {
            const Node& entry = nodes[child];
            if (entry.role == atspi::roleTearoffMenuItem) {
                continue;
            }
            // An item whose states could not be read is kept.
            if (marksVisible && entry.states && !entry.hasState(atspi::stateVisible)) {
                continue;
            }
            out.push_back(child);
        }
        return out;
    }
};

// Default Limits.
AtspiAccessibility::AtspiAccessibility(std::shared_ptr<AtspiTransport> transport,
                                       std::shared_ptr<const RunningApplications> applications)
    : AtspiAccessibility(std::move(transport), std::move(applications), Limits{}) {}

AtspiAccessibility::AtspiAccessibility(std::shared_ptr<AtspiTransport> transport,
                                       std::shared_ptr<const RunningApplications> applications,
                                       Limits limits)
    : transport_(std::move(transport)),
      applications_(std::move(applications)),
      limits_(limits),
      trust_(makeTrust()) {}

AtspiAccessibility::~AtspiAccessibility() = default;

// Each call starts a fresh snapshot, with nothing read yet, and returns the element for node 0,
// the application; reads happen when its attributes are asked for.
AXUIElement AtspiAccessibility::createApplication(std::int32_t pid) {
    std::lock_guard lock(mutex_);
    auto snapshot = std::make_unique<Snapshot>();
    // Incremented under mutex_; the serial is the high 32 bits of each element's token.
    snapshot->serial = ++nextSerial_;
    if (snapshot->serial == 0) {
        snapshot->serial = ++nextSerial_;  // the serial wrapped: 0 is never used
    }
    snapshot->pid = pid;
    snapshot->started = std::chrono::steady_clock::now();
    snapshot->add(Node{.kind = Node::Kind::application});
    const std::uint32_t serial = snapshot->serial;
    snapshots_[serial] = std::move(snapshot);
    order_.push_back(serial);
    // Oldest first: with keptSnapshots at 2, a third call drops the first snapshot, and its
    // elements then fail in place with invalidUIElement.
    while (order_.size() > limits_.keptSnapshots) {
        snapshots_.erase(order_.front());
        order_.pop_front();
    }
    return reference(*snapshots_[serial], 0);
}

// Token = serial in the high 32 bits, node index in the low 32: serial 3, index 5 gives
// 0x0000000300000005.
AXUIElement AtspiAccessibility::reference(const Snapshot& snapshot, std::uint32_t index) const {
    return AXUIElement(snapshot.pid, (static_cast<std::uint64_t>(snapshot.serial) << 32) | index);
}

// Callers hold mutex_. An element is accepted only if its snapshot is still kept, its pid matches
// the snapshot's, and its index is within the nodes.
Expected<AtspiAccessibility::Place, AXError> AtspiAccessibility::place(const AXUIElement& element) {
    if (element.isNull()) {
        return unexpected(AXError::illegalArgument);
    }
    const auto serial = static_cast<std::uint32_t>(element.token() >> 32);
    const auto index = static_cast<std::uint32_t>(element.token() & 0xFFFFFFFFU);
    auto found = snapshots_.find(serial);
    if (found == snapshots_.end() || found->second->pid != element.pid() ||
        index >= found->second->nodes.size()) {
        return unexpected(AXError::invalidUIElement);
    }
    return Place{found->second.get(), index};
}

// Stores the timeout on the element itself without the lock; zero is allowed and later means
// defaultTimeout, negative values are rejected.
Expected<void, AXError> AtspiAccessibility::setMessagingTimeout(const AXUIElement& element,
                                                                float seconds) {
    if (element.isNull() || seconds < 0) {
        return axResult(AXError::illegalArgument);
    }
    element.storeMessagingTimeout(seconds);
    return axResult(AXError::success);
}

// place does not change anything, so casting away const only lets this const method share it.
Expected<std::int32_t, AXError> AtspiAccessibility::getPid(const AXUIElement& element) const {
    std::lock_guard lock(mutex_);
    auto found = const_cast<AtspiAccessibility*>(this)->place(element);
    if (!found) {
        return unexpected(found.error());
    }
    return found->snapshot->pid;
}

Attribute AtspiAccessibility::copyAttributeValue(const AXUIElement& element,
                                                 std::string_view attribute) {
    std::lock_guard lock(mutex_);
    auto found = place(element);
    if (!found) {
        return unexpected(found.error());
    }
    // The element's own timeout when positive, else defaultTimeout; it bounds each bus call made
    // for this query.
    const float timeout =
        element.messagingTimeout() > 0 ? element.messagingTimeout() : defaultTimeout;
    Snapshot& snapshot = *found->snapshot;
    const Node& node = snapshot.nodes[found->index];
    // The role strings are synthesized from the node's kind, not from the bus role; window, bar
    // and submenu nodes answer only the few attributes listed.
    switch (node.kind) {
        case Node::Kind::application:
            return applicationAttribute(snapshot, attribute, timeout);
        case Node::Kind::window:
            if (attribute == "AXRole") {
                return text("AXWindow");
            }
            if (attribute == "AXTitle") {
                return node.name ? text(*node.name) : noValue();
            }
            return unsupported();
        case Node::Kind::menuBar:
            if (attribute == "AXRole") {
                return text("AXMenuBar");
            }
            if (attribute == "AXChildren") {
                // Read the bar's children once, one level deep; a cached failure is returned below
                // without retrying.
                if (!node.children && !node.childrenFailure) {
                    expand(snapshot, {{found->index, 1}}, Reading::menus, timeout);
                }
                // Fetched again because expand appends nodes and may have moved the vector that
                // node refers into.
                const Node& bar = snapshot.nodes[found->index];
                if (bar.childrenFailure) {
                    return unexpected(errorFor(*bar.childrenFailure));
                }
                // The two synthetic items made by findMenuBar lead the list, followed by the bar's
                // own entries as entriesOf filters them.
                AXArray items;
                items.push_back(AXAttributeValue{reference(snapshot, snapshot.systemMenu)});
                items.push_back(AXAttributeValue{reference(snapshot, snapshot.applicationMenu)});
                for (std::uint32_t entry : snapshot.entriesOf(found->index)) {
                    // Marking here is what lets a later AXChildren on this entry's submenu read
                    // ahead several levels.
                    snapshot.nodes[entry].isTop = true;
                    items.push_back(AXAttributeValue{reference(snapshot, entry)});
                }
                return value(AXAttributeValue{std::move(items)});
            }
            return unsupported();
        case Node::Kind::systemMenu:
        case Node::Kind::applicationMenu:
            if (attribute == "AXRole") {
                return text("AXMenuBarItem");
            }
            if (attribute == "AXTitle") {
                // The system menu's title is empty; the application menu takes the app's name, or
                // empty when none was found.
                return text(node.kind == Node::Kind::systemMenu ? std::string()
                                                                : snapshot.appName.value_or(""));
            }
            if (attribute == "AXChildren") {
                return value(AXAttributeValue{AXArray{}});
            }
            if (attribute == "AXEnabled") {
                return value(AXAttributeValue{true});
            }
            return unsupported();
        case Node::Kind::entry:
        case Node::Kind::searching:
            return entryAttribute(snapshot, found->index, attribute);
        case Node::Kind::submenu:
            if (attribute == "AXRole") {
                return text("AXMenu");
            }
            if (attribute == "AXChildren") {
                return submenuChildren(snapshot, found->index, timeout);
            }
            return unsupported();
    }
    return unsupported();
}

// Only AXRole is answered without the bus; every other supported attribute first needs the windows
// read, which also settles the app's name.
Attribute AtspiAccessibility::applicationAttribute(Snapshot& snapshot, std::string_view attribute,
                                                   float timeout) {
    if (attribute != "AXRole" && attribute != "AXTitle" && attribute != "AXMenuBar" &&
        attribute != "AXWindows" && attribute != "AXChildren") {
        return unsupported();
    }
    if (attribute == "AXRole") {
        return text("AXApplication");
    }
    if (auto failure = readWindows(snapshot, timeout)) {
        return unexpected(errorFor(*failure));
    }
    if (attribute == "AXTitle") {
        return snapshot.appName ? text(*snapshot.appName) : noValue();
    }
    if (attribute == "AXMenuBar") {
        // Searches once per snapshot; later asks return the cached bar or noValue.
        findMenuBar(snapshot, timeout);
        if (snapshot.bar == none) {
            return noValue();
        }
        return value(AXAttributeValue{reference(snapshot, snapshot.bar)});
    }
    AXArray windows;
    for (std::uint32_t window : *snapshot.windows) {
        windows.push_back(AXAttributeValue{reference(snapshot, window)});
    }
    return value(AXAttributeValue{std::move(windows)});
}

// Answers from what expand already read, without calling the bus; searching nodes answer too,
// though they were read without descriptions or key bindings.
Attribute AtspiAccessibility::entryAttribute(Snapshot& snapshot, std::uint32_t index,
                                             std::string_view attribute) {
    const Node& node = snapshot.nodes[index];
    if (node.failure) {
        return unexpected(errorFor(*node.failure));
    }
    if (attribute == "AXRole") {
        return text(node.isTop ? "AXMenuBarItem" : "AXMenuItem");
    }
    if (attribute == "AXTitle") {
        if (node.isSeparator()) {
            return text("");
        }
        return node.name ? text(*node.name) : noValue();
    }
    if (attribute == "AXDescription") {
        return node.description && !node.isSeparator() ? text(*node.description) : noValue();
    }
    if (attribute == "AXEnabled") {
        if (!node.states) {
            return noValue();
        }
        return value(AXAttributeValue{node.hasState(atspi::stateEnabled)});
    }
    if (attribute == "AXMenuItemMarkChar") {
        // Only a checked item has a mark; unchecked check items give noValue.
        return node.hasState(atspi::stateChecked) ? text("\u2713") : noValue();
    }
    if (attribute == "AXMenuItemHoldsState") {
        // Check and radio items, by their role (GTK) or by the state that says they can be
        // checked (Qt's are plain menu items that can be). A checked item holds a state too,
        // whatever its role says: Qt 6.4 reports no checkable state on its menu items, only the
        // checked one on those that are.
        return value(AXAttributeValue{
            node.role == atspi::roleCheckMenuItem || node.role == atspi::roleRadioMenuItem ||
            node.hasState(atspi::stateCheckable) || node.hasState(atspi::stateChecked)});
    }
    // One submenu element per entry, made on the first ask and reused, so repeated asks return the
    // same element.
    if (attribute == "AXChildren") {
        if (!node.hasSubmenu() || node.isSeparator()) {
            return value(AXAttributeValue{AXArray{}});
        }
        std::uint32_t submenu = node.submenu;
        if (submenu == none) {
            // Makes a node with no bus object; its children are read only when the submenu
            // element's AXChildren is asked for.
            submenu = snapshot.add(Node{.kind = Node::Kind::submenu, .owner = index});
            snapshot.nodes[index].submenu = submenu;
        }
        return value(AXAttributeValue{AXArray{AXAttributeValue{reference(snapshot, submenu)}}});
    }
    // All four shortcut attributes come from one parse of the key binding against the item's name;
    // a binding that does not parse gives noValue.
    if (attribute == "AXMenuItemCmdChar" || attribute == "AXMenuItemCmdModifiers" ||
        attribute == "AXMenuItemCmdGlyph" || attribute == "AXMenuItemCmdVirtualKey") {
        if (!node.keyBinding) {
            return noValue();
        }
        auto equivalent = AtspiKeyBinding::parse(*node.keyBinding, node.name.value_or(""));
        if (!equivalent) {
            return noValue();
        }
        if (attribute == "AXMenuItemCmdChar") {
            return equivalent->character ? text(*equivalent->character) : noValue();
        }
        if (attribute == "AXMenuItemCmdModifiers") {
            return value(AXAttributeValue{AXNumber{static_cast<double>(equivalent->modifiers)}});
        }
        // Glyph and virtual key share the same numeric path; an absent one gives noValue.
        const auto& number =
            attribute == "AXMenuItemCmdGlyph" ? equivalent->glyph : equivalent->virtualKey;
        return number ? value(AXAttributeValue{AXNumber{static_cast<double>(*number)}}) : noValue();
    }
    return unsupported();
}

Attribute AtspiAccessibility::submenuChildren(Snapshot& snapshot, std::uint32_t index,
                                              float timeout) {
    const std::uint32_t entry = snapshot.nodes[index].owner;
    if (!snapshot.nodes[entry].children && !snapshot.nodes[entry].childrenFailure) {
        // A top-level menu is read with everything below it that the walk will ask for.
        const int levels =
            snapshot.nodes[entry].isTop && mayReadAhead(snapshot) ? limits_.menuLevels : 1;
        expand(snapshot, {{entry, levels}}, Reading::menus, timeout);
    }
    if (const auto& failure = snapshot.nodes[entry].childrenFailure) {
        return unexpected(errorFor(*failure));
    }
    // For a wrapped item the items sit one level lower, in its only menu, which may still need its
    // own read.
    const std::uint32_t container = snapshot.containerOf(entry);
    if (container != entry && !snapshot.nodes[container].children &&
        !snapshot.nodes[container].childrenFailure) {
        expand(snapshot, {{container, 1}}, Reading::menus, timeout);
    }
    if (const auto& failure = snapshot.nodes[container].childrenFailure) {
        return unexpected(errorFor(*failure));
    }
    AXArray items;
    for (std::uint32_t item : snapshot.entriesOf(container)) {
        items.push_back(AXAttributeValue{reference(snapshot, item)});
    }
    return value(AXAttributeValue{std::move(items)});
}

// Runs once per snapshot: finds the app's bus connection, reads the root's children as its windows
// and settles the app's name; returns the failure that stopped it, or none.
std::optional<AtspiFailure> AtspiAccessibility::readWindows(Snapshot& snapshot, float timeout) {
    if (snapshot.windows) {
        return std::nullopt;
    }
    if (!transport_->isReachable()) {
        return AtspiFailure::unreachable;
    }
    if (!snapshot.bus) {
        // Both a failed lookup and a found-but-empty one leave bus unset, reported as vanished.
        snapshot.bus = connections_.connectionOf(*transport_, snapshot.pid, timeout)
                           .value_or(std::optional<std::string>());
        if (!snapshot.bus) {
            return AtspiFailure::vanished;
        }
    }
    // Every later read of this app starts from its root object on that connection.
    snapshot.nodes[0].ref = AtspiRef{*snapshot.bus, atspi::rootPath};
    const AtspiRef root = snapshot.nodes[0].ref;
    // The search reading gives each window its role, name and states, which findMenuBar and
    // isBlocked rely on.
    expand(snapshot, {{0, 1}}, Reading::search, timeout);
    if (const auto failure = snapshot.nodes[0].childrenFailure) {
        if (*failure == AtspiFailure::vanished) {
            connections_.forget(*snapshot.bus);  // the app has gone; its connection may come back
        }
        return failure;
    }
    std::vector<std::uint32_t> windows;
    // Every child of the root is taken as a window.
    for (std::uint32_t child : *snapshot.nodes[0].children) {
        snapshot.nodes[child].kind = Node::Kind::window;
        windows.push_back(child);
    }
    snapshot.windows = std::move(windows);
    // The running-application name wins; the bus name is asked for only when it is missing or
    // empty.
    if (applications_) {
        if (auto running = applications_->application(snapshot.pid)) {
            if (!running->localizedName.empty()) {
                snapshot.appName = bounded(running->localizedName);
            }
        }
    }
    if (!snapshot.appName) {
        // The name the app gives the bus.
        const AtspiCall name{AtspiCall::Kind::name, root};
        auto answer = transport_->call({&name, 1}, timeout);
        // A failed or non-text reply leaves appName unset, and AXTitle then gives noValue.
        if (const auto* text = replyAs<std::string>(answer.front())) {
            snapshot.appName = bounded(*text);
        }
    }
    return std::nullopt;
}

// Requires readWindows to have succeeded. Goes breadth-first below each window, up to searchDepth
// levels, descending only into container roles with 1 to 64 children; the first menu bar found
// ends the search.
void AtspiAccessibility::findMenuBar(Snapshot& snapshot, float timeout) {
    if (snapshot.barSearched) {
        return;
    }
    snapshot.barSearched = true;
    // The active window first, then the others in order.
    std::vector<std::uint32_t> windows = *snapshot.windows;
    // Windows with the active state move to the front; stable_partition keeps the others in their
    // listed order.
    std::stable_partition(windows.begin(), windows.end(), [&](std::uint32_t window) {
        return snapshot.nodes[window].hasState(atspi::stateActive);
    });
    for (std::uint32_t window : windows) {
        std::vector<std::uint32_t> level{window};
        for (int depth = 0; depth < searchDepth && !level.empty(); ++depth) {
            std::vector<std::pair<std::uint32_t, int>> frontier;
            for (std::uint32_t node : level) {
                frontier.emplace_back(node, 1);
            }
            // One batched read for the whole level; nodes already read are skipped by expand.
            expand(snapshot, frontier, Reading::search, timeout);
            std::vector<std::uint32_t> next;
            for (std::uint32_t node : level) {
                if (!snapshot.nodes[node].children) {
                    continue;
                }
                for (std::uint32_t child : *snapshot.nodes[node].children) {
                    const Node& found = snapshot.nodes[child];
                    if (found.role == atspi::roleMenuBar) {
                        snapshot.bar = child;
                        snapshot.nodes[child].kind = Node::Kind::menuBar;
                        // The two synthetic menus are children of the bar by parent only; they are
                        // not in its children list.
                        snapshot.systemMenu =
                            snapshot.add(Node{.kind = Node::Kind::systemMenu, .parent = child});
                        snapshot.applicationMenu = snapshot.add(
                            Node{.kind = Node::Kind::applicationMenu, .parent = child});
                        return;
                    }
                    if (mayHoldMenuBar(found.role) && found.childCount > 0 &&
                        found.childCount <= searchChildLimit) {
                        next.push_back(child);
                    }
                }
            }
            level = std::move(next);
        }
    }
}

// Reads into a fresh snapshot, so the answer reflects the app now; the snapshot counts against
// keptSnapshots like any other. createApplication takes and releases the lock before it is taken
// again here.
bool AtspiAccessibility::showsModalWindow(std::int32_t pid, float timeout) {
    const AXUIElement app = createApplication(pid);
    std::lock_guard lock(mutex_);
    auto found = place(app);
    return found && isBlocked(*found->snapshot, timeout);
}

// Cached per snapshot. A window both modal and showing blocks; when the windows cannot be read, or
// none is modal, the modalWindows_ hook, if set, decides.
bool AtspiAccessibility::isBlocked(Snapshot& snapshot, float timeout) {
    if (snapshot.blocked) {
        return *snapshot.blocked;
    }
    bool blocked = false;
    if (!readWindows(snapshot, timeout)) {
        for (std::uint32_t window : *snapshot.windows) {
            const Node& node = snapshot.nodes[window];
            blocked =
                blocked || (node.hasState(atspi::stateModal) && node.hasState(atspi::stateShowing));
        }
    }
    // The hook is consulted only when the bus did not already show a modal window.
    if (!blocked && modalWindows_) {
        blocked = modalWindows_(snapshot.pid);
    }
    snapshot.blocked = blocked;
    return blocked;
}

// Returns the bar a person actually clicks when it differs from the bar read, else none; searched
// once per snapshot, and only after a bar was found.
std::uint32_t AtspiAccessibility::clickedBar(Snapshot& snapshot, float timeout) {
    if (snapshot.clickedBarSearched || snapshot.bar == none) {
        return snapshot.clickedBar;
    }
    snapshot.clickedBarSearched = true;
    // A bar drawn, or one whose toolkit does not say where it is, is the one clicked.
    const AtspiCall where{AtspiCall::Kind::extents, snapshot.nodes[snapshot.bar].ref};
    const auto answer = transport_->call({&where, 1}, timeout);
    const auto* box = replyAs<AtspiBox>(answer.front());
    // A failed extents reply or a non-empty box means the bar read is the clicked one; only an
    // empty box starts the search.
    if (!box || !box->isEmpty()) {
        return none;
    }
    std::uint32_t window = snapshot.bar;
    // Climbs from the bar to the window it was found under; if none is reached, level stays empty
    // and the search does nothing.
    while (window != none && snapshot.nodes[window].kind != Node::Kind::window) {
        window = snapshot.nodes[window].parent;
    }
    // Level by level below the window, through the containers a drawn bar may sit in (a scroll
    // pane and its viewport among them); the first bar showing and drawn is the one.
    std::vector<std::uint32_t> level;
    if (window != none) {
        level.push_back(window);
    }
    // Each level costs two batched calls: the children of the level, then the extents of the
    // candidate bars among them.
    for (int depth = 0; depth < clickedBarDepth && !level.empty(); ++depth) {
        std::vector<std::pair<std::uint32_t, int>> frontier;
        for (std::uint32_t node : level) {
            frontier.emplace_back(node, 1);
        }
        expand(snapshot, frontier, Reading::search, timeout);
        std::vector<std::uint32_t> next;
        std::vector<std::uint32_t> bars;
        for (std::uint32_t node : level) {
            for (std::uint32_t child :
                 snapshot.nodes[node].children.value_or(std::vector<std::uint32_t>{})) {
                const Node& found = snapshot.nodes[child];
                if (found.role == atspi::roleMenuBar) {
                    // The bar read is excluded, and only bars in the showing state are candidates.
                    if (child != snapshot.bar && found.hasState(atspi::stateShowing)) {
                        bars.push_back(child);
                    }
                } else if ((mayHoldMenuBar(found.role) || found.role == atspi::roleScrollPane ||
                            found.role == atspi::roleViewport) &&
                           found.childCount > 0 && found.childCount <= searchChildLimit) {
                    next.push_back(child);
                }
            }
        }
        std::vector<AtspiCall> boxes;
        for (std::uint32_t bar : bars) {
            boxes.push_back({AtspiCall::Kind::extents, snapshot.nodes[bar].ref});
        }
        // Replies follow boxes in order, so reply i is the box of bars[i]; the first bar with a
        // non-empty box in listing order wins.
        const auto replies = transport_->call(boxes, timeout);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const auto* drawn = replyAs<AtspiBox>(replies[i]);
            if (drawn && !drawn->isEmpty()) {
                snapshot.clickedBar = bars[i];
                return bars[i];
            }
        }
        level = std::move(next);
    }
    return none;
}

// Both budgets must hold: fewer nodes than readAheadElements and less time than readAheadSeconds
// since the snapshot started.
bool AtspiAccessibility::mayReadAhead(const Snapshot& snapshot) const {
    const auto elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - snapshot.started).count();
    return snapshot.nodes.size() < limits_.readAheadElements && elapsed < limits_.readAheadSeconds;
}

// Reads breadth-first from a frontier of (node, levels) pairs, three batched call rounds per level
// at most. levels counts the levels still to read: a top entry at 3 reads its children, entries
// with children go on at 2, their children at 1, where descent stops. A wrapped menu carries its
// item's count. A search reading never goes past one level.
void AtspiAccessibility::expand(Snapshot& snapshot,
                                std::vector<std::pair<std::uint32_t, int>> frontier,
                                Reading reading, float timeout) {
    std::vector<AtspiCall> calls;
    std::vector<std::uint32_t> targets;
    bool first = true;
    while (!frontier.empty()) {
        // The children of every node of this level.
        calls.clear();
        targets.clear();
        for (const auto& [index, levels] : frontier) {
            const Node& node = snapshot.nodes[index];
            // Nodes already read, or whose listing already failed, are not asked again but stay in
            // the frontier, so a menus reading can still descend through them.
            if (!node.children && !node.childrenFailure) {
                calls.push_back({AtspiCall::Kind::children, node.ref});
                targets.push_back(index);
            }
        }
        // Reply i answers targets[i] because both were built in the same order.
        auto replies = transport_->call(calls, timeout);
        std::vector<std::uint32_t> made;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const std::uint32_t parent = targets[i];
            auto* refs = std::get_if<std::vector<AtspiRef>>(&replies[i]);
            if (!refs) {
                snapshot.nodes[parent].childrenFailure =
                    failureOf(replies[i]).value_or(AtspiFailure::refused);
                continue;
            }
            std::vector<std::uint32_t> children;
            for (AtspiRef& ref : *refs) {
                const Node::Kind kind =
                    reading == Reading::search ? Node::Kind::searching : Node::Kind::entry;
                const std::uint32_t child =
                    snapshot.add(Node{.kind = kind, .ref = std::move(ref), .parent = parent});
                children.push_back(child);
                made.push_back(child);
            }
            snapshot.nodes[parent].children = std::move(children);
        }

        // What is needed of each new child.
        calls.clear();
        for (std::uint32_t index : made) {
            const AtspiRef& ref = snapshot.nodes[index].ref;
            calls.push_back({AtspiCall::Kind::role, ref});
            calls.push_back({AtspiCall::Kind::childCount, ref});
            calls.push_back({AtspiCall::Kind::name, ref});
            calls.push_back({AtspiCall::Kind::states, ref});
        }
        replies = transport_->call(calls, timeout);
        for (std::size_t i = 0; i < made.size(); ++i) {
            Node& node = snapshot.nodes[made[i]];
            // Four replies per new child, in the order pushed: role, child count, name, states;
            // child 2 reads replies 8 to 11.
            const AtspiReply* reply = &replies[i * 4];
            const auto* role = replyAs<std::int64_t>(reply[0]);
            // Without a role the node is marked failed and its other replies are ignored; the
            // other three are each optional.
            if (!role) {
                node.failure = failureOf(reply[0]).value_or(AtspiFailure::refused);
                continue;
            }
            node.role = *role;
            if (const auto* count = replyAs<std::int64_t>(reply[1])) {
                node.childCount = *count;
            }
            if (const auto* name = replyAs<std::string>(reply[2])) {
                node.name = bounded(*name);
            }
            if (const auto* states = replyAs<std::uint64_t>(reply[3])) {
                node.states = *states;
            }
        }
        if (reading == Reading::menus) {
            // Descriptions only stand in for empty names; key bindings only belong to commands.
            calls.clear();
            targets.clear();
            for (std::uint32_t index : made) {
                const Node& node = snapshot.nodes[index];
                // Separators and menus need neither reading; failed nodes are skipped.
                if (node.failure || node.isSeparator() || isMenuContainer(node.role)) {
                    continue;
                }
                // Only a read name that is empty or all whitespace triggers a description read; a
                // name that failed to read does not.
                if (node.name && node.name->find_first_not_of(" \t\r\n") == std::string::npos) {
                    calls.push_back({AtspiCall::Kind::description, node.ref});
                    targets.push_back(index);
                }
                // Only items known to have no children are commands; an unread count of −1 is
                // skipped.
                if (node.childCount == 0) {
                    calls.push_back({AtspiCall::Kind::keyBinding, node.ref});
                    targets.push_back(index);
                }
            }
            replies = transport_->call(calls, timeout);
            // targets[i] matches calls[i] since each was pushed in pairs; a node can appear twice,
            // once per kind.
            for (std::size_t i = 0; i < calls.size(); ++i) {
                const auto* answer = replyAs<std::string>(replies[i]);
                if (!answer) {
                    continue;
                }
                Node& node = snapshot.nodes[targets[i]];
                if (calls[i].kind == AtspiCall::Kind::description) {
                    node.description = bounded(*answer);
                } else {
                    node.keyBinding = bounded(*answer);
                }
            }
        }

        // The next level: the menu a popup-holding item wraps counts as the item's own level.
        std::vector<std::pair<std::uint32_t, int>> next;
        // The first round always descends so the requested entry's level is complete; later rounds
        // continue only within the read-ahead budget.
        if (reading == Reading::menus && (first || mayReadAhead(snapshot))) {
            for (const auto& [index, levels] : frontier) {
                const Node& node = snapshot.nodes[index];
                if (!node.children) {
                    continue;
                }
                const std::uint32_t container = snapshot.containerOf(index);
                if (container != index) {
                    next.emplace_back(container, levels);
                    continue;
                }
                if (levels <= 1) {
                    continue;
                }
                for (std::uint32_t child : snapshot.entriesOf(index)) {
                    const Node& entry = snapshot.nodes[child];
                    if (!entry.failure && entry.childCount > 0 && !entry.isSeparator()) {
                        next.emplace_back(child, levels - 1);
                    }
                }
            }
        }
        frontier = std::move(next);
        first = false;
    }
}

// Validates the element so a stale one still reports invalidUIElement; no attribute can be set.
Expected<void, AXError> AtspiAccessibility::setAttributeValue(const AXUIElement& element,
                                                              std::string_view /*attribute*/,
                                                              const AXAttributeValue& /*value*/) {
    std::lock_guard lock(mutex_);
    auto found = place(element);
    if (!found) {
        return axResult(found.error());
    }
    return axResult(AXError::attributeUnsupported);
}

// Only AXPress on an entry read from a menus reading is supported; synthetic menus and searching
// nodes are refused.
Expected<void, AXError> AtspiAccessibility::performAction(const AXUIElement& element,
                                                          std::string_view action) {
    std::lock_guard lock(mutex_);
    auto found = place(element);
    if (!found) {
        return axResult(found.error());
    }
    const Node& node = found->snapshot->nodes[found->index];
    if (action != "AXPress" || node.kind != Node::Kind::entry || node.isSeparator()) {
        return axResult(AXError::actionUnsupported);
    }
    if (!transport_->isReachable()) {
        return axResult(AXError::apiDisabled);
    }
    const float timeout =
        element.messagingTimeout() > 0 ? element.messagingTimeout() : defaultTimeout;
    // Checked before any lookup, so a blocked app gets no press at all.
    if (isBlocked(*found->snapshot, timeout)) {
        return axResult(AXError::failure);  // a modal window takes the app's input
    }
    // The item on the bar a person clicks, else the one read as it is now.
    auto steps = stepsTo(*found->snapshot, found->index);
    std::optional<AtspiRef> target;
    if (auto clicked = clickedItem(*found->snapshot, found->index, timeout)) {
        steps = std::move(*clicked);
        target = steps.back().ref;
    } else {
        target = currentItem(*transport_, steps, timeout);
    }
    if (!target) {
        return axResult(AXError::invalidUIElement);  // gone, and no item of its name instead
    }
    const AtspiCall press{AtspiCall::Kind::doAction, *target};
    // The doAction reply's bool says whether the app took the action; false counts as failure.
    auto replies = transport_->call({&press, 1}, timeout);
    if (auto failure = failureOf(replies.front())) {
        return axResult(errorFor(*failure));
    }
    const auto* accepted = replyAs<bool>(replies.front());
    if (!accepted || !*accepted) {
        return axResult(AXError::failure);
    }
    // The app's windows as the press found them, and the one it was made in: the active one.
    const Snapshot& snapshot = *found->snapshot;
    std::vector<std::string> windows;
    bool active = false;
    // Window paths and the active state come from the snapshot's own read, not a fresh one.
    for (std::uint32_t index : snapshot.windows.value_or(std::vector<std::uint32_t>{})) {
        windows.push_back(snapshot.nodes[index].ref.path);
        active = active || snapshot.nodes[index].hasState(atspi::stateActive);
    }
    // With no active window the menus are left to the app and no watch starts.
    if (active) {
        // The watch compares against the object actually pressed, which may be a re-matched one
        // rather than the one read.
        steps.back().ref = *target;
        settleMenus(std::move(steps), std::move(windows), snapshot.pid);
    }
    return axResult(AXError::success);
}

// Follows parent links from the item up to the bar, wrapper menus included, and reverses so the
// bar comes first; a node not under a bar runs up to the application node.
std::vector<AtspiAccessibility::MenuStep> AtspiAccessibility::stepsTo(const Snapshot& snapshot,
                                                                      std::uint32_t index) {
    std::vector<MenuStep> steps;
    for (std::uint32_t at = index; at != none; at = snapshot.nodes[at].parent) {
        const Node& node = snapshot.nodes[at];
        steps.push_back({node.ref, node.name.value_or(""), node.role});
        if (node.kind == Node::Kind::menuBar) {
            break;
        }
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

std::optional<std::vector<AtspiAccessibility::MenuStep>> AtspiAccessibility::clickedItem(
    Snapshot& snapshot, std::uint32_t index, float timeout) {
    const std::uint32_t bar = clickedBar(snapshot, timeout);
    if (bar == none) {
        return std::nullopt;
    }
    // The titles of the entries from the top-level menu down to the item; the menu a toolkit
    // puts between an entry and its items is no entry of its own.
    std::vector<std::string> titles;
    // Example: bar → File → its wrapped menu M → Open gives titles [File, Open]; M is skipped
    // because containerOf(File) is M.
    for (std::uint32_t at = index; at != none && snapshot.nodes[at].kind != Node::Kind::menuBar;) {
        const std::uint32_t parent = snapshot.nodes[at].parent;
        const bool wrapper = parent != none && snapshot.nodes[parent].kind != Node::Kind::menuBar &&
                             snapshot.containerOf(parent) == at && parent != at;
        if (!wrapper) {
            titles.push_back(snapshot.nodes[at].name.value_or(""));
        }
        at = parent;
    }
    std::reverse(titles.begin(), titles.end());
    std::vector<MenuStep> steps{{snapshot.nodes[bar].ref, "", snapshot.nodes[bar].role}};
    std::uint32_t container = bar;
    std::uint32_t entry = none;
    // Each title is matched among the current entries of the clicked bar's matching container,
    // level by level.
    for (std::size_t k = 0; k < titles.size(); ++k) {
        // An untitled level cannot be matched by name.
        if (titles[k].empty()) {
            return std::nullopt;
        }
        // Reads the container's children if they are not yet read; search readings fetch no
        // descriptions, so names alone match.
        expand(snapshot, {{container, 1}}, Reading::search, timeout);
        entry = none;
        for (std::uint32_t child : snapshot.entriesOf(container)) {
            const Node& found = snapshot.nodes[child];
            if (!found.failure && !found.isSeparator() && found.name == titles[k]) {
                entry = child;
                break;
            }
        }
        if (entry == none) {
            return std::nullopt;
        }
        steps.push_back({snapshot.nodes[entry].ref, titles[k], snapshot.nodes[entry].role});
        if (k + 1 < titles.size()) {
            // Reading the entry first lets containerOf see its only-child menu, whose items the
            // next iteration reads.
            expand(snapshot, {{entry, 1}}, Reading::search, timeout);
            container = snapshot.containerOf(entry);
            if (container != entry) {
                steps.push_back({snapshot.nodes[container].ref,
                                 snapshot.nodes[container].name.value_or(""),
                                 snapshot.nodes[container].role});
            }
        }
    }
    // A command a person could run from there: no submenu, and enabled.
    const Node& item = snapshot.nodes[entry];
    // The matched item must be an enabled command; a submenu holder or disabled item falls back to
    // the path as read.
    if (item.childCount > 0 || isMenuContainer(item.role) || !item.hasState(atspi::stateEnabled)) {
        return std::nullopt;
    }
    return steps;
}

// Takes the first step as still valid and checks the rest with one batched round trip. From the
// first object that no longer stands for its name, each later level is re-found among its parent's
// current children by role and name. Returns the last object reached, or none if a level cannot be
// matched.
std::optional<AtspiRef> AtspiAccessibility::currentItem(AtspiTransport& transport,
                                                        const std::vector<MenuStep>& steps,
                                                        float timeout) {
    if (steps.empty()) {
        return std::nullopt;
    }
    // One round trip for the usual case: every object below the top as read still stands.
    std::vector<AtspiCall> checks;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        checks.push_back({AtspiCall::Kind::name, steps[i].ref});
        checks.push_back({AtspiCall::Kind::states, steps[i].ref});
    }
    const auto answers = transport.call(checks, timeout);
    AtspiRef parent = steps.front().ref;
    bool madeAnew = false;
    for (std::size_t i = 1; i < steps.size(); ++i) {
        const MenuStep& step = steps[i];
        if (!madeAnew) {
            // A busy app is not known to have changed: its object is pressed as read.
            if (standsFor(answers[(i - 1) * 2], answers[(i - 1) * 2 + 1], step.name)
                    .value_or(true)) {
                parent = step.ref;
                continue;
            }
            madeAnew = true;
        }
        // An empty name cannot identify the item among its siblings.
        if (step.name.empty()) {
            return std::nullopt;
        }
        // The item of the same title and role in its menu as the menu is now.
        const AtspiCall listing{AtspiCall::Kind::children, parent};
        auto listed = transport.call({&listing, 1}, timeout);
        const auto* children = replyAs<std::vector<AtspiRef>>(listed.front());
        if (!children) {
            return std::nullopt;
        }
        std::vector<AtspiCall> reads;
        for (const AtspiRef& child : *children) {
            reads.push_back({AtspiCall::Kind::name, child});
            reads.push_back({AtspiCall::Kind::states, child});
            reads.push_back({AtspiCall::Kind::role, child});
        }
        const auto replies = transport.call(reads, timeout);
        std::optional<AtspiRef> match;
        for (std::size_t c = 0; c < children->size() && !match; ++c) {
            // Three replies per child: name, states, role; child c reads c*3 to c*3+2.
            const auto* role = replyAs<std::int64_t>(replies[c * 3 + 2]);
            if (role && *role == step.role &&
                standsFor(replies[c * 3], replies[c * 3 + 1], step.name).value_or(false)) {
                match = (*children)[c];
            }
        }
        if (!match) {
            return std::nullopt;
        }
        parent = *match;
    }
    return parent;
}

// The closer runs on the watch thread with the app's pid; without one, settleMenus never starts a
// watch.
void AtspiAccessibility::setMenuCloser(std::function<void(std::int32_t pid)> close,
                                       MenuSettle settle) {
    std::lock_guard lock(mutex_);
    closeMenus_ = std::move(close);
    settle_ = settle;
}

void AtspiAccessibility::setMenuCloser(std::function<void(std::int32_t pid)> close) {
    setMenuCloser(std::move(close), MenuSettle{});
}

// Consulted by isBlocked only when the bus shows no modal, showing window.
void AtspiAccessibility::setModalWindows(std::function<bool(std::int32_t pid)> shows) {
    std::lock_guard lock(mutex_);
    modalWindows_ = std::move(shows);
}

// Moves the future out under the lock and waits without it, so other calls are not held up; the
// next settleMenus then finds no watch to wait for.
void AtspiAccessibility::waitForMenusSettled() {
    std::future<void> settling;
    {
        std::lock_guard lock(mutex_);
        settling = std::move(settling_);
    }
    if (settling.valid()) {
        settling.wait();
    }
}

// Called from performAction with mutex_ held, so a wait for the previous watch holds the lock too.
// The watch captures its own copies of transport, closer and settle and reads no field of this
// object.
void AtspiAccessibility::settleMenus(std::vector<MenuStep> steps, std::vector<std::string> windows,
                                     std::int32_t pid) {
    if (!closeMenus_) {
        return;
    }
    // One watch at a time: a press right after another waits for the one before to end.
    if (settling_.valid()) {
        settling_.wait();
    }
    settling_ = std::async(std::launch::async, [transport = transport_, close = closeMenus_,
                                                settle = settle_, steps = std::move(steps),
                                                windows = std::move(windows), pid] {
        // The app's root on the same connection as the pressed item.
        const AtspiRef root{steps.back().ref.bus, atspi::rootPath};
        // The app runs the action when it gets to it, so it is looked at a few times. The menus
        // are closed once the bar or a menu is seen holding the keyboard twice in a row; a press
        // that opened a submenu leaves it open, and each Escape closes one level, so while the
        // menus still hold the keyboard after an Escape another follows.
        int seen = 0;
        int closes = 0;
        bool pressedAgain = false;
        // At most settle.checks looks, and at most maxMenuCloses closes; each look first sleeps
        // settle.interval.
        for (int check = 0; check < settle.checks && closes < maxMenuCloses; ++check) {
            std::this_thread::sleep_for(settle.interval);
            // A window the command opened (a dialog) takes the keyboard, and an Escape would
            // close it: with a new window the app is left alone. The menus the press opened
            // are windows too (GTK's popups, of the plain window role), and do not count.
            const AtspiCall windowsOf{AtspiCall::Kind::children, root};
            // The watch uses a fixed one-second timeout, not the element's.
            auto listed = transport->call({&windowsOf, 1}, 1.0f);
            const auto* now = std::get_if<std::vector<AtspiRef>>(&listed.front());
            // An unreadable window list ends the watch without closing anything.
            if (now == nullptr) {
                return;
            }
            std::vector<AtspiCall> newWindows;
            for (const AtspiRef& window : *now) {
                // Windows are told apart by path against those listed when the press was made.
                if (std::find(windows.begin(), windows.end(), window.path) == windows.end()) {
                    newWindows.push_back({AtspiCall::Kind::role, window});
                }
            }
            const auto newRoles = transport->call(newWindows, 1.0f);
            // A new window of any other role, or whose role could not be read, ends the watch.
            if (std::any_of(newRoles.begin(), newRoles.end(), [](const auto& reply) {
                    const auto* role = std::get_if<std::int64_t>(&reply);
                    return role == nullptr || *role != atspi::roleWindow;
                })) {
                return;
            }
            const AtspiCall ask{AtspiCall::Kind::focusedObjects, root};
            auto answer = transport->call({&ask, 1}, 1.0f);
            const auto* focused = std::get_if<std::vector<AtspiRef>>(&answer.front());
            if (focused == nullptr) {
                return;  // an app that does not say where its focus is
            }
            std::vector<AtspiCall> roles;
            for (const AtspiRef& object : *focused) {
                roles.push_back({AtspiCall::Kind::role, object});
            }
            const auto replies = transport->call(roles, 1.0f);
            // The menus hold the keyboard when any focused object has a menu-part role.
            const bool inMenus = std::any_of(replies.begin(), replies.end(), [](const auto& reply) {
                const auto* role = std::get_if<std::int64_t>(&reply);
                return role != nullptr && isMenuPart(*role);
            });
            if (!inMenus) {
                // Focus left the menus after a close: they are done. Before any close, the count
                // restarts, so two sightings must come in a row.
                if (closes > 0) {
                    return;  // the menus are closed
                }
                seen = 0;
                continue;
            }
            // The app opened the menus down to the item to run it and made the item anew as its
            // menu opened (LibreOffice does): the object pressed went with it, nothing ran, and
            // the menus stay open where no Escape closes them. The item as it is now is pressed
            // once more, which runs it and closes the menus as a press from the keyboard does.
            if (!pressedAgain && closes == 0) {
                const AtspiRef& pressed = steps.back().ref;
                const AtspiCall check[] = {{AtspiCall::Kind::name, pressed},
                                           {AtspiCall::Kind::states, pressed}};
                const auto answers = transport->call(check, 1.0f);
                // A timed-out read counts as standing, so a busy app is not pressed twice.
                if (!standsFor(answers[0], answers[1], steps.back().name).value_or(true)) {
                    pressedAgain = true;
                    const auto fresh = currentItem(*transport, steps, 1.0f);
                    // Only a found item that differs from the one pressed is pressed; the count
                    // restarts to give it time to run.
                    if (fresh && *fresh != pressed) {
                        const AtspiCall press{AtspiCall::Kind::doAction, *fresh};
                        transport->call({&press, 1}, 1.0f);
                        seen = 0;
                        continue;
                    }
                }
            }
            // Two sightings in a row before the first close, one after each close: in menus at
            // looks 1 and 2 closes at 2, still in menus at 3 closes again, out of menus at 4 ends
            // the watch.
            if (++seen >= (closes == 0 ? 2 : 1)) {
                close(pid);
                ++closes;
            }
        }
    });
}

}  // namespace vz
