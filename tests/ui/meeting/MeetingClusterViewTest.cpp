/*
 * Checks MeetingClusterView, the row of mic, camera and leave buttons shown for a call. It covers
 * each button's enablement, tooltip and accessible name per call state, the fills painted for
 * idle, hovered, pressed and armed-leave buttons, the state-only block used when a call has no
 * controls, and the accessible name of a browser meeting. Colours are read by grabbing the view
 * and sampling one pixel at a fixed offset inside a button; faceX computes that button's left edge
 * from MeetingClusterMetrics, so the tests depend on that layout. Presses are recorded through
 * commandPressed into the fixture's list. The last test paints every state on both palettes into
 * one picture.
 */
#include "ui/meeting/MeetingClusterView.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QEnterEvent>
#include <QImage>
#include <QPainter>
#include <vector>

#include "core/meeting/MeetingClusterMetrics.hpp"
#include "support/QtTestApp.hpp"
#include "ui/design/QtColors.hpp"

namespace vz {
namespace {

namespace Metrics = MeetingClusterMetrics;

// By default the mic is live, the camera is on and leaving is allowed; the app and pid are fixed,
// as only the states vary between tests.
MeetingCall call(MicState mic = MicState::live, CameraState camera = CameraState::on,
                 bool canLeave = true) {
    return MeetingCall{
        .app = MeetingApp::zoom, .pid = 506, .mic = mic, .camera = camera, .canLeave = canLeave};
}

// The x of a button's left edge in the cluster.
int faceX(MeetingCommand command) {
    // The buttons stand in the order mic, camera, leave; any other command maps to the third slot.
    const int index = command == MeetingCommand::toggleMic      ? 0
                      : command == MeetingCommand::toggleCamera ? 1
                                                                : 2;
    // Left edge = labelWidth + spacing + index · (buttonWidth + spacing). For example, the camera
    // button is one button width and one spacing right of the mic.
    return static_cast<int>(Metrics::labelWidth + Metrics::spacing +
                            index * (Metrics::buttonWidth + Metrics::spacing));
}

class MeetingClusterViewTest : public ::testing::Test {
  protected:
    void SetUp() override { testing::qtApp(); }

    // The colour of the face's fill, sampled between its top edge and its text.
    static QColor fillOf(MeetingClusterView& view, MeetingCommand command) {
        // Each call grabs the whole view afresh, so state changes made since the last sample show
        // up; x is 46 pixels into the button and y is 4, inside the fill.
        return view.grab().toImage().pixelColor(faceX(command) + 46, 4);
    }
    static QColor edgeOf(MeetingClusterView& view, MeetingCommand command) {
        // Row 0 is the button's top edge, where a border would be drawn.
        return view.grab().toImage().pixelColor(faceX(command) + 46, 0);
    }
    static QColor color(const RGB& rgb) { return QtColors::color(rgb); }

    std::vector<MeetingCommand> pressed;
    // Records the cluster's presses.
    void record(MeetingClusterView& view) {
        QObject::connect(&view, &MeetingClusterView::commandPressed,
                         [this](MeetingCommand command) { pressed.push_back(command); });
    }
};

TEST_F(MeetingClusterViewTest, EachFaceReadsItsStateAndAction) {
    struct Case {
        MeetingCall call;
        bool armed;
        MeetingCommand command;
        bool enabled;
        const char* tip;
        const char* name;
    };
    const std::vector<Case> cases = {
        {call(), false, MeetingCommand::toggleMic, true, "Mic on: Mute", "Mic on, Mute"},
        {call(MicState::muted), false, MeetingCommand::toggleMic, true, "Mic off: Unmute",
         "Mic off, Unmute"},
        {call(MicState::unknown), false, MeetingCommand::toggleMic, false, "Checking…",
         "Checking…"},
        {call(MicState::live, CameraState::off), false, MeetingCommand::toggleCamera, true,
         "Video off: Start Video", "Video off, Start Video"},
        {call().checking(), false, MeetingCommand::toggleCamera, false, "Checking…", "Checking…"},
        {call(), false, MeetingCommand::leave, true, "Call: Leave", "Call, Leave"},
        {call(MicState::live, CameraState::on, false), false, MeetingCommand::leave, false, "Call",
         "Call"},
        {call(MicState::live, CameraState::on, false), true, MeetingCommand::leave, true,
         "Leave call?: Confirm", "Leave call?, Confirm"},
    };
    for (const auto& c : cases) {
        MeetingClusterView view(c.call, c.armed);
        record(view);
        QAbstractButton* button = view.button(c.command);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->isEnabled(), c.enabled) << c.tip;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(c.tip));
        EXPECT_EQ(button->accessibleName(), QString::fromUtf8(c.name));
        // Every button is clicked, disabled ones included, so the log also proves that disabled
        // buttons emit nothing.
        button->click();
    }
    // Only the enabled buttons reported their press.
    EXPECT_EQ(pressed,
              (std::vector<MeetingCommand>{MeetingCommand::toggleMic, MeetingCommand::toggleMic,
                                           MeetingCommand::toggleCamera, MeetingCommand::leave,
                                           MeetingCommand::leave}));
}

