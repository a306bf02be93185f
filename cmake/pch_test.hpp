#pragma once
#include "cmake/pch_core.hpp"
#include <gtest/gtest.h>
