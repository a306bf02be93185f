#pragma once

#include <QWidget>

#include "ui/strip/StripEnvironment.hpp"

namespace vz {

// A view that draws in the strip's environment. The strip's containers pass the environment on
// to every such view below them.
class StripEnvironmentTarget {
  public:
    virtual ~StripEnvironmentTarget() = default;
    virtual void setEnvironment(const StripEnvironment& environment) = 0;

    // Gives the environment to the targets below `widget` (not to `widget` itself), looking
    // through plain widgets down to the nearest targets.
    static void passOn(QWidget* widget, const StripEnvironment& environment);
    // The environment of the nearest target above `widget`; none when there is none.
    static const StripEnvironment* above(const QWidget* widget);
    // Implemented by targets to report what they draw in.
    virtual const StripEnvironment& currentEnvironment() const = 0;
};

}  // namespace vz
