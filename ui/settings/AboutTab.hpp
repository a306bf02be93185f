#pragma once

#include <optional>

#include "core/base/DefaultsValue.hpp"
#include "core/design/TypeToken.hpp"
#include "core/settings/AboutPage.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsPageContext.hpp"

class QLabel;

namespace vz {

class SettingsLabel;
class SettingsPushButton;
class SettingsSection;
class SettingsSwitchRow;

// The About page: the program's icon, name (with a badge on a beta), version and what it does;
// the privacy note; the Updates section (the notice while in-app updates are off, else the
// automatic-check switch and the check button once the updater exists); and the button that
// shows the welcome tour again. The Updates section is chosen again each time the page comes
// on screen, when the switch also takes the updater's flag.
class AboutTab final : public SettingsPage {
    Q_OBJECT
  public:
    static constexpr double iconSide = 64;
    static constexpr double identitySpacing = 16;
    static constexpr double identityPadding = 6;
    static constexpr double columnSpacing = 4;
    static constexpr double titleSpacing = 6;
    static constexpr DesignTokens::TypeToken nameType{15, DesignTokens::TypeToken::Weight::semibold,
                                                      false,
                                                      DesignTokens::TypeToken::Design::standard};

    explicit AboutTab(const SettingsPageServices& services, QWidget* parent = nullptr);

    AboutPage& page() { return page_; }
    // The program's information as the page reads it; none without it.
    static std::optional<DefaultsValue::Dictionary> info(const SettingsPageServices& services);

    QLabel* nameLabel() const { return name_; }
    // The "Beta" badge; none when the version is not a beta.
    QLabel* betaBadge() const { return badge_; }
    SettingsLabel* versionLine() const { return version_; }
    QWidget* privacyNote() const { return privacy_; }
    QString privacyText() const;
    SettingsSection* updatesSection() const { return updates_; }
    // The parts the Updates section shows now; none for those it does not.
    SettingsLabel* notice() const { return notice_; }
    SettingsSwitchRow* autoCheckRow() const { return autoCheck_; }
    SettingsPushButton* checkButton() const { return check_; }
    SettingsPushButton* welcomeButton() const { return welcome_; }

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void fillUpdates();

    SettingsPageServices services_;
    AboutPage page_;
    QLabel* name_ = nullptr;
    QLabel* badge_ = nullptr;
    SettingsLabel* version_ = nullptr;
    QWidget* privacy_ = nullptr;
    SettingsLabel* privacyLabel_ = nullptr;
    SettingsSection* updates_ = nullptr;
    SettingsLabel* notice_ = nullptr;
    SettingsSwitchRow* autoCheck_ = nullptr;
    SettingsPushButton* check_ = nullptr;
    SettingsPushButton* welcome_ = nullptr;
    std::optional<AboutPage::UpdatesContent> shownUpdates_;
};

}  // namespace vz
