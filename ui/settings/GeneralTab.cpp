/*
 * Builds the General settings page in five sections (startup, opening, hiding, turned off,
 * updates) and keeps them in step with the strip model and the login service from the page
 * context. Each build* method creates one section's widgets and wires user actions to write new
 * preferences, pause state or login changes. Each refresh* method redraws from the published
 * values with signals blocked, so a redraw never writes back. The constructor subscribes the
 * refreshes to the values they read, then draws once.
 */
#include "ui/settings/GeneralTab.hpp"

#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>
#include <cmath>

#include "core/base/Clock.hpp"
#include "core/design/WindowDesign.hpp"
#include "core/design/WindowText.hpp"
#include "core/panel/HoverToOpenSwitch.hpp"
#include "core/panel/ScreenPlacement.hpp"
#include "core/settings/GeneralPage.hpp"
#include "core/settings/LoginItemSettings.hpp"
#include "core/shell/LoginItemPolicy.hpp"
#include "core/strip/StripModel.hpp"
#include "ui/base/DisplayText.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/onboarding/NotchAppNoticeView.hpp"
#include "ui/settings/InfoButton.hpp"
#include "ui/settings/SettingLabel.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsDisclosure.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsWarningLine.hpp"
#include "ui/settings/ThemeSceneView.hpp"

namespace vz {

namespace {

using Page = GeneralPage;

// Wraps its text; it starts empty by default, so a refresh can fill it in later.
SettingsLabel* helpLine(const QString& text = QString()) {
    auto* label =
        new SettingsLabel(text, DesignTokens::WindowType::help, SettingsLabel::Role::secondary);
    label->setWordWrap(true);
    return label;
}

// A row and the help line under it, as one row of the card.
QWidget* withHelp(QWidget* row, QWidget* help, int gap = GeneralTab::helpGap) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    // The gap defaults to GeneralTab::helpGap; the login explanation passes 2.
    layout->setSpacing(gap);
    layout->addWidget(row);
    layout->addWidget(help);
    return box;
}

// A holder of one setting label whose help changes with the value it explains: the label is
// made again for each new help.
QWidget* labelHolder() {
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return holder;
}

// Replaces the held label only when the title or help differs: the current SettingLabel, found as
// a direct child, is hidden, unparented so the layout drops it, and a new one is added. With the
// same texts the call does nothing.
void setHeldLabel(QWidget* holder, const QString& title, const QString& help) {
    if (auto* shown = holder->findChild<SettingLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (shown->info()->help() == help && shown->title()->text() == title) {
            return;
        }
        shown->hide();
        shown->setParent(nullptr);
        // Deleted later, not at once, so a label still handling an event is not destroyed under
        // it.
        shown->deleteLater();
    }
    holder->layout()->addWidget(new SettingLabel(title, help));
}

QComboBox* picker(const QString& name) {
    auto* box = new QComboBox;
    box->setAccessibleName(name);
    // AdjustToContents with a fixed size policy keeps the box as wide as its longest item and no
    // wider.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return box;
}

// A button of a row: title, small, plain.
SettingsPushButton* smallButton(const char* title) {
    return new SettingsPushButton(QString::fromUtf8(title), false);
}

// Text, flexible space, a control: one line of a card.
QWidget* spread(QWidget* leading, QWidget* trailing) {
    auto* line = new QWidget;
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(SettingsKit::rowSpacing));
    layout->addWidget(leading, 1);
    layout->addWidget(trailing, 0, Qt::AlignVCenter | Qt::AlignTrailing);
    return line;
}

// A slider of seconds with its value beside it: 160 wide, its title kept for assistive
// technology only, the value in the mono type after it, 36 wide and trailing-aligned.
QWidget* secondsSlider(const char* title, int minimum, int maximum, QSlider*& slider,
                       SettingsLabel*& value) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(GeneralTab::sliderSpacing);
    slider = new QSlider(Qt::Horizontal);
    slider->setRange(minimum, maximum);
    // Single and page steps of 1 move one slider unit: a tenth of a second for the leave delay, a
    // whole second for idle.
    slider->setSingleStep(1);
    slider->setPageStep(1);
    // With tracking on, valueChanged fires during a drag, so the preference changes live.
    slider->setTracking(true);
    slider->setFixedWidth(GeneralTab::sliderWidth);
    slider->setAccessibleName(QString::fromUtf8(title));
    value = new SettingsLabel(QString(), DesignTokens::WindowType::mono,
                              SettingsLabel::Role::secondary);
    value->setFixedWidth(GeneralTab::sliderValueWidth);
    value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    value->setWordWrap(false);
    layout->addWidget(slider, 0, Qt::AlignVCenter);
    layout->addWidget(value, 0, Qt::AlignVCenter);
    return row;
}

