#pragma once

#include <QWidget>

#include "core/design/StripPalette.hpp"
#include "ui/strip/StripEnvironment.hpp"

namespace vz {

// The base of the strip's views: each holds the environment it draws in and the palette made of
// it. Setting the environment passes it on to the strip views among the widget's children and
// redraws; a view that lays out text relays itself out.
class StripWidget : public QWidget {
    Q_OBJECT
  public:
    explicit StripWidget(QWidget* parent = nullptr);

    void setEnvironment(const StripEnvironment& environment);
    const StripEnvironment& environment() const { return environment_; }
    const StripPalette& stripPalette() const { return palette_; }

    // Gives a child the environment of the nearest strip view above it (when there is one).
    static void inherit(QWidget* child);

  protected:
    // After the environment changed (the palette is already new).
    virtual void environmentChanged() {}

  private:
    StripEnvironment environment_;
    StripPalette palette_;
};

}  // namespace vz
