/*
 * Builds the onboarding model, view and window and wires them together: the model's announcements
 * reach the view through a shared holder filled once the view exists, and the window's notices and
 * keys reach this controller through lifetime_ guards. Becoming the active window pauses the
 * strip's hot keys and starts the key monitor; losing activation or closing stops the monitor and
 * lifts the pause. handleKey turns Escape into a skip and, on the sample step, typed digits into
 * sample presses.
 */
#include "app/OnboardingWindowController.hpp"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "app/OnboardingWindow.hpp"
#include "core/hotkeys/HotKeyCenter.hpp"
#include "core/onboarding/OnboardingModel.hpp"
#include "core/onboarding/OnboardingSample.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/onboarding/OnboardingView.hpp"
#include "ui/onboarding/WelcomePage.hpp"

namespace vz {

OnboardingWindowController::OnboardingWindowController(Services services, OnboardingFlow flow)
    : services_(std::move(services)) {
    requireMainThread(services_.loop, "OnboardingWindowController");
    StripModel& strip = *services_.strip;
    // The announcer is the view, made after the model: until then nothing is announced.
    auto announcer = std::make_shared<std::function<void(const std::string&)>>();
    model_ = std::make_unique<OnboardingModel>(
        OnboardingModel::Services{
            .loop = services_.loop,
            .isTrusted = [&strip] { return strip.reader().isTrusted(); },
            .prompt = [&strip] { strip.promptForAccess(); },
            .openSettings = [&strip] { strip.openAccessibilityPrivacyPane(); },
            .announce =
                [announcer](const std::string& text, int) {
                    if (*announcer) {
                        (*announcer)(text);
                    }
                },
        },
        flow);
    view_ = new OnboardingView(*model_, strip, services_.display.get());
    window_ = std::make_unique<OnboardingWindow>(view_);
    // The QPointer drops announcements once the view has been deleted.
    QPointer<OnboardingView> view(view_);
    *announcer = [view](const std::string& text) {
        if (view) {
            view->announce(QString::fromStdString(text));
        }
    };
    const QIcon icon = WelcomePage::programIcon();
    if (!icon.isNull()) {
        window_->setWindowIcon(icon);
    }
    // Every callback into this controller is wrapped by lifetime_, which the destructor ends
    // before tearing anything down.
    window_->onBecameKey = lifetime_.guard([this] { windowDidBecomeKey(); });
    window_->onResignedKey = lifetime_.guard([this] { windowDidResignKey(); });
    window_->onWillClose = lifetime_.guard([this] { windowWillClose(); });
    window_->onKey = lifetime_.guard([this](const QKeyEvent& event) { return handleKey(event); });
    model_->onFinish = lifetime_.guard([this] { closeWindow(); });
}

// A window that closed has given the strip its keys back; one still open goes with its owner,
// whose hot keys go too.
OnboardingWindowController::~OnboardingWindowController() {
    // The order matters: callbacks are cut off, polling stops and the application filter is
    // removed before the window and its view go.
    lifetime_.end();
    model_->stopTrustPolling();
    window_->setKeyMonitor(false);
    window_.reset();
}

void OnboardingWindowController::show() {
    // The frame is centred on the screen's available area; with no primary screen the window opens
    // where it is.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window_->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window_->move(frame.topLeft());
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void OnboardingWindowController::closeWindow() {
    window_->close();
}

void OnboardingWindowController::windowDidBecomeKey() {
    if (services_.hotKeys != nullptr) {
        // The strip's keys are paused before the monitor starts, so keys like Escape come to this
        // window.
        services_.hotKeys->setStripKeysPaused(true);
    }
    installKeyMonitor();
}

void OnboardingWindowController::windowDidResignKey() {
    resumeStripKeys();
}

void OnboardingWindowController::windowWillClose() {
    closed_ = true;
    model_->stopTrustPolling();
    resumeStripKeys();
    if (onClosed) {
        onClosed();
    }
}

void OnboardingWindowController::installKeyMonitor() {
    window_->setKeyMonitor(true);
}

void OnboardingWindowController::removeKeyMonitor() {
    window_->setKeyMonitor(false);
}

void OnboardingWindowController::resumeStripKeys() {
    removeKeyMonitor();
    // onKeysResumed fires only when a pause was actually lifted, so losing activation and then
    // closing reports once.
    if (services_.hotKeys != nullptr && services_.hotKeys->stripKeysPaused()) {
        // Clearing the pause registers nothing: the owner's monitors take up what they need.
        services_.hotKeys->setStripKeysPaused(false);
        if (onKeysResumed) {
            onKeysResumed();
        }
    }
}

bool OnboardingWindowController::handleKey(const QKeyEvent& event) {
    // Only Shift, Control, Alt and Meta count as held; Shift+Escape, for example, is not a skip
    // and is passed on.
    const Qt::KeyboardModifiers held =
        event.modifiers() &
        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (event.key() == Qt::Key_Escape && held == Qt::NoModifier) {
        model_->skip();
        return true;
    }
    // Off the sample step every other key is left to the window as usual.
    if (model_->flow()->step != OnboardingStep::sample) {
        return false;
    }
    // The sample takes the typed text and whether a modifier is held; no index means the key is
    // not handled, and a found index selects a button by position.
    const auto index = OnboardingSample::index(event.text().toStdString(), held != Qt::NoModifier);
    if (!index) {
        return false;
    }
    model_->pressSample(OnboardingSample::buttons()[static_cast<std::size_t>(*index)]);
    return true;
}

}  // namespace vz
