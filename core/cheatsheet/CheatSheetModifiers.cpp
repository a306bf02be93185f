/*
 * Maps the platform's keyboard event flags onto the cheat sheet's five modifier bits, one flag at
 * a time, dropping every other flag.
 */
#include "core/cheatsheet/CheatSheetModifiers.hpp"

#include "platform/api/Keys.hpp"

namespace vz {

CheatSheetModifiers CheatSheetModifiers::fromEventFlags(std::uint64_t flags) {
    int raw = 0;
    raw |= (flags & Keys::EventFlag::command) ? command : 0;
    raw |= (flags & Keys::EventFlag::shift) ? shift : 0;
    raw |= (flags & Keys::EventFlag::option) ? option : 0;
    raw |= (flags & Keys::EventFlag::control) ? control : 0;
    raw |= (flags & Keys::EventFlag::function) ? function : 0;
    return CheatSheetModifiers(raw);
}

}  // namespace vz
