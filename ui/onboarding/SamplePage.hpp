#pragma once

#include <QWidget>
#include <vector>

#include "core/base/Subscription.hpp"
#include "ui/onboarding/WelcomeContext.hpp"

namespace vz {

class SampleNoteView;
class StripChrome;
class StripRow;
class WelcomeText;

// The sample page: a working sample strip (the real strip, press flashes and all) above the
// sample note it edits, and the status line of the last command. The digit keys reach the
// sample through the window, not through this page.
class SamplePage final : public QWidget {
    Q_OBJECT
  public:
    SamplePage(const WelcomeContext& context, QWidget* parent = nullptr);

    StripRow* row() const { return row_; }
    SampleNoteView* note() const { return note_; }
    WelcomeText* status() const { return status_; }

  private:
    void showStatus();

    WelcomeContext context_;
    StripChrome* chrome_;
    StripRow* row_;
    SampleNoteView* note_;
    WelcomeText* status_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
