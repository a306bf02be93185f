#include "platform/desktop/X11HotKeyRegistrar.hpp"

#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include "platform/api/Keys.hpp"
#include "platform/desktop/X11Display.hpp"
#include "platform/desktop/X11EventThread.hpp"

namespace vz {

namespace {

// The X protocol's error code for a grab another client holds.
constexpr std::uint8_t badAccess = 10;

// Asks for the raw key releases of every keyboard (they come whoever has the keyboard); answers
// the input extension's major opcode, or 0 when the server cannot send them.
std::uint8_t selectRawKeyReleases(X11Display& display) {
    const std::uint8_t xinput = display.useXInput22();
    if (xinput == 0) {
        return 0;
    }
    xcb_connection_t* c = display.connection();
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t mask;
    } masks{{XCB_INPUT_DEVICE_ALL_MASTER, 1}, XCB_INPUT_XI_EVENT_MASK_RAW_KEY_RELEASE};
    xcb_generic_error_t* error =
        xcb_request_check(c, xcb_input_xi_select_events_checked(c, display.root(), 1, &masks.head));
    std::free(error);
    return error == nullptr ? xinput : 0;
}

}  // namespace

std::optional<X11HotKeyRegistrar::Grab> X11HotKeyRegistrar::grabFor(
    const X11KeyMap::Mapping& mapping, const X11Modifiers& modifiers, std::uint32_t keyCode,
    std::uint32_t modifierMask) {
    if (keyCode > Keys::Code::max) {
        return std::nullopt;
    }
    const auto sym = X11KeyMap::keysym(static_cast<std::uint16_t>(keyCode));
    if (!sym) {
        return std::nullopt;
    }
    const auto key = X11KeyMap::find(mapping, *sym);
    const auto mask = modifiers.of(modifierMask);
    if (!key || !mask) {
        return std::nullopt;
    }
    return Grab{key->keycode, *mask};
}

struct X11HotKeyRegistrar::State {
    struct Entry {
        std::uint32_t keyCode = 0;
        std::uint32_t modifiers = 0;
        HotKeyID id;
        // What is grabbed now, and with which lock combinations; none while the mapping has no
        // key for it.
        std::optional<Grab> grab;
        std::vector<std::uint16_t> variants;
    };

    explicit State(std::shared_ptr<X11Display> c) : connection(std::move(c)) {}

    std::shared_ptr<X11Display> connection;

    std::mutex mutex;
    X11KeyMap::Mapping mapping;
    X11Modifiers modifiers;
    std::map<Handle, Entry> entries;
    std::vector<std::pair<HandlerRef, Handler>> handlers;
    Handle nextHandle = 1;
    HandlerRef nextHandler = 1;

    // The server repeats a held key as presses alone (XKB's detectable auto-repeat); without it,
    // as a release and a press at the same time.
    bool detectableRepeat = false;
    // The input extension's major opcode when it delivers raw key releases (XInput 2.2); 0
    // without. With it, the keyboard grab a hot key's press starts is let go at once, so that
    // keystrokes the hot key's command posts reach the app in front while the key is still
    // held, and the key's release is seen raw.
    std::uint8_t xinput = 0;
    // Only on the events' thread: the keys held down and when each was last let go, to drop the
    // repeats of a held key.
    std::set<std::uint8_t> down;
    std::map<std::uint8_t, xcb_timestamp_t> released;

    // Under the lock.
    void readMappings() {
        mapping = connection->keyboardMapping();
        modifiers = X11Modifiers::read(mapping, connection->modifierKeys());
    }

