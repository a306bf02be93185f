#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "core/panel/StripLayout.hpp"
#include "platform/api/AppIcons.hpp"
#include "ui/strip/StripWidget.hpp"

namespace vz {

// The chip at the start of the strip: the front app's icon and, in the full style, its name.
// Without an icon, and while its icon is being drawn, it shows the dashed app symbol in the accent
// colour on the selection colour.
// One heading element for assistive technology, "<name> commands"; its tooltip is the name. The
// chip draws its icon in every style; whether it shows at all is the strip view's decision.
class StripAppChip final : public StripWidget {
    Q_OBJECT
  public:
    StripAppChip(const std::string& name, std::optional<AppIcon> icon, StripLayout::ChipStyle style,
                 QWidget* parent = nullptr);

    void set(const std::string& name, std::optional<AppIcon> icon, StripLayout::ChipStyle style);
    const std::string& name() const { return name_; }
    const std::optional<AppIcon>& icon() const { return icon_; }
    // Whether it shows its icon (drawn, and found), not the placeholder.
    bool showsIcon() const;
    // Whether it last drew the placeholder while its icon was still being drawn.
    bool waitsForIcon() const { return waiting_; }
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

    // The icon fitted into the chip's square, as the icons' thread has drawn it.
    QImage picture() const;

    std::string name_;
    std::optional<AppIcon> icon_;
    mutable bool waiting_ = false;
    StripLayout::ChipStyle style_;
};

}  // namespace vz
