#pragma once
#include "pch_std.hpp"
#include <nlohmann/json.hpp>
