/*
 * Lays out the settings window's content and runs its window-wide behaviour. The root owns a
 * sidebar inside a width-animated holder, plus a column with the toolbar over the tab view. A
 * toggle button floats above them outside any layout. Navigation drives the page shown: each tab
 * change stops shortcut recording, switches the view and recomputes the minimum size. A
 * `SettingsMotion` value from 0 to 1 drives `applySlide`, which sizes the holder, shifts the
 * sidebar and moves the toolbar's leading inset. The minimum size depends on the tab, the sidebar
 * and the screen's room, and is refitted on show, tab change, sidebar change and screen change.
 */
#include "ui/settings/SettingsRoot.hpp"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QWindow>
#include <cmath>

#include "core/panel/ScreenPlacement.hpp"
#include "core/settings/SettingsWindowLayout.hpp"
#include "core/settings/ShortcutSettings.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/settings/SettingsSidebar.hpp"
#include "ui/settings/SettingsTabView.hpp"
#include "ui/settings/SettingsToolButton.hpp"
#include "ui/settings/SettingsToolbar.hpp"

namespace vz {

namespace {

using WindowLayout = SettingsWindowLayout;

}  // namespace

SettingsRoot::SettingsRoot(SettingsNavigation& navigation, SettingsPageContext context,
                           QWidget* parent)
    : QWidget(parent),
      navigation_(navigation),
      context_(context),
      sidebarHolder_(new QWidget),
      sidebar_(new SettingsSidebar(navigation, sidebarHolder_)),
      toolbar_(new SettingsToolbar(navigation)),
      tabView_(new SettingsTabView(context)),
      toggle_(new SettingsToolButton("sidebar.left", this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Starts at full width; `applySlide` takes over the width from the end of construction onward.
    sidebarHolder_->setFixedWidth(static_cast<int>(WindowLayout::sidebarWidth));
    row->addWidget(sidebarHolder_);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(toolbar_);
    column->addWidget(tabView_, 1);
    row->addWidget(content, 1);

    // The toggle stands beside where the window's buttons would be, over the sidebar's top.
    const Point origin = WindowLayout::sidebarToggleOrigin();
    // The toggle is a direct child, not in a layout, so it is placed at a fixed point and stays
    // put while the sidebar slides.
    toggle_->setGeometry(
        QRect(QPoint(static_cast<int>(origin.x), static_cast<int>(origin.y)), toggle_->sizeHint()));
    connect(toggle_, &QAbstractButton::clicked, this, [this] { toggleSidebar(); });
    auto* toggleKeys = new QShortcut(
        QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::MetaModifier, Qt::Key_S)), this);
    connect(toggleKeys, &QShortcut::activated, this, [this] { toggleSidebar(); });

    // Ctrl+1 … Ctrl+8 choose the pages in their order.
    int n = 0;
    // The key comes from the page's position. The first case gets n = 1, which maps to
    // `Qt::Key_1`.
    for (const auto value : SettingsTab::allCases()) {
        ++n;
        auto* shortcut = new QShortcut(
            QKeySequence(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(Qt::Key_0 + n))),
            this);
        connect(shortcut, &QShortcut::activated, this,
                [this, value] { navigation_.select(SettingsTab(value)); });
    }

    // The slide starts at 1.0 (shown), and every step of the motion calls `applySlide`.
    slide_ = SettingsMotion::value(
        QVariant(1.0), [this] { applySlide(); }, this);
    // The current tab is shown before subscribing, so the first page appears without waiting for a
    // change.
    tabView_->setTab(navigation_.tab.get());
    tabSubscription_ = navigation_.tab.subscribe([this](SettingsTab tab) { pageChanged(tab); });
    // The search finds the notch's words only while a display has a notch, as the pages show them.
    const auto followNotch = [this](const std::vector<PlacementScreen>& screens) {
        sidebar_->setAnyNotch(ScreenPlacement::anyNotch(screens));
    };
    // It is applied once with the current screens, then again on each change.
    followNotch(context_.model.notchScreens().get());
    notchSubscription_ = context_.model.notchScreens().subscribe(followNotch);
    // This sets the toggle's name, tooltip and motion target and fits the minimum size. The
    // `applySlide` call that follows lays out the slide's initial value at once.
    setSidebarShown(true);
    applySlide();
}

