#include "ui/base/QtText.hpp"
