#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/accessibility/StripButton.hpp"
#include "core/design/StripButtonState.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

class StripChrome;
class StripRow;

// A picture of a strip: the real strip row on the strip's surface, in the strip's theme, scaled
// down so that it is never wider than the width it is given (and never enlarged). It takes no
// clicks; assistive technology reads it as one element named by its owner.
class MiniStrip final : public StripWidget {
    Q_OBJECT
  public:
    // The height given to the strip at full size.
    static constexpr double fullHeight = 64;

    // How a row of button widths fits a width: the cap on the widest buttons (none when the row
    // fits already), the strip's width with it, and the scale at which it is drawn (at most 1).
    struct Fit {
        std::optional<double> cap;
        double stripWidth = 0;
        double scale = 1;
        bool operator==(const Fit&) const = default;
    };
    static Fit fit(const std::vector<double>& widths, double available);

    explicit MiniStrip(QWidget* parent = nullptr);
    ~MiniStrip() override;

    // The buttons, their fixed looks by index, and the widest the picture may be.
    void set(std::vector<StripButton> buttons, std::map<int, StripButtonState> states,
             double available);

    const Fit& currentFit() const { return fit_; }
    // The strip drawn (not shown on screen itself).
    StripChrome* chrome() const { return chrome_.get(); }
    StripRow* row() const { return row_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void environmentChanged() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    void refit();

    std::vector<StripButton> buttons_;
    std::map<int, StripButtonState> states_;
    double available_ = 0;
    Fit fit_;
    std::unique_ptr<StripChrome> chrome_;
    StripRow* row_ = nullptr;
};

}  // namespace vz
