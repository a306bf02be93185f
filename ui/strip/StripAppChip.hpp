#pragma once

#include <QIcon>
#include <string>

#include "core/panel/StripLayout.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

// The chip at the start of the strip: the front app's icon and, in the full style, its name.
// Without an icon it shows the dashed app symbol in the accent colour on the selection colour.
// One heading element for assistive technology, "<name> commands"; its tooltip is the name. The
// chip draws its icon in every style; whether it shows at all is the strip view's decision.
class StripAppChip final : public StripWidget {
    Q_OBJECT
  public:
    StripAppChip(const std::string& name, const QIcon& icon, StripLayout::ChipStyle style,
                 QWidget* parent = nullptr);

    void set(const std::string& name, const QIcon& icon, StripLayout::ChipStyle style);
    const std::string& name() const { return name_; }
    const QIcon& icon() const { return icon_; }
    StripLayout::ChipStyle style() const { return style_; }
    bool showsName() const { return style_ == StripLayout::ChipStyle::full && !name_.empty(); }
    // The width the name is laid out in (0 when it does not show).
    double nameWidth() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr double placeholderPadding = 5;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void environmentChanged() override;

  private:
    void refresh();

    std::string name_;
    QIcon icon_;
    StripLayout::ChipStyle style_;
};

}  // namespace vz
