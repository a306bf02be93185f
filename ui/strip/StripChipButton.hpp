#pragma once

#include <QAbstractButton>
#include <string>

#include "ui/strip/StripEnvironmentTarget.hpp"

namespace vz {

class StripFade;

// A square icon chip of the strip: `StripChipFace` drawn in the state the pointer and the press
// give it, with a hover state of its own (not seeded with the keys). On a touch display its hit
// shape reaches up to 3 points beyond the face; the face keeps its size and place. Its tooltip
// and its name for assistive technology are its label. It never takes keyboard focus.
class StripChipButton : public QAbstractButton, public StripEnvironmentTarget {
    Q_OBJECT
  public:
    StripChipButton(const std::string& systemImage, const std::string& label,
                    QWidget* parent = nullptr, double width = 32);

    void setEnvironment(const StripEnvironment& environment) override;
    const StripEnvironment& currentEnvironment() const override { return environment_; }

    const std::string& systemImage() const { return systemImage_; }
    bool hovering() const { return hovering_; }
    // How far the hit shape reaches beyond the face on each side.
    double reach() const;
    // The face within the widget.
    QRectF faceFrame() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    void refresh(bool animated);

    std::string systemImage_;
    double width_;
    bool hovering_ = false;
    StripEnvironment environment_;
    StripFade* fill_ = nullptr;
};

// The magnifying-glass chip that opens the menu search of the front app; its tooltip names the
// search hot key.
class StripSearchButton final : public StripChipButton {
    Q_OBJECT
  public:
    StripSearchButton(const std::string& hotKeyText, QWidget* parent = nullptr);

    static std::string tooltip(const std::string& hotKeyText);
    static constexpr const char* accessibilityLabel = "Search Menus";
    static constexpr const char* accessibilityHint =
        "Opens a search of the app\u2019s menu commands to pin one.";
};

}  // namespace vz
