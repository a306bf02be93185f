#pragma once

#include "core/design/StripPalette.hpp"

class QWidget;

namespace vz {

// A live-control view that draws with the strip palette. The palette reaches a row and every
// view inside it at once through `apply`; a view starts with the dark palette until told.
class LivePaletted {
  public:
    virtual ~LivePaletted() = default;

    const StripPalette& stripPalette() const { return palette_; }

    // Gives the palette to `root` (when it is a live-control view) and to every live-control
    // view inside it, and has each redraw.
    static void apply(QWidget* root, const StripPalette& palette);

  protected:
    LivePaletted() = default;
    LivePaletted(const LivePaletted&) = default;
    LivePaletted& operator=(const LivePaletted&) = default;
    // Redraws after the palette changed.
    virtual void paletteChanged() = 0;

  private:
    StripPalette palette_ = StripPalette::dark();
};

}  // namespace vz