void setSeconds(QSlider* slider, SettingsLabel* value, int position, double seconds) {
    // The blocker keeps setValue from firing valueChanged, which would write the preference back.
    const QSignalBlocker quiet(slider);
    slider->setValue(position);
    slider->setAccessibleDescription(QtText::toQString(WindowText::secondsSpoken(seconds)));
    value->setText(QtText::toQString(WindowText::seconds(seconds)));
}

// Takes a row out of its card for good. Later, since the row may hold the button whose press
// is being handled.
void dropRow(SettingsSection* section, QWidget* row) {
    row->hide();
    section->card()->removeRow(row);
    row->deleteLater();
}

}  // namespace

GeneralTab::GeneralTab(const SettingsPageContext& context, QWidget* parent)
    : SettingsPage(parent), context_(context) {
    setAccessibleName(QStringLiteral("General"));
    buildStartup();
    buildOpening();
    buildHiding();
    buildTurnedOff();
    buildUpdates();

    StripModel& model = context_.model;
    // Any preferences change redraws every preference-driven part; a pause change redraws only the
    // turned-off section.
    subscriptions_.push_back(model.prefs().subscribe([this](const auto&) { refresh(); }));
    subscriptions_.push_back(model.pause().subscribe([this](const auto&) { refreshTurnedOff(); }));
    subscriptions_.push_back(
        model.notchApps().subscribe([this](const auto&) { refreshNotchNotice(); }));
    // Notch screens change both the notice and the opening section, whose titles, help and hover
    // switch depend on whether any screen has a notch.
    subscriptions_.push_back(model.notchScreens().subscribe([this](const auto&) {
        refreshNotchNotice();
        refreshOpening();
    }));
    subscriptions_.push_back(
        context_.login.status.subscribe([this](const auto&) { refreshLogin(); }));
    subscriptions_.push_back(
        context_.login.error.subscribe([this](const auto&) { refreshLogin(); }));
    // Drawn once only after every section exists, since these refreshes reach into several of
    // them.
    refresh();
    refreshTurnedOff();
}

GeneralTab::~GeneralTab() = default;

QString GeneralTab::displayName(const std::string& bundleID, const AppNames& names) {
    return DisplayText::line(Page::displayName(bundleID, names));
}

// ---- Startup ------------------------------------------------------------------------------

void GeneralTab::buildStartup() {
    auto* section = new SettingsSection(QString::fromUtf8(Page::Section::startup));
    sections_.push_back(section);
    addSection(section);

    loginSwitch_ = new SettingsSwitch;
    loginSwitch_->setAccessibleName(QString::fromUtf8(Page::loginTitle));
    loginToggleRow_ = new SettingsRow(
        new SettingLabel(QString::fromUtf8(Page::loginTitle), QString::fromUtf8(Page::loginHelp)),
        loginSwitch_);
    connect(loginSwitch_, &QAbstractButton::clicked, this, [this](bool on) {
        context_.login.setEnabled(on);
        // A failed change publishes no new status: show what the system says again.
        refreshLogin();
    });

    loginExplanation_ = helpLine();
    whyButton_ = new SettingsDisclosure(QString::fromUtf8(Page::whyTitle));
    // The why text starts hidden and from then on follows the disclosure's toggled signal.
    whyText_ = helpLine(QtText::toQString(LoginItemPolicy::whyApplications()));
    whyText_->hide();
    connect(whyButton_, &QAbstractButton::toggled, whyText_, &QWidget::setVisible);
    auto* why = new QWidget;
    auto* whyLayout = new QVBoxLayout(why);
    whyLayout->setContentsMargins(0, 0, 0, 0);
    whyLayout->setSpacing(2);
    whyLayout->addWidget(whyButton_, 0, Qt::AlignLeading);
    whyLayout->addWidget(whyText_);
    // The explanation stands over the why disclosure, 2 apart.
    explanationRow_ = withHelp(loginExplanation_, why, 2);

    auto* staleText = helpLine(QString::fromUtf8(Page::staleText));
    turnOff_ = smallButton(Page::turnOff);
    connect(turnOff_, &QAbstractButton::clicked, this, [this] {
        context_.login.turnOffStale();
        // As for the switch, the redraw shows what the system says whether or not turning off the
        // stale item worked.
        refreshLogin();
    });
    staleRow_ = spread(staleText, turnOff_);

    loginError_ = new SettingsWarningLine;

    section->addRow(loginToggleRow_);
    section->addRow(explanationRow_);
    section->addRow(staleRow_);
    section->addRow(loginError_);
}

