#include "core/design/StripMotion.hpp"

#include "core/design/ZezizIdu.hpp"

namespace vz {

double StripMotion::progress(double t, bool easeOut) {
    // Not a number counts as the start.
    const double clamped = t > 1 ? 1.0 : (t > 0 ? t : 0.0);
    if (clamped >= 1) {
        return 1;
    }
    if (easeOut) {
        return DesignTokens::ZezizIdu::Motion::revealCurve.value(clamped);
    }
    return clamped * clamped * clamped;
}

}  // namespace vz
