#include "app/Termination.hpp"

#include <QCoreApplication>

namespace vz {

void Termination::request(int status) {
    // `quit()` would first close every window and give up when one declines.
    QCoreApplication::exit(status);
}

}  // namespace vz
