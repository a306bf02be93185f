#pragma once

// Identifiers that are the same on every run, for tests that compare or store them.

#include "core/base/UUID.hpp"

namespace vz::test {

inline const UUID idA = *UUID::parse("00000000-0000-4000-8000-00000000000A");
inline const UUID idB = *UUID::parse("00000000-0000-4000-8000-00000000000B");
inline const UUID idC = *UUID::parse("00000000-0000-4000-8000-00000000000C");
inline const UUID idD = *UUID::parse("00000000-0000-4000-8000-00000000000D");

}  // namespace vz::test
