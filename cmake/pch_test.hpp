#pragma once
#include "pch_core.hpp"
#include <gtest/gtest.h>