void GeneralTab::refreshLogin() {
    // Page::loginRows decides every part of the startup section from the status and whether the
    // switch can be toggled; this method only applies the result.
    const auto rows = Page::loginRows(context_.login.status.get(), context_.login.canToggle());
    {
        const QSignalBlocker quiet(loginSwitch_);
        loginSwitch_->setChecked(rows.toggleOn);
    }
    loginToggleRow_->setEnabled(rows.toggleEnabled);
    explanationRow_->setVisible(rows.explanation.has_value());
    // With no explanation, the row is hidden and its text emptied as well.
    loginExplanation_->setText(rows.explanation ? QtText::toQString(*rows.explanation) : QString());
    // The why button's parent is the why box, so this shows or hides the button and its text
    // together.
    whyButton_->parentWidget()->setVisible(rows.showsWhy);
    // This desktop has no login-items pane to open, so "Open Login Items…" is not offered; the
    // explanation says what to do.
    staleRow_->setVisible(rows.showsStale);
    loginError_->setText(context_.login.error.get());
}

// ---- Opening ------------------------------------------------------------------------------

void GeneralTab::buildOpening() {
    auto* section = new SettingsSection(QString::fromUtf8(Page::Section::opening));
    sections_.push_back(section);
    addSection(section);
    // Read once for the first scene; refreshOpening redraws it afterwards.
    const StripPreferences& prefs = context_.model.prefs().get();

    placement_ = new ThemeSceneView(Page::placementScene(prefs, anyNotch()), context_.display);
    auto* centred = new QWidget;
    auto* centring = new QHBoxLayout(centred);
    centring->setContentsMargins(0, 0, 0, 0);
    centring->addStretch(1);
    centring->addWidget(placement_);
    // Stretches on both sides centre the placement picture in the row.
    centring->addStretch(1);
    section->addRow(centred);

    screenPicker_ = picker(QString::fromUtf8(Page::screenTitle));
    for (const auto choice : StripScreenChoice::allCases()) {
        screenPicker_->addItem(QtText::toQString(StripScreenChoice(choice).title(anyNotch())));
    }
    // A negative index comes when the box has no current item and is ignored; otherwise the index
    // is the position in allCases, the order the items were added in.
    connect(screenPicker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) {
            return;
        }
        StripPreferences next = context_.model.prefs().get();
        next.stripScreen = StripScreenChoice::allCases().at(static_cast<std::size_t>(index));
        // Copy, change one field, publish: the prefs subscription then runs refresh, which sets
        // the picker again with its signals blocked.
        context_.model.setPrefs(next);
    });
    screenLabel_ = labelHolder();
    screenHelp_ = helpLine();
    section->addRow(withHelp(new SettingsRow(screenLabel_, screenPicker_), screenHelp_));

    positionPicker_ = picker(QString::fromUtf8(Page::positionTitle));
    for (const auto position : StripPosition::allCases()) {
        positionPicker_->addItem(QtText::toQString(StripPosition(position).title()));
    }
    // Same pattern as the screen picker: a negative index is ignored, any other indexes
    // StripPosition::allCases.
    connect(positionPicker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) {
            return;
        }
        StripPreferences next = context_.model.prefs().get();
        next.stripPosition = StripPosition::allCases().at(static_cast<std::size_t>(index));
        context_.model.setPrefs(next);
    });
    positionLabel_ = labelHolder();
    positionHelp_ = helpLine();
    section->addRow(withHelp(new SettingsRow(positionLabel_, positionPicker_), positionHelp_));

    hoverSwitch_ = new SettingsSwitch;
    hoverSwitch_->setAccessibleName(QString::fromUtf8(Page::hoverTitle));
    hoverRow_ = new SettingsRow(new SettingLabel(QString::fromUtf8(Page::hoverTitle),
                                                 QtText::toQString(HoverToOpenSwitch::help())),
                                hoverSwitch_);
    connect(hoverSwitch_, &QAbstractButton::clicked, this, [this](bool on) {
        context_.model.setPrefs(
            Page::withHoverToOpen(context_.model.prefs().get(), on, anyNotch()));
        // Redraws the opening section right away, whether or not setPrefs publishes a change.
        refreshOpening();
    });
    hoverNote_ = helpLine();
    hoverBox_ = withHelp(hoverRow_, hoverNote_);
    section->addRow(hoverBox_);

    notchHolder_ = new QWidget;
    auto* notchLayout = new QVBoxLayout(notchHolder_);
    notchLayout->setContentsMargins(0, 0, 0, 0);
    // Hidden until refreshNotchNotice finds a notice to show.
    notchHolder_->hide();
    section->addRow(notchHolder_);
    refreshNotchNotice();
}

