/*
 * Builds the live-control widgets for a LiveModel: a chip that expands one kind, and the row
 * holding that kind's control. User actions go from a control's signal, through a lambda holding a
 * reference to the model, into a model call. Model changes come back through a subscription on one
 * of the model's observable values and reach the control through its setter. The subscriptions
 * made for a row are moved into a child QObject of that row, so they are kept exactly as long as
 * the row.
 */
#include "ui/live/LiveControlViews.hpp"

#include <QObject>
#include <vector>

#include "core/base/Subscription.hpp"
#include "core/live/LiveModel.hpp"
#include "ui/live/LiveControlRow.hpp"
#include "ui/live/NowPlayingControl.hpp"
#include "ui/live/StripIconChip.hpp"
#include "ui/live/VolumeSliderControl.hpp"
#include "ui/live/ZoomStepsControl.hpp"

namespace vz {

namespace {

// Keeps a row's subscriptions to the model for as long as the row lives.
class Subscriptions final : public QObject {
  public:
    // As a child of its owner it is deleted with it, and the vector of subscriptions goes with it.
    explicit Subscriptions(QObject* owner) : QObject(owner) {}
    std::vector<Subscription> list;
};

// No state yet, before the first read, is shown as a default NowPlaying, so the control still has
// a state to draw.
NowPlaying shownState(const std::optional<NowPlaying>& state) {
    return state.value_or(NowPlaying{});
}

}  // namespace

StripIconChip* LiveControlViews::chip(LiveModel& model, LiveControlKind kind, QWidget* parent) {
    auto* chip = new StripIconChip(kind.systemImage(), kind.title(), parent);
    // The chip is the connection's context object, so the connection is dropped when the chip is
    // destroyed; the kind is captured by value.
    QObject::connect(chip, &QAbstractButton::clicked, chip, [&model, kind] { model.expand(kind); });
    chip->setObjectName(QString::fromStdString(kind.rawValue()));
    return chip;
}

LiveControlRow* LiveControlViews::row(LiveModel& model, LiveControlKind kind, QWidget* parent) {
    QWidget* content = nullptr;
    // The volume slider, shown only while the volume is known.
    QWidget* volumeSlider = nullptr;
    // Collected in each case and handed to the row's holder at the end, because the row does not
    // exist yet while the controls are made.
    std::vector<Subscription> subscriptions;
    switch (kind) {
        case LiveControlKind::nowPlaying: {
            auto* control = new NowPlayingControl(shownState(model.nowPlaying().get()));
            QObject::connect(control, &NowPlayingControl::playPauseRequested, control,
                             [&model] { model.playPause(); });
            QObject::connect(control, &NowPlayingControl::seeked, control,
                             [&model](double seconds) { model.seek(seconds); });
            QObject::connect(control, &NowPlayingControl::dragChanged, control,
                             [&model](bool dragging) { model.dragChanged(dragging); });
            QObject::connect(control, &NowPlayingControl::previewed, control,
                             [&model](double seconds) { model.previewSeek(seconds); });
            subscriptions.push_back(
                model.nowPlaying().subscribe([control](const std::optional<NowPlaying>& state) {
                    control->setState(shownState(state));
                }));
            content = control;
            break;
        }
        case LiveControlKind::volume: {
            // Starts at 0 when the volume is unknown; the slider is then hidden below.
            auto* control = new VolumeSliderControl(model.volume()->value_or(0));
            QObject::connect(control, &VolumeSliderControl::volumeSet, control,
                             [&model](float value) { model.setVolume(value); });
            QObject::connect(control, &VolumeSliderControl::dragChanged, control,
                             [&model](bool dragging) { model.dragChanged(dragging); });
            // Without a known volume the row keeps its title and close chip and shows no
            // slider, rather than one reading 0 %.
            subscriptions.push_back(
                model.volume().subscribe([control](const std::optional<float>& volume) {
                    if (volume) {
                        control->setValue(*volume);
                    }
                    control->setVisible(volume.has_value());
                }));
            content = control;
            volumeSlider = control;
            break;
        }
        case LiveControlKind::zoom: {
            auto* control = new ZoomStepsControl(model.zoomButtons().get());
            QObject::connect(
                control, &ZoomStepsControl::stepPressed, control,
                [&model](const PreviewZoom::Button& button) { model.pressZoom(button); });
            subscriptions.push_back(model.zoomButtons().subscribe(
                [control](const std::vector<PreviewZoom::Button>& buttons) {
                    control->setButtons(buttons);
                }));
            content = control;
            break;
        }
    }
    auto* row = new LiveControlRow(kind, std::nullopt, content, parent);
    // The subscription only reacts to later changes, so this sets the first visibility from the
    // model's volume once the row has been built around the slider.
    if (volumeSlider != nullptr) {
        volumeSlider->setVisible(model.volume()->has_value());
    }
    QObject::connect(row, &LiveControlRow::closeRequested, row, [&model] { model.collapse(); });
    row->setObjectName(QString::fromStdString(kind.rawValue()));
    // Parented to the row, so the subscriptions are destroyed together with the row.
    auto* holder = new Subscriptions(row);
    holder->list = std::move(subscriptions);
    return row;
}

}  // namespace vz
