#include "platform/desktop/QtPointerLocation.hpp"

#include <QCursor>

#include "platform/desktop/QtScreenSpace.hpp"

namespace vz {

ScreenPoint QtPointerLocation::location() const {
    return QtScreenSpace::current().home(QPointF(QCursor::pos()));
}

}  // namespace vz