bool GeneralTab::anyNotch() const {
    return ScreenPlacement::anyNotch(context_.model.notchScreens().get());
}

void GeneralTab::refreshOpening() {
    const StripPreferences& prefs = context_.model.prefs().get();
    const bool notch = anyNotch();
    placement_->setScene(Page::placementScene(prefs, notch));
    placement_->setAccessibleName(QtText::toQString(Page::placementLabel(prefs, notch)));
    {
        const QSignalBlocker quiet(screenPicker_);
        // The screen titles depend on notch presence, so each item's text is rewritten by its
        // index in allCases order.
        for (std::size_t i = 0; i < StripScreenChoice::allCases().size(); ++i) {
            screenPicker_->setItemText(
                static_cast<int>(i),
                QtText::toQString(
                    StripScreenChoice(StripScreenChoice::allCases()[i]).title(notch)));
        }
        // The choice's integer value is taken as its item index, matching the allCases order used
        // to fill the box.
        screenPicker_->setCurrentIndex(static_cast<int>(prefs.stripScreen));
    }
    // setHeldLabel rebuilds the label only when the help for the current choice and notch state
    // differs from what is shown.
    setHeldLabel(screenLabel_, QString::fromUtf8(Page::screenTitle),
                 QtText::toQString(prefs.stripScreen.help(notch)));
    screenHelp_->setText(QtText::toQString(prefs.stripScreen.help(notch)));
    {
        const QSignalBlocker quiet(positionPicker_);
        positionPicker_->setCurrentIndex(static_cast<int>(prefs.stripPosition));
    }
    setHeldLabel(positionLabel_, QString::fromUtf8(Page::positionTitle),
                 QtText::toQString(prefs.stripPosition.help(notch)));
    positionHelp_->setText(QtText::toQString(prefs.stripPosition.help(notch)));
    {
        const QSignalBlocker quiet(hoverSwitch_);
        hoverSwitch_->setChecked(
            HoverToOpenSwitch::shownOn(prefs.hoverToOpen, prefs.stripPosition, notch));
    }
    // HoverToOpenSwitch decides both what the switch shows and whether it can change; the shown
    // state comes from the stored choice, the position and notch presence together.
    hoverRow_->setEnabled(HoverToOpenSwitch::isEnabled(prefs.stripPosition, notch));
    hoverNote_->setText(QtText::toQString(HoverToOpenSwitch::note(prefs.stripPosition)));
    // Without a notch there is nothing to rest the pointer on: the switch is not offered, and
    // the stored choice waits for a display with one.
    if (hoverBox_->isHidden() == notch) {
        hoverBox_->setVisible(notch);
        relayout();
    }
}

void GeneralTab::refreshNotchNotice(bool force) {
    // Does nothing before buildOpening has made the holder.
    if (notchHolder_ == nullptr) {
        return;
    }
    auto notice = context_.model.notchNotice();
    // force redraws even the same notice, as on a palette change, where the view must be made
    // again with the new colours.
    if (!force && shownNotice_ == notice) {
        return;
    }
    shownNotice_ = notice;
    // The old view is unparented at once so the layout drops it, and deleted later.
    if (notchNotice_ != nullptr) {
        notchNotice_->hide();
        notchNotice_->setParent(nullptr);
        notchNotice_->deleteLater();
        notchNotice_ = nullptr;
    }
    notchHolder_->setVisible(notice.has_value());
    if (!notice) {
        return;
    }
    auto* view =
        new NotchAppNoticeView(*notice, std::nullopt, SettingsLook::of(this).colors(),
                               [this](NotchAppFix fix) { context_.model.applyNotchFix(fix); });
    // The notice uses the help type, like the page's other help lines.
    view->setFont(QtFonts::font(DesignTokens::WindowType::help));
    notchNotice_ = view;
    notchHolder_->layout()->addWidget(view);
}

// ---- Hiding -------------------------------------------------------------------------------

