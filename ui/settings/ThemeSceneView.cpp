/*
 * Paints a small theme scene. Inside a rounded clip it draws the brand backdrop and a faded
 * wordmark in the window's colour scheme, an optional Dock bar, the strip, and an optional corner
 * tag. The strip is a hidden StripChrome holding an app chip, a button row and a search button.
 * rebuild refreshes the strip's environment and contents from the scene and marks the cached
 * picture stale. stripPicture renders again into picture_ only when the picture is stale or the
 * device pixel ratio has changed. A placeholder count taken around each render lets the shared
 * ready signal invalidate only pictures that were drawn with placeholders.
 */
#include "ui/settings/ThemeSceneView.hpp"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <set>

#include "core/search/MenuSearch.hpp"
#include "ui/base/PicturePlaceholders.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/settings/BrandBackdropView.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/VuviduzoWordmarkView.hpp"
#include "ui/strip/StripAppChip.hpp"
#include "ui/strip/StripChipButton.hpp"
#include "ui/strip/StripChrome.hpp"
#include "ui/strip/StripRow.hpp"
#include "ui/strip/ThemedSurface.hpp"

namespace vz {

namespace {

// Copies the core Rect into a QRectF field by field; both hold doubles, so nothing is rounded.
QRectF qt(const Rect& r) {
    return {r.x, r.y, r.width, r.height};
}

}  // namespace

// The widget has a fixed size, ignores the mouse and never takes focus, so it acts only as a
// picture. rebuild runs here so that chrome_ and row_ exist before the first paint.
ThemeSceneView::ThemeSceneView(ThemeScene scene, const DisplaySettings* display, QWidget* parent)
    : QWidget(parent), scene_(std::move(scene)), display_(display) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    rebuild();
}

ThemeSceneView::~ThemeSceneView() = default;

// rebuild comes first because a new scene resets the strip's contents and clears pictureValid_.
// updateGeometry then reports the new sizeHint.
void ThemeSceneView::setScene(ThemeScene scene) {
    scene_ = std::move(scene);
    rebuild();
    updateGeometry();
    update();
}

bool ThemeSceneView::darkBackdrop() const {
    return SettingsLook::of(this).dark;
}

// Truncates the scene's double size; for example, 300.8 × 120.4 gives 300 × 120, while
// paintEvent's bounds keep the fractions.
QSize ThemeSceneView::sizeHint() const {
    return {static_cast<int>(scene_.size.width), static_cast<int>(scene_.size.height)};
}

void ThemeSceneView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Either event can change what SettingsLook::of(this) reports, and rebuild reads that value to
    // set the strip's dark flag.
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange) {
        rebuild();
        update();
    }
}

void ThemeSceneView::rebuild() {
    // The strip follows the scene's theme in the window's colour scheme, drawn as in a picture.
    const bool windowDark = SettingsLook::of(this).dark;
    // The environment is derived from the theme and the accent first. Its dark flag is then
    // replaced by the theme's rule for content on this window scheme, so the order of these two
    // lines matters.
    environment_.appearance = ThemedSurface::environmentFor(
        scene_.theme, ThemedSurface::systemAccentRGB(display_), display_);
    environment_.appearance.dark = scene_.theme.contentIsDark(windowDark);
    environment_.appearance.glassPicture = true;

    // Built on the first rebuild only. Later rebuilds reuse the same views and only reset their
    // contents and environment.
    if (!chrome_) {
        // Views that are never shown: they lay out and draw into the picture only.
        chrome_ = std::make_unique<StripChrome>(DesignTokens::Glass::Surface::strip);
        auto* content = new StripStack(StripStack::Axis::horizontal, ThemeScene::stripSpacing);
        chip_ = new StripAppChip(ThemeScene::appName, AppIcon{.name = ThemeScene::appIcon},
                                 StripLayout::ChipStyle::full);
        // The sample app's icon and the buttons' symbols come from their threads a moment
        // later: a picture drawn with a placeholder is drawn again once they are ready.
        connect(&PicturePlaceholders::shared(), &PicturePlaceholders::ready, this, [this] {
            // Only a view whose last picture used a placeholder, or whose chip still waits for its
            // icon, redraws, so a ready signal for other pictures costs nothing here.
            if (pictureWaits_ || (chip_ && chip_->waitsForIcon())) {
                pictureValid_ = false;
                update();
            }
        });
        row_ = new StripRow;
        search_ = new StripSearchButton(MenuSearch::hotKey().displayText());
        content->add(chip_);
        content->add(row_);
        content->add(search_);
        chrome_->setContent(content);
    }
    StripRow::Contents contents;
    contents.buttons = scene_.shownSamples();
    // Badges are set empty explicitly, so the sample row never shows any.
    contents.badges = std::set<int>{};
    // Set only for scenes that arrange; otherwise arrange stays at the Contents default.
    if (scene_.arranges()) {
        contents.arrange = StripRowArrange{};
    }
    row_->set(std::move(contents));
    // Animations are finished at once, so the single render shows the final layout rather than a
    // frame mid-transition.
    row_->finishAnimations();
    chrome_->setEnvironment(environment_);
    // The inner stack is laid out before the chrome, so the chrome fits itself around content that
    // already has its final size.
    if (auto* content = qobject_cast<StripStack*>(chrome_->content())) {
        content->relayout();
    }
    chrome_->relayout();
    // Any rebuild makes the cached picture stale, whatever changed.
    pictureValid_ = false;
}

