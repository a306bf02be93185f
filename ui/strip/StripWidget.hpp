#pragma once

#include <QWidget>

#include "core/design/StripPalette.hpp"
#include "ui/strip/StripEnvironment.hpp"
#include "ui/strip/StripEnvironmentTarget.hpp"

namespace vz {

// The base of the strip's views: each holds the environment it draws in and the palette made of
// it, starting from the environment of the strip view it is made in. Setting the environment
// passes it on to the strip views below and redraws.
class StripWidget : public QWidget, public StripEnvironmentTarget {
    Q_OBJECT
  public:
    explicit StripWidget(QWidget* parent = nullptr);

    void setEnvironment(const StripEnvironment& environment) override;
    const StripEnvironment& environment() const { return environment_; }
    const StripEnvironment& currentEnvironment() const override { return environment_; }
    const StripPalette& stripPalette() const { return palette_; }

  protected:
    // After the environment changed (the palette is already new).
    virtual void environmentChanged() {}

  private:
    StripEnvironment environment_;
    StripPalette palette_;
};

}  // namespace vz
