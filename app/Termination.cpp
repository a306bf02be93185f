#include "app/Termination.hpp"

#include <QCoreApplication>

namespace vz {

void Termination::request() {
    // `quit()` would first close every window and give up when one declines.
    QCoreApplication::exit(0);
}

}  // namespace vz