    // Grabs every lock combination of the grab, or none of them; answers the X error code of a
    // refusal (0 when all were made).
    std::uint8_t grab(const Grab& grab, const std::vector<std::uint16_t>& variants) {
        xcb_connection_t* c = connection->connection();
        std::vector<xcb_void_cookie_t> cookies;
        cookies.reserve(variants.size());
        for (std::uint16_t variant : variants) {
            cookies.push_back(xcb_grab_key_checked(c, 0, connection->root(), variant, grab.keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        }
        std::uint8_t refused = 0;
        std::vector<std::uint16_t> made;
        for (std::size_t i = 0; i < cookies.size(); ++i) {
            xcb_generic_error_t* error = xcb_request_check(c, cookies[i]);
            if (error) {
                refused = refused ? refused : error->error_code;
                std::free(error);
            } else {
                made.push_back(variants[i]);
            }
        }
        if (!refused && xcb_connection_has_error(c)) {
            refused = 0xff;
        }
        if (refused) {
            ungrab(grab, made);
        }
        return refused;
    }

    // Let go before this returns, so that the very next press of the key goes to the
    // application in front.
    void ungrab(const Grab& grab, const std::vector<std::uint16_t>& variants) {
        xcb_connection_t* c = connection->connection();
        std::vector<xcb_void_cookie_t> cookies;
        for (std::uint16_t variant : variants) {
            cookies.push_back(xcb_ungrab_key_checked(c, grab.keycode, connection->root(), variant));
        }
        for (const xcb_void_cookie_t& cookie : cookies) {
            std::free(xcb_request_check(c, cookie));
        }
    }

    // On the events' thread: the keyboard or modifier mapping changed (the server also says so
    // when another keyboard starts typing, with the same mapping), so each registration whose
    // grab differs on the new mapping is grabbed anew before its old grab is let go; the others
    // are left alone, so that no key slips through meanwhile.
    void remap() {
        std::lock_guard lock(mutex);
        readMappings();
        for (auto& [handle, entry] : entries) {
            const auto wanted = grabFor(mapping, modifiers, entry.keyCode, entry.modifiers);
            const auto variants =
                wanted ? modifiers.withLocks(wanted->modifiers) : std::vector<std::uint16_t>();
            if (wanted == entry.grab && variants == entry.variants) {
                continue;
            }
            const auto old = entry.grab;
            const auto oldVariants = entry.variants;
            entry.grab.reset();
            entry.variants.clear();
            if (old) {
                // The new grab may share combinations with the old one; those stay.
                std::vector<std::uint16_t> dropped;
                for (std::uint16_t variant : oldVariants) {
                    if (!(wanted && wanted->keycode == old->keycode &&
                          std::find(variants.begin(), variants.end(), variant) != variants.end())) {
                        dropped.push_back(variant);
                    }
                }
                if (wanted && grab(*wanted, variants) == 0) {
                    entry.grab = wanted;
                    entry.variants = variants;
                }
                ungrab(*old, entry.grab ? dropped : oldVariants);
            } else if (wanted && grab(*wanted, variants) == 0) {
                entry.grab = wanted;
                entry.variants = variants;
            }
        }
    }

    // On the events' thread.
    void handle(const xcb_generic_event_t& event) {
        switch (event.response_type & 0x7f) {
            case XCB_KEY_PRESS: {
                const auto& press = reinterpret_cast<const xcb_key_press_event_t&>(event);
                // A key still held repeats, and so does one pressed again the moment it was let
                // go when the server cannot tell repeats.
                const bool repeat = !down.insert(press.detail).second ||
                                    (!detectableRepeat && released.contains(press.detail) &&
                                     released.at(press.detail) == press.time);
                if (xinput != 0) {
                    // The grab the press started ends now, not when the key is let go: what
                    // the hot key's command types must reach the app in front. The ungrab is
                    // made before the command is told; a repeat of the held key starts the
                    // grab again and is let go the same way.
                    xcb_connection_t* c = connection->connection();
                    std::free(xcb_request_check(c, xcb_ungrab_keyboard_checked(c, press.time)));
                }
                if (!repeat) {
                    pressed(press.detail, press.state);
                }
                break;
            }
            case XCB_KEY_RELEASE: {
                const auto& release = reinterpret_cast<const xcb_key_release_event_t&>(event);
                down.erase(release.detail);
                released[release.detail] = release.time;
                break;
            }
            case XCB_GE_GENERIC: {
                const auto& generic = reinterpret_cast<const xcb_ge_generic_event_t&>(event);
                if (xinput != 0 && generic.extension == xinput &&
                    generic.event_type == XCB_INPUT_RAW_KEY_RELEASE) {
                    const auto& raw =
                        reinterpret_cast<const xcb_input_raw_key_release_event_t&>(event);
                    const auto keycode = static_cast<std::uint8_t>(raw.detail);
                    down.erase(keycode);
                    released[keycode] = raw.time;
                }
                break;
            }
            case XCB_MAPPING_NOTIFY: {
                const auto& notify = reinterpret_cast<const xcb_mapping_notify_event_t&>(event);
                if (notify.request == XCB_MAPPING_KEYBOARD ||
                    notify.request == XCB_MAPPING_MODIFIER) {
                    remap();
                }
                break;
            }
            default:
                break;
        }
    }

    void pressed(std::uint8_t keycode, std::uint16_t state) {
        std::optional<HotKeyID> id;
        std::vector<Handler> newestFirst;
        {
            std::lock_guard lock(mutex);
            const Grab pressed{keycode, modifiers.withoutLocks(state)};
            for (const auto& [handle, entry] : entries) {
                if (entry.grab == pressed) {
                    id = entry.id;
                    break;
                }
            }
            if (!id) {
                return;
            }
            for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
                newestFirst.push_back(it->second);
            }
        }
        for (const Handler& handler : newestFirst) {
            if (handler(id) != eventNotHandledError) {
                break;
            }
        }
    }
};

X11HotKeyRegistrar::X11HotKeyRegistrar(std::shared_ptr<X11Display> connection)
    : state_(std::make_shared<State>(std::move(connection))) {
    {
        std::lock_guard lock(state_->mutex);
        state_->readMappings();
        state_->detectableRepeat = state_->connection->useDetectableAutoRepeat();
        state_->xinput = selectRawKeyReleases(*state_->connection);
    }
    events_ = std::make_unique<X11EventThread>(
        state_->connection,
        [state = state_.get()](const xcb_generic_event_t& event) { state->handle(event); });
}

X11HotKeyRegistrar::~X11HotKeyRegistrar() = default;

Expected<HotKeyRegistrar::HandlerRef, std::int32_t> X11HotKeyRegistrar::installHandler(
    Handler handler) {
    if (!handler) {
        return unexpected(paramError);
    }
    std::lock_guard lock(state_->mutex);
    const HandlerRef ref = state_->nextHandler++;
    state_->handlers.emplace_back(ref, std::move(handler));
    return ref;
}

Expected<HotKeyRegistrar::Handle, std::int32_t> X11HotKeyRegistrar::registerHotKey(
    std::uint32_t keyCode, std::uint32_t modifiers, HotKeyID id) {
    std::lock_guard lock(state_->mutex);
    if (state_->connection->isBroken()) {
        return unexpected(paramError);
    }
    const std::uint32_t mask = modifiers & Keys::Modifier::all;
    const auto wanted = grabFor(state_->mapping, state_->modifiers, keyCode, mask);
    for (const auto& [handle, entry] : state_->entries) {
        if ((entry.keyCode == keyCode && entry.modifiers == mask) ||
            (wanted && entry.grab == wanted)) {
            return unexpected(hotKeyExistsError);
        }
    }
    if (!wanted) {
        return unexpected(paramError);
    }
    const auto variants = state_->modifiers.withLocks(wanted->modifiers);
    if (const std::uint8_t refused = state_->grab(*wanted, variants)) {
        return unexpected(refused == badAccess ? hotKeyExistsError : paramError);
    }
    const Handle handle = state_->nextHandle++;
    state_->entries[handle] = {
        .keyCode = keyCode, .modifiers = mask, .id = id, .grab = wanted, .variants = variants};
    return handle;
}

Expected<void, std::int32_t> X11HotKeyRegistrar::unregisterHotKey(Handle handle) {
    std::lock_guard lock(state_->mutex);
    auto found = state_->entries.find(handle);
    if (found == state_->entries.end()) {
        return unexpected(hotKeyInvalidError);
    }
    if (found->second.grab) {
        state_->ungrab(*found->second.grab, found->second.variants);
    }
    state_->entries.erase(found);
    return {};
}

}  // namespace vz