SettingsRoot::~SettingsRoot() = default;

QString SettingsRoot::toggleName(bool sidebarShown) {
    return sidebarShown ? QStringLiteral("Hide Sidebar") : QStringLiteral("Show Sidebar");
}

void SettingsRoot::setLook(SettingsLook look) {
    SettingsLook::apply(this, look);
}

void SettingsRoot::setSidebarShown(bool shown) {
    sidebarShown_ = shown;
    const QString name = toggleName(shown);
    toggle_->setAccessibleName(name);
    toggle_->setToolTip(SettingsToolbar::tooltip(name, "⌃⌘S"));
    slide_->setTarget(QVariant(shown ? 1.0 : 0.0), SettingsMotion::sidebar(reduceMotion_));
    fitMinimum();
}

void SettingsRoot::finishAnimations() {
    slide_->finish();
}

void SettingsRoot::applySlide() {
    // The sidebar slides out to the leading edge: its holder narrows and it moves with it.
    const double t = slide_->value().toDouble();
    // The holder's width scales with the slide value. With a sidebar width of 220 and t = 0.5, the
    // width is 110 and the sidebar moves to 110 − 220 = −110, so its trailing half shows.
    const int width = static_cast<int>(std::lround(WindowLayout::sidebarWidth * t));
    sidebarHolder_->setFixedWidth(width);
    // At zero width the holder is hidden, so no empty widget remains in the row.
    sidebarHolder_->setVisible(width > 0);
    sidebar_->move(width - static_cast<int>(WindowLayout::sidebarWidth), 0);
    const double hidden = WindowLayout::toolbarInset(false);
    // The toolbar's inset moves linearly between its hidden and shown values as t goes from 0 to
    // 1.
    toolbar_->setLeadingInset(hidden + (WindowLayout::toolbarInset(true) - hidden) * t);
    // This keeps the floating toggle above the sidebar, which moves under it.
    toggle_->raise();
}

void SettingsRoot::fitMinimum() {
    const Size minimum = WindowLayout::minimumSize(navigation_.tab.get(), sidebarShown_, room());
    setMinimumSize(static_cast<int>(minimum.width), static_cast<int>(minimum.height));
}

// The result is the screen's available area less the frame. With an area of 1440×875, no reported
// margins and a title bar of 28, the result is 1440×847.
std::optional<Size> SettingsRoot::room() const {
    const QWidget* frame = window();
    const QScreen* screen = frame->screen();
    if (screen == nullptr) {
        return std::nullopt;
    }
    const QRect area = screen->availableGeometry();
    QMargins margins;
    if (const QWindow* handle = frame->windowHandle()) {
        margins = handle->frameMargins();
    }
    // The title-bar allowance applies only when no margins are known and the window has a frame.
    if (margins.isNull() && !frame->windowFlags().testFlag(Qt::FramelessWindowHint)) {
        margins.setTop(frame->style()->pixelMetric(QStyle::PM_TitleBarHeight));
    }
    // This view is the window's whole content.
    return Size{static_cast<double>(area.width() - margins.left() - margins.right()),
                static_cast<double>(area.height() - margins.top() - margins.bottom())};
}

void SettingsRoot::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The room is the screen's: known for sure once the window is on one, and again whenever it
    // moves to another.
    if (QWindow* handle = window()->windowHandle(); handle != nullptr && !screenWatched_) {
        screenWatched_ = true;
        connect(handle, &QWindow::screenChanged, this, [this] { fitMinimum(); });
    }
    fitMinimum();
}

void SettingsRoot::pageChanged(SettingsTab tab) {
    // A recording never outlives the page it started on.
    context_.shortcuts.stopRecording();
    tabView_->setTab(tab);
    fitMinimum();
}

void SettingsRoot::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The sidebar sits in its holder outside any layout, so its height is set by hand to follow
    // the root's height.
    sidebar_->setFixedHeight(height());
}

void SettingsRoot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The background is filled from the current look at every paint.
    p.fillRect(rect(), QtColors::color(SettingsLook::of(this).colors().surface));
}

}  // namespace vz
