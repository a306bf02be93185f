#pragma once

#include "core/base/Size.hpp"

namespace vz::DesignTokens {

// The design tokens measure with the shared size type.
using Size = vz::Size;

}  // namespace vz::DesignTokens
