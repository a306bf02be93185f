#pragma once

#include <QPointer>

#include "core/base/MainLoop.hpp"
#include "core/commands/AlertPresenter.hpp"

class QDialog;
class QKeyEvent;

namespace vz {

// Alerts as Qt dialogs. The buttons stand in the alert's order, the cancelling one first and
// focused; no button is a default button, so Return presses nothing by itself. While the dialog
// is up, Escape, Return, Enter and Ctrl+. (the home platform's Command-period) press the first
// button, so only a click on the approving button approves. The answer is posted to the loop.
class QtAlertPresenter final : public AlertPresenter {
  public:
    explicit QtAlertPresenter(MainLoop& loop) : loop_(loop) {}
    ~QtAlertPresenter() override;

    void present(const Alert& alert, std::function<void(int)> done) override;

    // The dialog on screen now, if any (for tests).
    QDialog* currentDialog() const { return dialog_.data(); }
    // Whether the key press would press the cancelling button.
    static bool cancels(const QKeyEvent& event);

  private:
    MainLoop& loop_;
    QPointer<QDialog> dialog_;
};

}  // namespace vz
