#pragma once

#include <QWidget>

#include "core/design/StripPalette.hpp"
#include "core/meeting/MeetingCall.hpp"
#include "core/meeting/MeetingCommand.hpp"

class QAbstractButton;

namespace vz {

// The meeting cluster of the strip during a call: the meeting app's name, then the microphone,
// camera and leave buttons, or, when the call's controls were not found, a block that only says
// a call runs; a divider at its trailing edge separates it from the buttons after it. It draws
// the call it is given with the strip palette and reports presses; the meeting model decides
// everything else (it runs the commands, arms the leave guard and shows a call being read as
// "Checking…"). Its width is the room the strip keeps for it.
//
// For assistive technology the cluster is named after the call ("Zoom call"), each button by
// its state and action ("Mic on, Mute"), and the state-only block is one element ("Call in
// progress, controls not found"). The buttons never take keyboard focus: the strip does not.
class MeetingClusterView final : public QWidget {
    Q_OBJECT
  public:
    MeetingClusterView(const MeetingCall& call, bool leaveArmed, QWidget* parent = nullptr);
    ~MeetingClusterView() override;

    void setCall(const MeetingCall& call);
    void setLeaveArmed(bool armed);
    void setStripPalette(const StripPalette& palette);

    const MeetingCall& call() const { return call_; }
    bool leaveArmed() const { return leaveArmed_; }
    const StripPalette& stripPalette() const { return palette_; }

    // The button of a command; none while the call's controls are not found.
    QAbstractButton* button(MeetingCommand command) const;
    // The cluster's name for assistive technology: the app's shown name and " call".
    static QString accessibleNameFor(const MeetingCall& call);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  Q_SIGNALS:
    // A button was pressed.
    void commandPressed(MeetingCommand command);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    class Face;

    void refresh();
    double rowWidth() const;

    MeetingCall call_;
    bool leaveArmed_ = false;
    StripPalette palette_;
    Face* faces_[3] = {nullptr, nullptr, nullptr};
    QWidget* stateOnly_ = nullptr;
};

}  // namespace vz
