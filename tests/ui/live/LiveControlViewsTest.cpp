/*
 * Exercises the live-control widgets (the rows, the now-playing, volume and zoom controls, and the
 * strip chips) by sending synthetic clicks and mouse events, then checking their text, geometry,
 * enablement and emitted signals. The fixture builds each NowPlayingControl with its four signals
 * wired into one shared `calls` log. Tests can then compare the exact order of play/pause,
 * preview, seek and drag notifications. Two tests bind views to a LiveModel run by a ManualLoop;
 * the second works over the simulated player and audio device, and pumps the model's queues until
 * no work is left before each check. The last test paints every row on the dark and light palettes
 * into one image per control kind, and saves it only when a directory variable is set.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <vector>

#include "core/base/ManualLoop.hpp"
#include "core/live/LiveControlMetrics.hpp"
#include "core/live/LiveModel.hpp"
#include "platform/sim/SimAudioHardware.hpp"
#include "platform/sim/SimMediaScripting.hpp"
#include "support/QtTestApp.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/live/LiveControlRow.hpp"
#include "ui/live/LiveControlViews.hpp"
#include "ui/live/LiveSlider.hpp"
#include "ui/live/LiveText.hpp"
#include "ui/live/NowPlayingControl.hpp"
#include "ui/live/SliderValueText.hpp"
#include "ui/live/StripIconChip.hpp"
#include "ui/live/VolumeSliderControl.hpp"
#include "ui/live/ZoomStepsControl.hpp"

namespace vz {
namespace {

using Button = PreviewZoom::Button;

// A left-button event at an x in the middle of the slider's height.
void mouse(QWidget* widget, QEvent::Type type, double x) {
    // The y is half the widget's height, so the event lands on the track's middle line; callers
    // usually take x from thumbX so it hits a chosen value.
    const QPointF at(x, widget->height() / 2.0);
    // The buttons field reports what is held after the event: a release leaves nothing held, while
    // a press or a move carries the left button, so a move reads as a drag in progress.
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    // The global position is mapped from the same local point, so the widget sees matching local
    // and screen coordinates.
    QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the slider has handled it and emitted its
    // signals before mouse returns.
    QCoreApplication::sendEvent(widget, &event);
}

// These are shared by the row-width check and the zoom picture. Each entry holds a step, a key
// label, a menu path and an enabled flag. The last key is disabled, as in the zoom-keys test where
// a false flag leaves the key disabled.
const std::vector<Button> zoomButtons = {
    {ZoomStep::zoomOut, "\u2212", {"View", "Zoom Out"}, true},
    {ZoomStep::fit, "Actual Size", {"View", "Actual Size"}, true},
    {ZoomStep::zoomIn, "+", {"View", "Zoom In"}, false},
};

class LiveControlViewsTest : public ::testing::Test {
  protected:
    // A Qt application must exist before any widget is constructed, so every test gets one here.
    void SetUp() override { testing::qtApp(); }

    // Signal names in arrival order, filled by the connections made in nowPlaying.
    std::vector<std::string> calls;
    // Returns a raw pointer that the caller owns: it is wrapped in a unique_ptr or handed to a
    // row, which then deletes it with itself.
    NowPlayingControl* nowPlaying(const NowPlaying& state) {
        auto* control = new NowPlayingControl(state);
        QObject::connect(control, &NowPlayingControl::playPauseRequested,
                         [this] { calls.push_back("playPause"); });
        QObject::connect(control, &NowPlayingControl::seeked, [this](double s) {
            // The seconds are truncated to an int so entries compare as exact strings; a seek to
            // 150.7 would log "seek 150".
            calls.push_back("seek " + std::to_string(static_cast<int>(s)));
        });
        QObject::connect(control, &NowPlayingControl::dragChanged,
                         [this](bool d) { calls.push_back(d ? "drag on" : "drag off"); });
        QObject::connect(control, &NowPlayingControl::previewed, [this](double s) {
            calls.push_back("preview " + std::to_string(static_cast<int>(s)));
        });
        return control;
    }
};

TEST_F(LiveControlViewsTest, RowsAreAsWideAsTheirKindAndCloseByKind) {
    // The now-playing row is a fixed 400 wide for the measured text, while the zoom row's width
    // depends on text measurement, so only a range is asserted for it.
    EXPECT_EQ(LiveControlMetrics::rowWidthFor(LiveControlKind::nowPlaying, LiveText::measure()),
              400);
    const double zoom = LiveControlMetrics::rowWidthFor(LiveControlKind::zoom, LiveText::measure());
    EXPECT_GE(zoom, 320);
    EXPECT_LE(zoom, 620);

    bool closed = false;
    LiveControlRow row(LiveControlKind::nowPlaying, std::string("Music"),
                       nowPlaying({MediaPlayer::music, true, 10, 200}));
    QObject::connect(&row, &LiveControlRow::closeRequested, [&] { closed = true; });
    // The row takes 400 from rowWidthFor for its kind and a height of 48.
    EXPECT_EQ(row.size(), QSize(400, 48));
    EXPECT_EQ(row.title(), "Music");
    EXPECT_EQ(row.accessibleName(), QStringLiteral("Music"));
    EXPECT_EQ(row.closeChip()->accessibleName(), QStringLiteral("Close Now Playing"));
    EXPECT_EQ(row.closeChip()->toolTip(), QStringLiteral("Close Now Playing"));
    row.closeChip()->click();
    EXPECT_TRUE(closed);
    // The control fills the room between the title and the close chip.
    const QRect content = row.content()->geometry();
    // The content widget stretches almost to the close chip, leaving a gap of under 12 pixels.
    EXPECT_LT(row.closeChip()->geometry().left() - content.right(), 12);
    // QRect::right is left + width − 1, so a chip ending at a 10-pixel right margin has its right
    // edge at 389.
    EXPECT_EQ(row.closeChip()->geometry().right(), 400 - 10 - 1);

    // A player names itself: the row draws one line, without what would hide or reorder it.
    row.setTitle(std::string("Media\n\u202EPlayer\a"));
    EXPECT_EQ(row.accessibleName(), QStringLiteral("Media Player"));
    // A long name is cut short where it is drawn, and the control keeps its room.
    row.setTitle(std::string(32, 'W'));
    // The accessible name keeps all 32 characters even though the drawn title is shortened; the
    // content still starts no further right than x = 160.
    EXPECT_EQ(row.accessibleName(), QString(32, QLatin1Char('W')));
    EXPECT_LE(row.content()->x(), 160);

    // With no title given, the row falls back to its kind's title; any plain widget can serve as
    // content.
    LiveControlRow volume(LiveControlKind::volume, std::nullopt, new QWidget);
    EXPECT_EQ(volume.title(), "Volume");
    LiveControlRow zoomRow(LiveControlKind::zoom, std::nullopt, new ZoomStepsControl(zoomButtons));
    // The zoom row's width is its rowWidthFor value rounded to whole pixels.
    EXPECT_EQ(zoomRow.width(), static_cast<int>(std::lround(zoom)));
    EXPECT_GE(zoomRow.content()->width(), zoomRow.content()->sizeHint().width())
        << "the three keys fit the zoom row";
}

TEST_F(LiveControlViewsTest, NowPlayingShowsTheStateAndItsSliderRange) {
    // One row per duration: the expected slider enablement and upper bound.
    struct Case {
        double duration;
        bool enabled;
        double upper;
    };
    // A duration of 0 disables the slider with an upper bound of 1; 0.5 enables it but still
    // reports 1; 200 gives 200. In these cases the upper bound never drops below 1.
    for (const Case& c : {Case{0, false, 1}, Case{0.5, true, 1}, Case{200, true, 200}}) {
        std::unique_ptr<NowPlayingControl> control(
            nowPlaying({MediaPlayer::music, false, 0, c.duration}));
        EXPECT_EQ(control->slider()->isEnabled(), c.enabled) << c.duration;
        EXPECT_EQ(control->slider()->upper(), c.upper) << c.duration;
        EXPECT_EQ(control->slider()->lower(), 0);
    }
    std::unique_ptr<NowPlayingControl> control(nowPlaying({MediaPlayer::music, true, 75, 3725}));
    // A playing state shows the pause glyph and names the chip "Pause"; the setState below with
    // playing false switches both to play.
    EXPECT_EQ(control->playPauseChip()->systemImage(), "pause.fill");
    EXPECT_EQ(control->playPauseChip()->accessibleName(), QStringLiteral("Pause"));
    // 75 s reads 1:15, and 3725 s is 1 h 2 min 5 s, which reads 1:02:05; hours appear only when
    // there are any.
    EXPECT_EQ(control->valueText()->text(), "1:15 / 1:02:05");
    // The widest text puts the duration on both sides, so the text box is sized once and does not
    // grow as the position advances.
    EXPECT_EQ(control->valueText()->widest(), "1:02:05 / 1:02:05");
    EXPECT_EQ(control->slider()->accessibleName(), QStringLiteral("Position"));
    control->setState({MediaPlayer::music, false, 75, 3725});
    EXPECT_EQ(control->playPauseChip()->systemImage(), "play.fill");
    EXPECT_EQ(control->playPauseChip()->toolTip(), QStringLiteral("Play"));
    control->playPauseChip()->click();
    // Only the chip click is logged; neither the constructor nor setState emits any of the four
    // signals.
    EXPECT_EQ(calls, (std::vector<std::string>{"playPause"}));
}

TEST_F(LiveControlViewsTest, ADragPreviewsEveryMoveAndSeeksOnceAtTheEnd) {
    std::unique_ptr<NowPlayingControl> control(nowPlaying({MediaPlayer::music, true, 50, 200}));
    // The control is resized and shown so the slider has real geometry and thumbX maps values to
    // on-screen x positions.
    control->resize(232, 48);
    control->show();
    LiveSlider* slider = control->slider();
    const double at100 = slider->thumbX(100);
    const double at150 = slider->thumbX(150);
    mouse(slider, QEvent::MouseButtonPress, at100);
    // The press alone moves the thumb to 100 s, which reads 1:40 against 200 s (3:20).
    EXPECT_EQ(control->valueText()->text(), "1:40 / 3:20") << "the text follows the thumb";
    mouse(slider, QEvent::MouseMove, at150);
    // A state update arrives mid-drag with position 51; the text keeps the dragged 150 s (2:30)
    // rather than jumping back.
    control->setState({MediaPlayer::music, true, 51, 200});
    EXPECT_EQ(control->valueText()->text(), "2:30 / 3:20") << "a new state does not move it";
    mouse(slider, QEvent::MouseButtonRelease, at150);
    // Each press or move sends a preview. Only the release sends a seek, and it comes between
    // "drag on" and "drag off".
    EXPECT_EQ(calls, (std::vector<std::string>{"drag on", "preview 100", "preview 150", "seek 150",
                                               "drag off"}));
    // The drag value is cleared once the drag ends.
    EXPECT_EQ(control->dragValue(), std::nullopt);

    // Taken on the thumb and let go without moving: it seeks to where it was.
    calls.clear();
    // The position is now 51 from the setState above. The press lands 2 pixels right of the
    // thumb's centre, still on the thumb, so no preview is logged and the release seeks to 51
    // rather than to the value under the pointer.
    const double thumb = slider->thumbX(51);
    mouse(slider, QEvent::MouseButtonPress, thumb + 2);
    mouse(slider, QEvent::MouseButtonRelease, thumb + 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"drag on", "seek 51", "drag off"}));

    // A disabled slider takes no drag.
    calls.clear();
    // A zero duration disables the slider (see the case table above), so a press logs nothing, not
    // even "drag on".
    control->setState({MediaPlayer::music, true, 0, 0});
    mouse(slider, QEvent::MouseButtonPress, 20);
    EXPECT_TRUE(calls.empty());
}

TEST_F(LiveControlViewsTest, VolumeShowsAPercentInABoxAsWideAsAHundred) {
    std::vector<float> set;
    std::vector<bool> drags;
    // 0.555 shows as 56%, so the percentage is rounded rather than truncated.
    VolumeSliderControl control(0.555f);
    QObject::connect(&control, &VolumeSliderControl::volumeSet, [&](float v) { set.push_back(v); });
    QObject::connect(&control, &VolumeSliderControl::dragChanged,
                     [&](bool d) { drags.push_back(d); });
    control.resize(232, 48);
    control.show();
    EXPECT_EQ(control.valueText()->text(), "56%");
    const int width = control.valueText()->sizeHint().width();
    control.setValue(0.05f);
    EXPECT_EQ(control.valueText()->text(), "5%");
    // The box keeps the same width at 5% as at 56%, and that width matches a text sized for
    // "100%", so the slider never shifts as the digits change.
    EXPECT_EQ(control.valueText()->sizeHint().width(), width);
    SliderValueText hundred("100%", "100%");
    EXPECT_EQ(width, hundred.sizeHint().width());
    EXPECT_EQ(control.slider()->accessibleName(), QStringLiteral("Volume"));

    LiveSlider* slider = control.slider();
    mouse(slider, QEvent::MouseButtonPress, slider->thumbX(0.5));
    mouse(slider, QEvent::MouseMove, slider->thumbX(0.8));
    EXPECT_EQ(control.valueText()->text(), "80%");
    mouse(slider, QEvent::MouseButtonRelease, slider->thumbX(0.8));
    // Across the press at 0.5, the move to 0.8 and the release, exactly two volumes are set, in
    // that order.
    ASSERT_EQ(set.size(), 2u);
    EXPECT_NEAR(set[0], 0.5f, 0.01f);
    EXPECT_NEAR(set[1], 0.8f, 0.01f);
    EXPECT_EQ(drags, (std::vector<bool>{true, false}));
    // During the drag the text follows the thumb. Afterwards it shows the value last given through
    // setValue, which nothing here has updated.
    EXPECT_EQ(control.valueText()->text(), "5%") << "after the drag the given value shows";
    // Inside a 232-wide control, the slider takes between 120 and 200 pixels.
    EXPECT_GE(slider->width(), 120);
    EXPECT_LE(slider->width(), 200);
}

TEST_F(LiveControlViewsTest, ZoomKeysShowTheirStepsAndOnlyEnabledOnesPress) {
    std::vector<std::string> pressed;
    ZoomStepsControl control({{ZoomStep::fit, "Fit", {"View", "Zoom to Fit"}, true},
                              {ZoomStep::zoomIn, "+", {"View", "Zoom In"}, false}});
    QObject::connect(&control, &ZoomStepsControl::stepPressed,
                     [&](const Button& b) { pressed.push_back(b.path.back()); });
    const auto keys = control.keys();
    ASSERT_EQ(keys.size(), 2u);
    // The fit key's tip reads "Actual Size or Fit" whatever its own label says.
    EXPECT_EQ(keys[0]->toolTip(), QStringLiteral("Actual Size or Fit"));
    EXPECT_EQ(keys[0]->accessibleName(), QStringLiteral("Actual Size or Fit"));
    EXPECT_EQ(keys[1]->toolTip(), QStringLiteral("Zoom In"));
    EXPECT_FALSE(keys[1]->isEnabled());
    keys[0]->click();
    keys[1]->click();
    // Both keys are clicked, but only the enabled one emits; the log holds the last element of its
    // menu path.
    EXPECT_EQ(pressed, (std::vector<std::string>{"Zoom to Fit"}));

    // An empty button list removes every key and shrinks the width hint to 0.
    control.setButtons({});
    EXPECT_TRUE(control.keys().empty());
    EXPECT_EQ(control.sizeHint().width(), 0);
}

TEST_F(LiveControlViewsTest, ViewsMadeForTheModelFollowItAndDriveIt) {
    ManualLoop loop;
    // With no scripting and a default VolumeControl, the model has no player and no output device.
    LiveModel model(
        {.loop = loop, .clock = loop, .scripting = nullptr, .volumeControl = VolumeControl()});
    // The factory returns an owned raw pointer, held here in a unique_ptr.
    std::unique_ptr<StripIconChip> chip(LiveControlViews::chip(model, LiveControlKind::zoom));
    EXPECT_EQ(chip->accessibleName(), QStringLiteral("Zoom"));
    EXPECT_EQ(chip->systemImage(), "plus.magnifyingglass");
    // Clicking a kind's chip makes that kind the session's expanded control.
    chip->click();
    EXPECT_EQ(model.session()->expanded, LiveControlKind::zoom);

    std::unique_ptr<LiveControlRow> row(LiveControlViews::row(model, LiveControlKind::zoom));
    auto* zoom = dynamic_cast<ZoomStepsControl*>(row->content());
    ASSERT_NE(zoom, nullptr);
    // A fresh model knows no zoom steps, so the row's zoom control starts with no keys.
    EXPECT_TRUE(zoom->keys().empty());
    // The row's close chip clears the expanded kind in the session.
    row->closeChip()->click();
    EXPECT_FALSE(model.session()->expanded);

    std::unique_ptr<LiveControlRow> playing(
        LiveControlViews::row(model, LiveControlKind::nowPlaying));
    auto* control = dynamic_cast<NowPlayingControl*>(playing->content());
    ASSERT_NE(control, nullptr);
    // Nothing has been read yet, so the position is 0 of 0, which disables the slider and reads
    // 0:00 / 0:00.
    EXPECT_FALSE(control->slider()->isEnabled()) << "nothing read yet: at 0 of 0";
    EXPECT_EQ(control->valueText()->text(), "0:00 / 0:00");

    // No output device: the volume row keeps its title and close chip and shows no slider.
    ASSERT_FALSE(model.volume()->has_value());
    std::unique_ptr<LiveControlRow> volume(LiveControlViews::row(model, LiveControlKind::volume));
    EXPECT_EQ(volume->title(), "Volume");
    EXPECT_TRUE(volume->closeChip()->isVisibleTo(volume.get()));
    ASSERT_NE(volume->content(), nullptr);
    // The content widget exists but is hidden, so the row's title and close chip keep their place.
    EXPECT_FALSE(volume->content()->isVisibleTo(volume.get())) << "no slider at 0 %";
}

// The rows made for a live model over the simulated music player and output device: play and
// pause, a seek and a volume drag reach them.
TEST_F(LiveControlViewsTest, TheRowsDriveTheSimulatedPlayerAndDevice) {
    ManualLoop loop;
    // Captured by reference as the simulated player's clock; it stays 0 throughout the test.
    double playerTime = 0;
    auto players = SimMediaScripting::demo([&] { return playerTime; });
    auto audio = SimAudioHardware::demo();
    LiveModel model(
        {.loop = loop, .clock = loop, .scripting = players, .volumeControl = VolumeControl(audio)});
    // Syncing each queue with an empty job waits for the jobs queued before it. runPending then
    // delivers loop callbacks, which may queue more work, so the loop repeats until a pass runs
    // nothing.
    const auto settle = [&] {
        do {
            model.service().queue().sync([] {});
            model.audioQueue().sync([] {});
        } while (loop.runPending() > 0);
    };
    // After a refresh with a frontmost app id and settling, the demo setup offers now-playing and
    // volume, in that order.
    model.refresh(std::string("com.example.editor"), {});
    settle();
    ASSERT_EQ(model.available().get(),
              (std::vector<LiveControlKind>{LiveControlKind::nowPlaying, LiveControlKind::volume}));

    std::unique_ptr<StripIconChip> chip(LiveControlViews::chip(model, LiveControlKind::nowPlaying));
    chip->click();
    std::unique_ptr<LiveControlRow> row(LiveControlViews::row(model, LiveControlKind::nowPlaying));
    row->show();
    // Settling after show lets the row pick up the player state the model has read.
    settle();
    auto* control = dynamic_cast<NowPlayingControl*>(row->content());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->valueText()->text(), "0:47 / 3:34");
    EXPECT_EQ(control->playPauseChip()->accessibleName(), QStringLiteral("Pause"));
    control->playPauseChip()->click();
    // The chip flips to "Play" before the command reaches the player; the settle below then lets
    // the simulated player actually stop.
    EXPECT_EQ(control->playPauseChip()->accessibleName(), QStringLiteral("Play"))
        << "shown at once";
    settle();
    EXPECT_FALSE(players->player("com.apple.Music")->playing);

    LiveSlider* position = control->slider();
    // A press and release at 120 s with no move in between seeks there, and the player's position
    // lands within a second of it.
    mouse(position, QEvent::MouseButtonPress, position->thumbX(120));
    mouse(position, QEvent::MouseButtonRelease, position->thumbX(120));
    settle();
    EXPECT_NEAR(players->player("com.apple.Music")->position, 120, 1);
    // Only the first three characters are compared, so any time from 2:00 to 2:09 passes.
    EXPECT_EQ(control->valueText()->text().substr(0, 3), "2:0");

    // reset deletes the now-playing chip and row before the volume ones replace them.
    chip.reset(LiveControlViews::chip(model, LiveControlKind::volume));
    chip->click();
    row.reset(LiveControlViews::row(model, LiveControlKind::volume));
    row->show();
    auto* volume = dynamic_cast<VolumeSliderControl*>(row->content());
    ASSERT_NE(volume, nullptr);
    EXPECT_TRUE(volume->isVisible()) << "the volume is known";
    // The demo output device starts at 45%.
    EXPECT_EQ(volume->valueText()->text(), "45%");
    LiveSlider* slider = volume->slider();
    mouse(slider, QEvent::MouseButtonPress, slider->thumbX(0.45));
    mouse(slider, QEvent::MouseMove, slider->thumbX(0.7));
    mouse(slider, QEvent::MouseButtonRelease, slider->thumbX(0.7));
    settle();
    // Dragging to 0.7 sets both checked channels of the simulated device, and the text follows at
    // 70%.
    EXPECT_NEAR(audio->channel(73, 1)->volume, 0.7f, 0.01f);
    EXPECT_NEAR(audio->channel(73, 2)->volume, 0.7f, 0.01f);
    EXPECT_EQ(volume->valueText()->text(), "70%");
    row->closeChip()->click();
    EXPECT_FALSE(model.session()->expanded);
}

// Each row on the dark and light palettes, for the documentation; written to
// $VUVIDUZO_PICTURE_DIR/live-*.png when that is set.
TEST_F(LiveControlViewsTest, RendersEveryRowOnBothPalettes) {
    const std::vector<const StripPalette*> palettes = {&StripPalette::dark(),
                                                       &StripPalette::light()};
    struct Picture {
        const char* file;
        // A factory rather than a list, so each palette gets fresh widgets; every row is deleted
        // once it has been painted.
        std::function<std::vector<QWidget*>()> rows;
    };
    const std::vector<Picture> pictures = {
        {"live-now-playing.png",
         [&] {
             auto* hovered = nowPlaying({MediaPlayer::music, true, 47.5, 214.6});
             return std::vector<QWidget*>{
                 new LiveControlRow(LiveControlKind::nowPlaying, std::nullopt, hovered),
                 new LiveControlRow(LiveControlKind::nowPlaying, std::string("Spotify"),
                                    nowPlaying({MediaPlayer::spotify, false, 3725, 4210})),
                 new LiveControlRow(LiveControlKind::nowPlaying, std::nullopt,
                                    nowPlaying({MediaPlayer::music, false, 0, 0})),
                 // A player's name as long as the row takes it, with a line break and an
                 // override the row does not draw.
                 new LiveControlRow(LiveControlKind::nowPlaying,
                                    std::string("Celluloid Media\n\u202EPlayer for GNOME"),
                                    nowPlaying({MediaPlayer::music, true, 12, 200})),
             };
         }},
        {"live-volume.png",
         [&] {
             return std::vector<QWidget*>{
                 new LiveControlRow(LiveControlKind::volume, std::nullopt,
                                    new VolumeSliderControl(0.45f)),
                 new LiveControlRow(LiveControlKind::volume, std::nullopt,
                                    new VolumeSliderControl(1.0f)),
                 new LiveControlRow(LiveControlKind::volume, std::nullopt,
                                    new VolumeSliderControl(0.0f)),
             };
         }},
        {"live-zoom.png",
         [&] {
             return std::vector<QWidget*>{
                 new LiveControlRow(LiveControlKind::zoom, std::nullopt,
                                    new ZoomStepsControl(zoomButtons)),
                 new LiveControlRow(
                     LiveControlKind::zoom, std::nullopt,
                     new ZoomStepsControl({zoomButtons[0], {ZoomStep::fit, "Fit", {}, true}})),
             };
         }},
        {"live-chips.png",
         [&] {
             auto* chips = new QWidget;
             // Three 32-pixel chips with two 6-pixel gaps give 3·32 + 2·6 = 108; the loop below
             // steps 38 pixels per kind.
             chips->resize(3 * 32 + 2 * 6, 48);
             int x = 0;
             for (LiveControlKind::Value kind : LiveControlKind::allCases()) {
                 auto* chip = new StripIconChip(LiveControlKind(kind).systemImage(),
                                                LiveControlKind(kind).title(), chips);
                 chip->move(x, 0);
                 x += 32 + 6;
             }
             return std::vector<QWidget*>{chips};
         }},
    };
    const int margin = 16;
    const int gap = 12;
    // The image is twice the logical size in device pixels; setDevicePixelRatio lets the painter
    // keep working in logical coordinates.
    const double scale = 2;
    for (const Picture& picture : pictures) {
        std::vector<std::vector<QWidget*>> columns;
        int width = 0;
        int height = 0;
        for (const StripPalette* palette : palettes) {
            columns.push_back(picture.rows());
            int columnHeight = 0;
            for (QWidget* row : columns.back()) {
                // The palette is applied before measuring, so the sizes are those of the painted
                // rows.
                LivePaletted::apply(row, *palette);
                width = std::max(width, row->width());
                columnHeight += row->height() + gap;
            }
            // The column's trailing gap is removed; the tallest column sets the height.
            height = std::max(height, columnHeight - gap);
        }
        const int columnWidth = width + 2 * margin;
        // Two columns side by side, each the widest row plus a margin on both sides, scaled to
        // device pixels.
        QImage image(
            QSize(columnWidth * static_cast<int>(palettes.size()), height + 2 * margin) * scale,
            QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        QPainter painter(&image);
        for (std::size_t p = 0; p < palettes.size(); ++p) {
            const int left = static_cast<int>(p) * columnWidth;
            painter.fillRect(QRect(left, 0, columnWidth, height + 2 * margin),
                             QtColors::color(palettes[p]->chrome));
            int y = margin;
            for (QWidget* row : columns[p]) {
                const QImage face = row->grab().toImage();
                // A grab must cover the row's whole logical height at the grab's own pixel ratio.
                EXPECT_EQ(face.height(), row->height() * face.devicePixelRatio());
                // DrawChildren without DrawWindowBackground paints no background, so the palette's
                // chrome fill stays visible behind each row.
                row->render(&painter, QPoint(left + margin, y), QRegion(), QWidget::DrawChildren);
                y += row->height() + gap;
                // Deleting the row also deletes its content control and chips, which it holds as
                // children.
                delete row;
            }
        }
        painter.end();
        const QByteArray folder = qgetenv("VUVIDUZO_PICTURE_DIR");
        // The picture is written only when the directory variable is set; otherwise the test still
        // runs every layout check.
        if (!folder.isEmpty()) {
            EXPECT_TRUE(image.save(QDir(QString::fromUtf8(folder)).filePath(picture.file)));
        }
    }
}

}  // namespace
}  // namespace vz
