#pragma once

#include <vector>

#include "core/base/Subscription.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsPageContext.hpp"

class QAbstractButton;

namespace vz {

class FeatureToggle;
class SettingsLabel;
class SettingsPushButton;
class SettingsSection;
class SettingsStatusLine;
class SettingsWarningLine;
class SuggestionsSection;

// The Features & Access page: the Accessibility section (whether access is granted, live, and
// the button that asks for it), the strip's extras, the Suggestions section and the meeting
// switches with the explanation of browser detection and Chrome's refusal. Each time it comes on
// screen it checks access again.
class FeaturesTab final : public SettingsPage {
    Q_OBJECT
  public:
    FeaturesTab(StripModel& model, const SettingsPageServices& services, QWidget* parent = nullptr);
    ~FeaturesTab() override;

    // The page's check of access when it comes on screen.
    void refreshAccess();

    SettingsStatusLine* permission() const { return permission_; }
    SettingsPushButton* openSettings() const { return openSettings_; }
    // The switches, in the page's order: the strip's two, then the meetings' two.
    const std::vector<FeatureToggle*>& toggles() const { return toggles_; }
    FeatureToggle* browserMeetings() const { return toggles_.back(); }
    SuggestionsSection* suggestions() const { return suggestions_; }
    QAbstractButton* detailsButton() const { return details_; }
    QWidget* detailsContent() const { return detailsContent_; }
    SettingsWarningLine* chromeNote() const { return chromeNote_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void showAccess();
    void showPrefs();
    void showChromeNote();

    StripModel& model_;
    SettingsStatusLine* permission_ = nullptr;
    SettingsPushButton* openSettings_ = nullptr;
    std::vector<FeatureToggle*> toggles_;
    SuggestionsSection* suggestions_ = nullptr;
    QAbstractButton* details_ = nullptr;
    QWidget* detailsContent_ = nullptr;
    SettingsWarningLine* chromeNote_ = nullptr;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
