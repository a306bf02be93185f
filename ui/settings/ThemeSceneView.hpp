#pragma once

#include <QPixmap>
#include <QWidget>
#include <memory>

#include "core/settings/ThemeScene.hpp"
#include "ui/strip/StripEnvironment.hpp"

namespace vz {

class DisplaySettings;
class StripAppChip;
class StripChrome;
class StripRow;
class StripSearchButton;

// The picture of a theme scene: the brand backdrop and wordmark in the window's colour scheme,
// the notch, the Dock for a strip at the bottom, the corner tag, and the strip drawn by the real
// strip views in the scene's theme, laid out at full size and painted smaller by the scene's
// scale. The strip's views are never on screen, so nothing in the picture takes a click or a
// key; assistive technology reads the scene as one element, named by whoever places it. The
// picture is kept until the scene changes, or until the symbols and icons it was drawn without
// are ready.
class ThemeSceneView final : public QWidget {
    Q_OBJECT
  public:
    // `display` gives the system accent and the display options the strip follows; none: a
    // light system with the default options.
    explicit ThemeSceneView(ThemeScene scene, const DisplaySettings* display = nullptr,
                            QWidget* parent = nullptr);
    ~ThemeSceneView() override;

    const ThemeScene& scene() const { return scene_; }
    void setScene(ThemeScene scene);

    // The strip's views as the picture draws them.
    StripChrome* strip() const { return chrome_.get(); }
    StripAppChip* appChip() const { return chip_; }
    StripRow* row() const { return row_; }
    StripSearchButton* searchButton() const { return search_; }
    // The environment the strip is drawn in now.
    const StripEnvironment& stripEnvironment() const { return environment_; }
    // Whether the backdrop is drawn dark (the window's colour scheme, whatever the theme).
    bool darkBackdrop() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void rebuild();
    const QPixmap& stripPicture(qreal devicePixelRatio);

    ThemeScene scene_;
    const DisplaySettings* display_;
    StripEnvironment environment_;
    std::unique_ptr<StripChrome> chrome_;
    StripAppChip* chip_ = nullptr;
    StripRow* row_ = nullptr;
    StripSearchButton* search_ = nullptr;
    QPixmap picture_;
    bool pictureValid_ = false;
    // Whether the picture holds a placeholder of a symbol or icon being drawn.
    bool pictureWaits_ = false;
};

}  // namespace vz