TEST_F(MeetingClusterViewTest, FacesAreFilledByTheirStateAndTheArmedLeaveInDanger) {
    const StripPalette& palette = StripPalette::dark();
    MeetingClusterView view(call(MicState::unknown), false);
    record(view);
    view.setStripPalette(palette);
    // A disabled button has no fill at all, so the sampled pixel is fully transparent.
    EXPECT_EQ(fillOf(view, MeetingCommand::toggleMic).alpha(), 0) << "a disabled face is clear";
    EXPECT_EQ(fillOf(view, MeetingCommand::toggleCamera), color(palette.buttonFill));
    // buttonBorder is optional in the palette; the dark palette has one, so it is dereferenced
    // here.
    EXPECT_EQ(edgeOf(view, MeetingCommand::toggleCamera), color(*palette.buttonBorder));

    QAbstractButton* camera = view.button(MeetingCommand::toggleCamera);
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QCoreApplication::sendEvent(camera, &enter);
    EXPECT_EQ(fillOf(view, MeetingCommand::toggleCamera), color(palette.hoverFill));
    // setDown shows the pressed fill without completing a click.
    camera->setDown(true);
    EXPECT_EQ(fillOf(view, MeetingCommand::toggleCamera), color(palette.pressedFill));

    view.setLeaveArmed(true);
    QAbstractButton* leave = view.button(MeetingCommand::leave);
    EXPECT_EQ(fillOf(view, MeetingCommand::leave), color(palette.dangerFill));
    QCoreApplication::sendEvent(leave, &enter);
    // Once armed, the leave button keeps its danger fill under hover; only pressing changes it, to
    // the pressed danger fill.
    EXPECT_EQ(fillOf(view, MeetingCommand::leave), color(palette.dangerFill))
        << "hover does not change the armed face";
    EXPECT_NE(edgeOf(view, MeetingCommand::leave), color(*palette.buttonBorder));
    leave->setDown(true);
    EXPECT_EQ(fillOf(view, MeetingCommand::leave), color(palette.dangerPressedFill));

    StripPalette borderless = StripPalette::light();
    // With the border cleared, the button's top edge shows its fill colour instead.
    borderless.buttonBorder.reset();
    view.setStripPalette(borderless);
    camera->setDown(false);
    QEvent leaveEvent(QEvent::Leave);
    // Releasing the button and sending Leave returns the camera button to rest, so the edge is
    // sampled in its idle state.
    QCoreApplication::sendEvent(camera, &leaveEvent);
    // rgb() forces full alpha, so only the colour channels are compared.
    EXPECT_EQ(edgeOf(view, MeetingCommand::toggleCamera).rgb(), color(borderless.buttonFill).rgb())
        << "no border without one in the palette";
}

