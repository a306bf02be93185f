#include "platform/desktop/X11WindowList.hpp"

#include <algorithm>
#include <climits>

#include "platform/desktop/X11Display.hpp"

namespace vz {

namespace {

std::vector<std::uint32_t> values(xcb_connection_t* c, xcb_get_property_cookie_t cookie) {
    auto reply = ownReply(xcb_get_property_reply(c, cookie, nullptr));
    if (!reply || reply->format != 32) {
        return {};
    }
    const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<std::uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

bool holds(const std::vector<std::uint32_t>& atoms, xcb_atom_t atom) {
    return std::find(atoms.begin(), atoms.end(), atom) != atoms.end();
}

}  // namespace

X11WindowList::X11WindowList(std::shared_ptr<X11Display> display) : display_(std::move(display)) {}

std::optional<WindowList::Entry> X11WindowList::entry(const Facts& facts,
                                                      const QtScreenSpace& space) {
    if (!facts.viewable || facts.hidden || facts.desktop) {
        return std::nullopt;
    }
    Entry entry;
    entry.ownerPID = facts.pid;
    // A maximised window fills the display as a full-screen one does; only the window
    // manager's state tells them apart.
    entry.fullScreen = facts.fullScreen;
    if (facts.dock) {
        entry.layer = dockLayer;
    } else if (facts.fullScreen) {
        entry.layer = normalLayer;
    } else if (facts.above) {
        entry.layer = floatingLayer;
    } else if (facts.below) {
        entry.layer = belowLayer;
    } else {
        entry.layer = normalLayer;
    }
    if (facts.bounds) {
        entry.bounds = space.windowList(space.fromDevice(*facts.bounds));
    }
    return entry;
}

std::optional<std::vector<WindowList::Entry>> X11WindowList::onScreenWindows() const {
    X11Display& display = *display_;
    xcb_connection_t* c = display.connection();
    auto stacking = ownReply(xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, display.root(),
                         display.atom(X11Display::Atom::netClientListStacking), XCB_ATOM_WINDOW, 0,
                         UINT32_MAX / 4),
        nullptr));
    if (!stacking || stacking->type == XCB_ATOM_NONE || stacking->format != 32) {
        return std::nullopt;  // no window manager keeps the list
    }
    const auto* ids = static_cast<const std::uint32_t*>(xcb_get_property_value(stacking.get()));
    const std::vector<std::uint32_t> windows(
        ids, ids + xcb_get_property_value_length(stacking.get()) / 4);

    struct Cookies {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
        xcb_get_property_cookie_t state, type, extents;
    };
    std::vector<Cookies> cookies;
    cookies.reserve(windows.size());
    for (std::uint32_t window : windows) {
        cookies.push_back({
            xcb_get_window_attributes(c, window),
            xcb_get_geometry(c, window),
            xcb_translate_coordinates(c, window, display.root(), 0, 0),
            xcb_get_property(c, 0, window, display.atom(X11Display::Atom::netWmState),
                             XCB_ATOM_ATOM, 0, 64),
            xcb_get_property(c, 0, window, display.atom(X11Display::Atom::netWmWindowType),
                             XCB_ATOM_ATOM, 0, 64),
            xcb_get_property(c, 0, window, display.atom(X11Display::Atom::netFrameExtents),
                             XCB_ATOM_CARDINAL, 0, 4),
        });
    }
    const std::vector<X11Display::Window> described = display.describe(windows);
    const QtScreenSpace space = QtScreenSpace::current();

    std::vector<Entry> out;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        Facts facts;
        auto attributes =
            ownReply(xcb_get_window_attributes_reply(c, cookies[i].attributes, nullptr));
        facts.viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
        auto geometry = ownReply(xcb_get_geometry_reply(c, cookies[i].geometry, nullptr));
        auto origin = ownReply(xcb_translate_coordinates_reply(c, cookies[i].origin, nullptr));
        const auto state = values(c, cookies[i].state);
        facts.hidden = holds(state, display.atom(X11Display::Atom::netWmStateHidden));
        facts.fullScreen = holds(state, display.atom(X11Display::Atom::netWmStateFullscreen));
        facts.above = holds(state, display.atom(X11Display::Atom::netWmStateAbove));
        facts.below = holds(state, display.atom(X11Display::Atom::netWmStateBelow));
        const auto type = values(c, cookies[i].type);
        facts.desktop = holds(type, display.atom(X11Display::Atom::netWmWindowTypeDesktop));
        facts.dock = holds(type, display.atom(X11Display::Atom::netWmWindowTypeDock));
        facts.pid = described[i].pid;
        if (geometry && origin) {
            // The frame's left, right, top and bottom widths.
            auto extents = values(c, cookies[i].extents);
            extents.resize(4, 0);
            const auto widen = [](std::uint32_t value) {
                return static_cast<int>(std::min<std::uint32_t>(value, 0x7fff));
            };
            facts.bounds =
                QRect(origin->dst_x - widen(extents[0]), origin->dst_y - widen(extents[2]),
                      geometry->width + widen(extents[0]) + widen(extents[1]),
                      geometry->height + widen(extents[2]) + widen(extents[3]));
        }
        if (auto listed = entry(facts, space)) {
            out.push_back(std::move(*listed));
        }
    }
    std::reverse(out.begin(), out.end());  // the stacking list runs bottom to top
    return out;
}

}  // namespace vz