const QPixmap& ThemeSceneView::stripPicture(qreal devicePixelRatio) {
    const QSize ideal = chrome_->sizeHint();
    // A valid picture is reused only at the same device pixel ratio; moving to a screen with
    // another ratio draws it again.
    if (pictureValid_ && qFuzzyCompare(picture_.devicePixelRatio(), devicePixelRatio)) {
        return picture_;
    }
    // Drawn at its real size through a scaled painter, so that its text and lines stay sharp.
    chrome_->resize(ideal);
    const double scale = scene_.scale;
    // The pixel size is the ideal size × scale × ratio, rounded up. For example, a 400 × 44 strip
    // at scale 0.5 on a 2× screen needs 400 × 44 pixels, which setDevicePixelRatio treats as 200 ×
    // 22 logical.
    picture_ = QPixmap(QSize(qCeil(ideal.width() * scale * devicePixelRatio),
                             qCeil(ideal.height() * scale * devicePixelRatio)));
    picture_.setDevicePixelRatio(devicePixelRatio);
    // Cleared to transparent, so the backdrop shows around the strip's rounded shape.
    picture_.fill(Qt::transparent);
    {
        // The painter is ended at the close of this scope, before the pixmap is marked valid and
        // returned.
        QPainter p(&picture_);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.scale(scale, scale);
        // The count is compared before and after the render. A difference means this render used a
        // placeholder, and pictureWaits_ then tells the ready handler to draw again.
        const std::uint64_t placeholders = PicturePlaceholders::count();
        chrome_->render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
        pictureWaits_ = PicturePlaceholders::count() != placeholders;
    }
    pictureValid_ = true;
    return picture_;
}

void ThemeSceneView::paintEvent(QPaintEvent*) {
    const QRectF bounds(0, 0, scene_.size.width, scene_.size.height);
    const bool dark = darkBackdrop();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    // Everything below is clipped to the scene's rounded corners.
    clip.addRoundedRect(bounds, scene_.cornerRadius(), scene_.cornerRadius());
    p.setClipPath(clip);

    BrandBackdropView::paint(p, bounds, dark);
    // Only the wordmark is faded. The opacity is reset to 1 so the Dock and the strip carry their
    // own transparency.
    p.setOpacity(ThemeScene::wordmarkOpacity);
    VuviduzoWordmarkView::paint(p, qt(scene_.wordmark()), BrandBackdrop::Colors(dark));
    p.setOpacity(1);

    // Screens here have no notch: the strip hangs from the top edge where one would be.
    if (scene_.showsDock()) {
        p.setPen(Qt::NoPen);
        // The Dock's translucency is in the brush alpha; for example, an opacity of 0.2 gives
        // alpha 51.
        p.setBrush(QColor(255, 255, 255, qRound(255 * ThemeScene::dockOpacity)));
        p.drawRoundedRect(qt(scene_.dock()), ThemeScene::dockRadius, ThemeScene::dockRadius);
    }

    // stripPicture must run before the chrome's size is read, because it resizes chrome_ to its
    // ideal size when it draws.
    const QPixmap& strip = stripPicture(devicePixelRatioF());
    const Size ideal{static_cast<double>(chrome_->width()), static_cast<double>(chrome_->height())};
    // The whole pixmap is drawn into the strip rect that the scene places for the chrome's ideal
    // size.
    p.drawPixmap(qt(scene_.strip(ideal)), strip, QRectF(QPointF(), QSizeF(strip.size())));

    // Drawn only when the tag is switched on and has text.
    if (scene_.showsTag && !scene_.tag.empty()) {
        DesignTokens::TypeToken type{ThemeScene::tagFontSize,
                                     DesignTokens::TypeToken::Weight::semibold};
        const QString text = QString::fromStdString(scene_.tag);
        const double textWidth = QtFonts::textWidth(text, type);
        const double textHeight = QtFonts::lineHeight(type);
        // The capsule is the text plus padding on each side. For example, text 60 × 14 with
        // padding 8 and 3 gives 76 × 20 and a corner radius of 10, which makes the ends fully
        // round.
        const QSizeF capsule(textWidth + 2 * ThemeScene::tagPaddingH,
                             textHeight + 2 * ThemeScene::tagPaddingV);
        // The tag sits tagMargin in from the right edge, and at the top or the bottom as the scene
        // chooses.
        const double x = bounds.right() - ThemeScene::tagMargin - capsule.width();
        const double y = scene_.tagAtTop()
                             ? ThemeScene::tagMargin
                             : bounds.bottom() - ThemeScene::tagMargin - capsule.height();
        const QRectF box(QPointF(x, y), capsule);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, qRound(255 * ThemeScene::tagOpacity)));
        p.drawRoundedRect(box, capsule.height() / 2, capsule.height() / 2);
        p.setPen(Qt::white);
        p.setFont(QtFonts::font(type));
        p.drawText(box, Qt::AlignCenter, text);
    }
}

}  // namespace vz