void GeneralTab::buildHiding() {
    auto* section = new SettingsSection(QString::fromUtf8(Page::Section::hiding));
    sections_.push_back(section);
    addSection(section);

    // The leave slider counts tenths of a second: a bound of 0.5 seconds becomes position 5, and
    // position 12 maps back to 1.2 seconds.
    auto* leave = secondsSlider(
        Page::leaveTitle, static_cast<int>(std::lround(Page::leaveMin * 10)),
        static_cast<int>(std::lround(Page::leaveMax * 10)), leaveSlider_, leaveValue_);
    // Runs at every step of a drag because tracking is on; setSeconds blocks it during redraws.
    connect(leaveSlider_, &QSlider::valueChanged, this, [this](int tenths) {
        context_.model.setPrefs(
            Page::withLeaveDelay(context_.model.prefs().get(), static_cast<double>(tenths) / 10));
    });
    leaveLine_ = helpLine();
    section->addRow(withHelp(new SettingsRow(new SettingLabel(QString::fromUtf8(Page::leaveTitle),
                                                              QString::fromUtf8(Page::leaveHelp)),
                                             leave),
                             leaveLine_));

    // The idle slider counts whole seconds; its bounds are cast, not rounded.
    auto* idle = secondsSlider(Page::idleTitle, static_cast<int>(Page::idleMin),
                               static_cast<int>(Page::idleMax), idleSlider_, idleValue_);
    connect(idleSlider_, &QSlider::valueChanged, this, [this](int seconds) {
        context_.model.setPrefs(
            Page::withHotKeyIdle(context_.model.prefs().get(), static_cast<double>(seconds)));
    });
    idleLine_ = helpLine();
    section->addRow(withHelp(new SettingsRow(new SettingLabel(QString::fromUtf8(Page::idleTitle),
                                                              QString::fromUtf8(Page::idleHelp)),
                                             idle),
                             idleLine_));
}

void GeneralTab::refreshHiding() {
    const StripPreferences& prefs = context_.model.prefs().get();
    // The stored delay is rounded to the nearest tenth for the position, so 1.24 seconds gives
    // position 12, while the shown text gets the unrounded value.
    setSeconds(leaveSlider_, leaveValue_, static_cast<int>(std::lround(prefs.leaveDelay() * 10)),
               prefs.leaveDelay());
    leaveLine_->setText(QtText::toQString(Page::leaveLine(prefs)));
    setSeconds(idleSlider_, idleValue_, static_cast<int>(std::lround(prefs.hotKeyIdle())),
               prefs.hotKeyIdle());
    idleLine_->setText(QtText::toQString(Page::idleLine(prefs)));
}

// ---- Turned off ---------------------------------------------------------------------------

void GeneralTab::buildTurnedOff() {
    auto* section = new SettingsSection(QString::fromUtf8(Page::Section::turnedOff));
    sections_.push_back(section);
    addSection(section);

    snoozeLabelHolder_ = labelHolder();
    resume_ = smallButton(Page::resume);
    connect(resume_, &QAbstractButton::clicked, this,
            [this] { context_.model.setPause(Page::resumed(context_.model.pause().get())); });
    snoozeRow_ = spread(snoozeLabelHolder_, resume_);
    noOffApps_ = helpLine(QString::fromUtf8(Page::noOffApps));
    offAppsTitle_ = new SettingLabel(QString::fromUtf8(Page::offAppsTitle),
                                     QString::fromUtf8(Page::offAppsHelp));
    section->addRow(snoozeRow_);
    section->addRow(noOffApps_);
    section->addRow(offAppsTitle_);
}

