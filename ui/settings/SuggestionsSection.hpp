#pragma once

#include <vector>

#include "core/base/Subscription.hpp"
#include "core/settings/SuggestSettings.hpp"
#include "ui/settings/SettingsPageContext.hpp"
#include "ui/settings/SettingsSection.hpp"

namespace vz {

class FeatureToggle;
class SettingsActionRow;
class SettingsPushButton;

// The Suggestions section of the Features & Access page: three switches, the usage data with its
// clear button, and one row per command never to suggest, each with Remove. It follows the
// model's preferences and the suggestion centre's state.
class SuggestionsSection final : public SettingsSection {
    Q_OBJECT
  public:
    SuggestionsSection(StripModel& model, const SettingsPageServices& services,
                       QWidget* parent = nullptr);
    ~SuggestionsSection() override;

    SuggestSettings& settings() { return settings_; }
    FeatureToggle* suggestions() const { return suggestions_; }
    FeatureToggle* autoAdd() const { return autoAdd_; }
    FeatureToggle* tips() const { return tips_; }
    SettingsPushButton* clearButton() const { return clear_; }
    const std::vector<SettingsActionRow*>& neverRows() const { return neverRows_; }

  private:
    void showPrefs();
    void showNever();

    StripModel& model_;
    SettingsPageServices services_;
    SuggestSettings settings_;
    FeatureToggle* suggestions_;
    FeatureToggle* autoAdd_;
    FeatureToggle* tips_;
    SettingsPushButton* clear_;
    std::vector<SettingsActionRow*> neverRows_;
    std::vector<Subscription> subscriptions_;
};

}  // namespace vz
