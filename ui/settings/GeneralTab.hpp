#pragma once

#include <QString>
#include <vector>

#include <optional>

#include "core/base/Subscription.hpp"
#include "core/onboarding/NotchApps.hpp"
#include "ui/settings/SettingsPage.hpp"
#include "ui/settings/SettingsPageContext.hpp"

class QComboBox;
class QSlider;

namespace vz {

class SettingsDisclosure;
class SettingsLabel;
class SettingsPushButton;
class SettingsSection;
class SettingsSwitch;
class SettingsWarningLine;
class ThemeSceneView;

// The General page: when the program starts, where and how the strip opens, when it hides, the
// apps it is off for, and the update channel. It keeps nothing of its own: every control assigns
// a whole new preference or pause value to the model (or switches the login item), and every
// row is redrawn from what the model and the login item publish. Each showing reads the login
// item again.
class GeneralTab final : public SettingsPage {
    Q_OBJECT
  public:
    static constexpr int sliderWidth = 160;
    static constexpr int sliderValueWidth = 36;
    static constexpr int sliderSpacing = 8;
    static constexpr int helpGap = 4;

    explicit GeneralTab(const SettingsPageContext& context, QWidget* parent = nullptr);
    ~GeneralTab() override;

    // The name a switched-off app is listed by.
    static QString displayName(const std::string& bundleID, const AppNames& names);

    // ---- The page's parts, as they stand now ----------------------------------------------
    SettingsSection* section(int index) const { return sections_.at(index); }
    SettingsSwitch* loginSwitch() const { return loginSwitch_; }
    SettingsLabel* loginExplanation() const { return loginExplanation_; }
    SettingsDisclosure* whyButton() const { return whyButton_; }
    SettingsLabel* whyText() const { return whyText_; }
    QWidget* staleRow() const { return staleRow_; }
    SettingsPushButton* turnOffButton() const { return turnOff_; }
    SettingsWarningLine* loginError() const { return loginError_; }

    ThemeSceneView* placement() const { return placement_; }
    QComboBox* screenPicker() const { return screenPicker_; }
    SettingsLabel* screenHelp() const { return screenHelp_; }
    QComboBox* positionPicker() const { return positionPicker_; }
    SettingsLabel* positionHelp() const { return positionHelp_; }
    // The hover switch with its note; shown only while a display has a notch.
    QWidget* hoverBox() const { return hoverBox_; }
    SettingsSwitch* hoverSwitch() const { return hoverSwitch_; }
    SettingsLabel* hoverNote() const { return hoverNote_; }
    // The notch-app notice; none while there is none.
    QWidget* notchNotice() const { return notchNotice_; }

    QSlider* leaveSlider() const { return leaveSlider_; }
    SettingsLabel* leaveValue() const { return leaveValue_; }
    SettingsLabel* leaveLine() const { return leaveLine_; }
    QSlider* idleSlider() const { return idleSlider_; }
    SettingsLabel* idleValue() const { return idleValue_; }
    SettingsLabel* idleLine() const { return idleLine_; }

    QWidget* snoozeRow() const { return snoozeRow_; }
    SettingsLabel* snoozeTitle() const { return snoozeTitle_; }
    SettingsPushButton* resumeButton() const { return resume_; }
    SettingsLabel* noOffApps() const { return noOffApps_; }
    QWidget* offAppsTitle() const { return offAppsTitle_; }
    // The switched-off apps' rows, in their order: the name and its "Turn On".
    struct OffAppRow {
        std::string bundleID;
        SettingsLabel* name;
        SettingsPushButton* turnOn;
    };
    const std::vector<OffAppRow>& offAppRows() const { return offAppRows_; }

    QComboBox* channelPicker() const { return channelPicker_; }

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void buildStartup();
    void buildOpening();
    void buildHiding();
    void buildTurnedOff();
    void buildUpdates();

    void refresh();
    void refreshLogin();
    void refreshOpening();
    // Whether a display here has a notch: the opening texts follow it.
    bool anyNotch() const;
    void refreshHiding();
    void refreshTurnedOff();
    // Makes the notice again when it changed (or when forced: the look changed).
    void refreshNotchNotice(bool force = false);

    SettingsPageContext context_;
    std::vector<SettingsSection*> sections_;
    std::vector<Subscription> subscriptions_;

    SettingsSwitch* loginSwitch_ = nullptr;
    QWidget* loginToggleRow_ = nullptr;
    QWidget* explanationRow_ = nullptr;
    SettingsLabel* loginExplanation_ = nullptr;
    SettingsDisclosure* whyButton_ = nullptr;
    SettingsLabel* whyText_ = nullptr;
    QWidget* staleRow_ = nullptr;
    SettingsPushButton* turnOff_ = nullptr;
    SettingsWarningLine* loginError_ = nullptr;

    ThemeSceneView* placement_ = nullptr;
    QComboBox* screenPicker_ = nullptr;
    SettingsLabel* screenHelp_ = nullptr;
    QWidget* screenLabel_ = nullptr;
    QComboBox* positionPicker_ = nullptr;
    SettingsLabel* positionHelp_ = nullptr;
    QWidget* positionLabel_ = nullptr;
    QWidget* hoverBox_ = nullptr;
    QWidget* hoverRow_ = nullptr;
    SettingsSwitch* hoverSwitch_ = nullptr;
    SettingsLabel* hoverNote_ = nullptr;
    QWidget* notchHolder_ = nullptr;
    QWidget* notchNotice_ = nullptr;
    std::optional<NotchAppNotice> shownNotice_;

    QSlider* leaveSlider_ = nullptr;
    SettingsLabel* leaveValue_ = nullptr;
    SettingsLabel* leaveLine_ = nullptr;
    QSlider* idleSlider_ = nullptr;
    SettingsLabel* idleValue_ = nullptr;
    SettingsLabel* idleLine_ = nullptr;

    QWidget* snoozeRow_ = nullptr;
    QWidget* snoozeLabelHolder_ = nullptr;
    SettingsLabel* snoozeTitle_ = nullptr;
    SettingsPushButton* resume_ = nullptr;
    SettingsLabel* noOffApps_ = nullptr;
    QWidget* offAppsTitle_ = nullptr;
    std::vector<OffAppRow> offAppRows_;
    std::vector<QWidget*> offAppWidgets_;

    QComboBox* channelPicker_ = nullptr;
};

}  // namespace vz