void GeneralTab::refreshTurnedOff() {
    const StripPause& pause = context_.model.pause().get();
    // A clock given in the context takes the place of the system clock.
    const Clock& clock = context_.clock != nullptr ? *context_.clock : SystemClock::shared();
    const bool snoozed = Page::showsSnooze(pause, clock.now());
    snoozeRow_->setVisible(snoozed);
    if (snoozed) {
        // Seconds since 1970 become whole milliseconds, rounded: 12.3456 seconds gives 12346 ms.
        const auto ms =
            static_cast<qint64>(std::llround(pause.snoozedUntil->secondsSince1970 * 1000));
        const QString time =
            QLocale().toString(QDateTime::fromMSecsSinceEpoch(ms).time(), QLocale::ShortFormat);
        setHeldLabel(snoozeLabelHolder_,
                     QtText::toQString(Page::snoozeTitle(QtText::fromQString(time))),
                     QString::fromUtf8(Page::snoozeHelp));
        // Keeps the title of whichever label the holder now shows, whether rebuilt or kept.
        snoozeTitle_ = snoozeLabelHolder_->findChildren<SettingLabel*>().back()->title();
    }

    const std::vector<std::string> apps = Page::offApps(pause);
    // Exactly one of the empty note and the list title is shown.
    noOffApps_->setVisible(apps.empty());
    offAppsTitle_->setVisible(!apps.empty());
    std::vector<std::string> shown;
    for (const auto& row : offAppRows_) {
        shown.push_back(row.bundleID);
    }
    // Rows are rebuilt only when the bundle identifiers differ in content or order from those
    // shown.
    if (shown == apps) {
        return;
    }
    // sections_[3] is the turned-off section, as the constructor builds startup, opening, hiding,
    // then turned off.
    SettingsSection* section = sections_.at(3);
    for (QWidget* row : offAppWidgets_) {
        dropRow(section, row);
    }
    offAppWidgets_.clear();
    offAppRows_.clear();
    for (const auto& bundleID : apps) {
        const QString name = displayName(bundleID, context_.services.names);
        auto* label = new SettingsLabel(name, SettingsKit::labelType, SettingsLabel::Role::ink);
        // A name is one line, cut with an ellipsis where the row has no room for it.
        label->setWordWrap(false);
        auto* button = smallButton(Page::turnOn);
        button->setAccessibleName(QtText::toQString(Page::turnOnLabel(QtText::fromQString(name))));
        // bundleID is captured by value, so each button turns on its own app even after the rows
        // are rebuilt.
        connect(button, &QAbstractButton::clicked, this, [this, bundleID] {
            context_.model.setPause(Page::turnedOn(context_.model.pause().get(), bundleID));
        });
        QWidget* row = spread(label, button);
        section->addRow(row);
        offAppWidgets_.push_back(row);
        // offAppRows_ keeps each row's bundle identifier for the next comparison; offAppWidgets_
        // keeps the row to drop.
        offAppRows_.push_back({bundleID, label, button});
    }
}

// ---- Updates ------------------------------------------------------------------------------

void GeneralTab::buildUpdates() {
    auto* section = new SettingsSection(QString::fromUtf8(Page::Section::updates));
    sections_.push_back(section);
    addSection(section);
    channelPicker_ = picker(QString::fromUtf8(Page::channelTitle));
    for (const auto channel : UpdateChannel::allCases()) {
        channelPicker_->addItem(QtText::toQString(UpdateChannel(channel).title()));
    }
    connect(channelPicker_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0) {
            return;
        }
        StripPreferences next = context_.model.prefs().get();
        next.updateChannel = UpdateChannel::allCases().at(static_cast<std::size_t>(index));
        context_.model.setPrefs(next);
    });
    // Without in-app updates (as where no updater exists) the help says what the choice does
    // then, and where the betas are.
    const std::string& help = context_.services.updates.enabled()
                                  ? UpdateChannel::help()
                                  : UpdateChannel::helpWithoutUpdates();
    // The help is chosen once, at build time; a later change in update availability does not
    // redraw it.
    section->addRow(new SettingsRow(
        new SettingLabel(QString::fromUtf8(Page::channelTitle), QtText::toQString(help)),
        channelPicker_));
}

// ---- Redrawing ----------------------------------------------------------------------------

void GeneralTab::refresh() {
    // Redraws every preference-driven part; the turned-off section is left to the pause
    // subscription and showEvent.
    refreshLogin();
    refreshOpening();
    refreshHiding();
    {
        const QSignalBlocker quiet(channelPicker_);
        // The channel's integer value is the combo index, matching the allCases order the box was
        // filled in.
        channelPicker_->setCurrentIndex(
            static_cast<int>(context_.model.prefs().get().updateChannel));
    }
    refreshNotchNotice();
}

void GeneralTab::showEvent(QShowEvent* event) {
    SettingsPage::showEvent(event);
    // Asks the login service to read the status again, then redraws at once; a status it publishes
    // redraws the section again through the subscription.
    context_.login.refresh();
    refreshLogin();
    // The snooze row depends on the current time, so it is checked again each time the page is
    // shown.
    refreshTurnedOff();
}

void GeneralTab::changeEvent(QEvent* event) {
    SettingsPage::changeEvent(event);
    // Only a palette change with a notice shown rebuilds it, since the view takes its colours when
    // it is made.
    if (event->type() == QEvent::PaletteChange && notchNotice_ != nullptr) {
        refreshNotchNotice(true);
    }
}

}  // namespace vz
