// The one use of the XKB extension, apart so that its header (whose fields are named after a C++
// keyword) is read here alone.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>
#include <memory>

#include "platform/desktop/X11Display.hpp"

namespace vz {

bool X11Display::useDetectableAutoRepeat() {
    const xcb_query_extension_reply_t* xkb = xcb_get_extension_data(connection_, &xcb_xkb_id);
    if (!xkb || !xkb->present) {
        return false;
    }
    const std::unique_ptr<xcb_xkb_use_extension_reply_t, decltype(&std::free)> used(
        xcb_xkb_use_extension_reply(connection_, xcb_xkb_use_extension(connection_, 1, 0), nullptr),
        &std::free);
    if (!used || !used->supported) {
        return false;
    }
    constexpr std::uint32_t flag = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
    const std::unique_ptr<xcb_xkb_per_client_flags_reply_t, decltype(&std::free)> flags(
        xcb_xkb_per_client_flags_reply(
            connection_,
            xcb_xkb_per_client_flags(connection_, XCB_XKB_ID_USE_CORE_KBD, flag, flag, 0, 0, 0),
            nullptr),
        &std::free);
    return flags && (flags->value & flag);
}

}  // namespace vz
