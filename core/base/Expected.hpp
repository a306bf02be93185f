#pragma once

// The value-or-failure type is shared with the platform layer.
#include "platform/api/Expected.hpp"