TEST_F(MeetingClusterViewTest, ACallWithoutControlsOnlySaysThatItRuns) {
    MeetingCall stateOnly = call();
    stateOnly.hasControls = false;
    MeetingClusterView view(stateOnly, false);
    record(view);
    // A call without controls has no mic button at all, and any buttons that do exist stay hidden.
    EXPECT_EQ(view.button(MeetingCommand::toggleMic), nullptr);
    for (auto* button : view.findChildren<QAbstractButton*>()) {
        EXPECT_FALSE(button->isVisibleTo(&view));
    }
    // The block is found by its object name; it has no child widgets and carries its meaning in
    // its accessible name.
    auto* block = view.findChild<QWidget*>(QStringLiteral("stateOnly"));
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->isVisibleTo(&view));
    EXPECT_EQ(block->accessibleName(), QStringLiteral("Call in progress, controls not found"));
    EXPECT_TRUE(block->findChildren<QWidget*>().isEmpty());
    EXPECT_EQ(view.accessibleName(), QStringLiteral("Zoom call"));
    // The state-only cluster is 166 wide. With controls it is 350, and setCall switches back to
    // that and hides the block.
    EXPECT_EQ(view.sizeHint(), QSize(166, 48));

    view.setCall(call());
    EXPECT_FALSE(block->isVisibleTo(&view));
    EXPECT_EQ(view.sizeHint(), QSize(350, 48));
}

TEST_F(MeetingClusterViewTest, AWebMeetingIsNamedAfterItsServiceAndBrowser) {
    MeetingCall teams = call();
    teams.app = MeetingApp::browser(BrowserMeetingService::teams, MeetingBrowser::safari);
    MeetingClusterView view(teams, false);
    record(view);
    // A browser meeting is named by service and browser joined with a middle dot, then "call".
    EXPECT_EQ(view.accessibleName(), QString::fromUtf8("Teams · Safari call"));
}

// Every state of the cluster on both standard palettes, for the documentation; written to
// $VUVIDUZO_PICTURE_DIR/meeting-cluster.png when that is set.
TEST_F(MeetingClusterViewTest, RendersEveryStateOnBothPalettes) {
    MeetingCall meet = call(MicState::muted, CameraState::off);
    meet.app = MeetingApp::browser(
        BrowserMeetingService::meet,
        MeetingBrowser(MeetingBrowser::chrome, MeetingBrowser::Member::chromium));
    MeetingCall stateOnly = call();
    stateOnly.hasControls = false;
    const std::vector<std::pair<MeetingCall, bool>> states = {
        {call(), false},
        {meet, false},
        {call().checking(), false},
        {call(MicState::live, CameraState::on, false), false},
        {call(), true},
        {stateOnly, false},
    };
    const std::vector<const StripPalette*> palettes = {&StripPalette::dark(),
                                                       &StripPalette::light()};
    const int margin = 16;
    // Each row is a 48-pixel view plus a 12-pixel gap; the picture's height drops the last gap.
    const int rowHeight = 48 + 12;
    // 350 is the width of the widest cluster state, as the state-only test shows.
    const int columnWidth = 350 + 2 * margin;
    const double scale = 2;
    QImage picture(QSize(columnWidth * static_cast<int>(palettes.size()),
                         margin * 2 + rowHeight * static_cast<int>(states.size()) - 12) *
                       scale,
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(scale);
    QPainter painter(&picture);
    for (std::size_t p = 0; p < palettes.size(); ++p) {
        // picture.height() counts device pixels, so dividing by the scale gives the logical column
        // height.
        const QRect column(static_cast<int>(p) * columnWidth, 0, columnWidth,
                           static_cast<int>(picture.height() / scale));
        painter.fillRect(column, color(palettes[p]->chrome));
        for (std::size_t s = 0; s < states.size(); ++s) {
            MeetingClusterView view(states[s].first, states[s].second);
            record(view);
            view.setStripPalette(*palettes[p]);
            const QImage face = view.grab().toImage();
            EXPECT_EQ(face.height(), 48);
            // The grab is 48 tall and as wide as the metrics say for that call, so drawing and
            // metrics agree.
            EXPECT_EQ(face.width(), static_cast<int>(Metrics::width(states[s].first)));
            view.render(&painter,
                        QPoint(column.left() + margin, margin + static_cast<int>(s) * rowHeight),
                        QRegion(), QWidget::DrawChildren);
        }
    }
    painter.end();
    const QByteArray folder = qgetenv("VUVIDUZO_PICTURE_DIR");
    // The picture is saved only when the directory variable is set.
    if (!folder.isEmpty()) {
        EXPECT_TRUE(picture.save(QDir(QString::fromUtf8(folder)).filePath("meeting-cluster.png")));
    }
}

}  // namespace
}  // namespace vz
