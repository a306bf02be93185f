#pragma once
#include "cmake/pch_core.hpp"
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
