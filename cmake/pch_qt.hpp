#pragma once
#include "pch_core.hpp"
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
