#pragma once
#include "cmake/pch_std.hpp"
#include <nlohmann/json.hpp>
