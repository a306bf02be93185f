#include "platform/desktop/XTestKeyEventPoster.hpp"

#include <xcb/xtest.h>

#include <cstdlib>

#include "platform/desktop/X11Display.hpp"

namespace vz {

namespace {

// Sends one fake key event; false when the server refused it.
bool fake(X11Display& display, std::uint8_t type, std::uint8_t keycode) {
    xcb_connection_t* connection = display.connection();
    auto cookie = xcb_test_fake_input_checked(connection, type, keycode, XCB_CURRENT_TIME,
                                              display.root(), 0, 0, 0);
    xcb_generic_error_t* error = xcb_request_check(connection, cookie);
    std::free(error);
    return error == nullptr;
}

}  // namespace

XTestKeyEventPoster::XTestKeyEventPoster(std::shared_ptr<X11Display> display)
    : display_(std::move(display)) {}

bool XTestKeyEventPoster::canMakeEvents(std::uint16_t keyCode) {
    if (!display_->hasXTest()) {
        return false;
    }
    return X11KeyMap::plan(display_->keyboardMapping(), X11KeyMap::KeysDown{}, keyCode, 0)
        .has_value();
}

bool XTestKeyEventPoster::isHeld(std::uint16_t keyCode, std::uint64_t flags) const {
    return X11KeyMap::held(display_->keyboardMapping(), display_->keysDown(), keyCode, flags);
}

void XTestKeyEventPoster::post(Route /*route*/, std::int32_t pid, std::uint16_t keyCode,
                               std::uint64_t flags, bool keyDown) {
    std::lock_guard lock(mutex_);
    if (!keyDown) {
        auto found = down_.find(keyCode);
        if (found == down_.end()) {
            return;  // its key-down was not posted
        }
        const X11KeyMap::Plan plan = found->second;
        down_.erase(found);
        fake(*display_, XCB_KEY_RELEASE, plan.key);
        for (auto modifier = plan.press.rbegin(); modifier != plan.press.rend(); ++modifier) {
            fake(*display_, XCB_KEY_RELEASE, *modifier);
        }
        xcb_flush(display_->connection());
        return;
    }
    // The keys reach whatever has the keyboard: only the process named may have it.
    if (display_->activeProcess() != pid || !display_->hasXTest()) {
        return;
    }
    const auto plan =
        X11KeyMap::plan(display_->keyboardMapping(), display_->keysDown(), keyCode, flags);
    if (!plan) {
        return;
    }
    for (std::uint8_t held : plan->release) {
        fake(*display_, XCB_KEY_RELEASE, held);
    }
    for (std::uint8_t modifier : plan->press) {
        fake(*display_, XCB_KEY_PRESS, modifier);
    }
    if (fake(*display_, XCB_KEY_PRESS, plan->key)) {
        down_[keyCode] = *plan;
    } else {
        for (auto modifier = plan->press.rbegin(); modifier != plan->press.rend(); ++modifier) {
            fake(*display_, XCB_KEY_RELEASE, *modifier);
        }
    }
    xcb_flush(display_->connection());
}

}  // namespace vz
