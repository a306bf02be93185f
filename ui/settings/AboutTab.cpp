/*
 * Builds the About settings page from an AboutPage model and the page services: an identity card
 * with the application icon, the name, an optional beta badge, a selectable version line and the
 * tagline, then a privacy note with a lock drawn before it, the Updates section and a button that
 * asks the services for the welcome tour. The program's bundle information is read once, in the
 * constructor, to choose the badge and the version text. fillUpdates rebuilds the Updates card
 * only when the model's choice of content changes and otherwise just syncs the switch; showEvent
 * tells the model the page appeared before refilling it.
 */
#include "ui/settings/AboutTab.hpp"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "core/design/WindowDesign.hpp"
#include "platform/api/ProcessEnvironment.hpp"
#include "ui/base/QtText.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"
#include "ui/design/QtSymbols.hpp"
#include "ui/settings/SettingsCard.hpp"
#include "ui/settings/SettingsLabel.hpp"
#include "ui/settings/SettingsLook.hpp"
#include "ui/settings/SettingsPushButton.hpp"
#include "ui/settings/SettingsRow.hpp"
#include "ui/settings/SettingsSection.hpp"
#include "ui/settings/SettingsSwitch.hpp"
#include "ui/settings/SettingsSwitchRow.hpp"

namespace vz {

namespace {

constexpr const DesignTokens::TypeToken& helpType = DesignTokens::WindowType::help;
constexpr const DesignTokens::TypeToken& bodyType = DesignTokens::WindowType::body;
// Same size as the help type but semibold.
constexpr const DesignTokens::TypeToken badgeType{DesignTokens::WindowType::help.size,
                                                  DesignTokens::TypeToken::Weight::semibold, false,
                                                  DesignTokens::TypeToken::Design::standard};
// The badge's capsule: 6 at the sides, 1 above and below, filled with the ink faintly (the
// fourth level of the text's colour).
constexpr int badgePaddingH = 6;
constexpr int badgePaddingV = 1;
// The capsule is the ink colour at 12% opacity.
constexpr double badgeFill = 0.12;

// The "Beta" badge.
class BetaBadge final : public QLabel {
  public:
    // The visible text and the accessible name come from two separate AboutPage strings.
    BetaBadge() : QLabel(QString::fromUtf8(AboutPage::betaBadge)) {
        setFont(QtFonts::font(badgeType));
        setContentsMargins(badgePaddingH, badgePaddingV, badgePaddingH, badgePaddingV);
        setAccessibleName(QString::fromUtf8(AboutPage::betaBadgeLabel));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const auto& colors = SettingsLook::of(this).colors();
        QPainterPath capsule;
        const QRectF box(rect());
        // A radius of half the height makes both ends full semicircles at any width.
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        p.fillPath(capsule, QtColors::color(colors.ink, badgeFill));
        p.setPen(QtColors::color(colors.ink));
        p.setFont(font());
        // The override replaces QLabel's own painting, so the text is drawn here, in the ink
        // colour, centred in contentsRect, which leaves out the padding set as margins.
        p.drawText(contentsRect(), Qt::AlignCenter, QLabel::text());
    }
};

// The privacy note: a lock before the note, in the help type and the secondary colour.
class PrivacyNote final : public QWidget {
  public:
    explicit PrivacyNote(SettingsLabel* label) {
        auto* layout = new QHBoxLayout(this);
        // The lock is one help-type line square; the left margin reserves that plus helpGap, so
        // the label starts after the lock that paintEvent draws at the top left, beside its first
        // line.
        const int icon = static_cast<int>(QtFonts::lineHeight(helpType));
        layout->setContentsMargins(icon + static_cast<int>(DesignTokens::Window::helpGap), 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(label, 1);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, true);
        const double side = QtFonts::lineHeight(helpType);
        QtSymbols::paint(p, "lock", QRectF(0, 0, side, side),
                         QtColors::color(SettingsLook::of(this).colors().secondary), false);
    }
};

QPixmap applicationIcon(int side, qreal ratio) {
    const QIcon icon = QGuiApplication::windowIcon();
    if (!icon.isNull()) {
        // The icon is asked for side × side at the screen's pixel ratio; a null result falls
        // through to the empty picture.
        QPixmap drawn = icon.pixmap(QSize(side, side), ratio);
        if (!drawn.isNull()) {
            return drawn;
        }
    }
    // No icon: an empty picture of the same size keeps the layout.
    QPixmap empty(QSize(side, side) * ratio);
    empty.setDevicePixelRatio(ratio);
    empty.fill(Qt::transparent);
    return empty;
}

}  // namespace

std::optional<DefaultsValue::Dictionary> AboutTab::info(const SettingsPageServices& services) {
    // Without a process service there is no information; otherwise every bundleInfo entry is
    // copied into the dictionary.
    if (!services.process) {
        return std::nullopt;
    }
    DefaultsValue::Dictionary info;
    for (const auto& [key, value] : services.process->bundleInfo()) {
        info.emplace(key, value);
    }
    return info;
}

AboutTab::AboutTab(const SettingsPageServices& services, QWidget* parent)
    : SettingsPage(parent), services_(services), page_(services.updates) {
    // bundle may be empty; showsBetaBadge and versionLine decide from it as it is.
    const auto bundle = info(services_);

    // Identity: the icon, then the name, version and what the program does; the privacy note.
    auto* identity = new SettingsSection(QString());
    auto* top = new QWidget;
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, static_cast<int>(identityPadding), 0,
                            static_cast<int>(identityPadding));
    row->setSpacing(static_cast<int>(identitySpacing));
    auto* icon = new QLabel;
    const int side = static_cast<int>(iconSide);
    icon->setFixedSize(side, side);
    icon->setPixmap(applicationIcon(side, devicePixelRatioF()));
    icon->setScaledContents(true);
    icon->setAccessibleName(QString());
    icon->setAccessibleDescription(QString());
    row->addWidget(icon, 0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(static_cast<int>(columnSpacing));
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(static_cast<int>(titleSpacing));
    name_ =
        new SettingsLabel(QString::fromUtf8(AboutPage::name), nameType, SettingsLabel::Role::ink);
    // No wrapping keeps the name on one line with the badge beside it.
    name_->setWordWrap(false);
    name_->setAccessibleName(QString::fromUtf8(AboutPage::name));
    titleLine->addWidget(name_, 0, Qt::AlignVCenter);
    // badge_ stays null when the version is not a beta, which betaBadge() passes on.
    if (AboutPage::showsBetaBadge(bundle)) {
        badge_ = new BetaBadge;
        titleLine->addWidget(badge_, 0, Qt::AlignVCenter);
    }
    // The stretch keeps the name and the badge packed to the left.
    titleLine->addStretch(1);
    column->addLayout(titleLine);
    version_ = new SettingsLabel(QtText::toQString(AboutPage::versionLine(bundle)), bodyType,
                                 SettingsLabel::Role::secondary);
    version_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(version_);
    column->addWidget(new SettingsLabel(QString::fromUtf8(AboutPage::tagline), bodyType,
                                        SettingsLabel::Role::ink));
    row->addLayout(column, 1);

    auto* card = new QWidget;
    auto* stack = new QVBoxLayout(card);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(static_cast<int>(columnSpacing));
    stack->addWidget(top);
    // The privacy label starts empty; fillUpdates gives it its text.
    privacyLabel_ = new SettingsLabel(QString(), helpType, SettingsLabel::Role::secondary);
    privacy_ = new PrivacyNote(privacyLabel_);
    stack->addWidget(privacy_);
    identity->addRow(card);
    addSection(identity);

    updates_ = new SettingsSection(QString::fromUtf8(AboutPage::updatesHeader));
    addSection(updates_);
    // fillUpdates dereferences privacyLabel_, privacy_ and updates_, so it runs only once those
    // exist.
    fillUpdates();

    auto* welcome = new SettingsSection(QString::fromUtf8(AboutPage::welcomeHeader));
    welcome_ = new SettingsPushButton(QString::fromUtf8(AboutPage::welcomeButton), false);
    connect(welcome_, &QPushButton::clicked, this, [this] {
        // Without a showOnboarding service the button does nothing.
        if (services_.showOnboarding) {
            services_.showOnboarding();
        }
    });
    welcome->addRow(new SettingsRow(QString::fromUtf8(AboutPage::welcomeLabel), welcome_));
    addSection(welcome);
}

QString AboutTab::privacyText() const {
    return privacyLabel_->text();
}

void AboutTab::showEvent(QShowEvent* event) {
    SettingsPage::showEvent(event);
    // appeared runs first so the model can settle what the Updates section shows and the switch's
    // flag before fillUpdates reads them.
    page_.appeared();
    fillUpdates();
}

void AboutTab::fillUpdates() {
    // The privacy note is rewritten on every fill, even when the Updates rows stay as they are.
    privacyLabel_->setText(QtText::toQString(page_.privacyNote()));
    privacy_->setAccessibleName(privacyLabel_->text());
    const auto content = page_.updatesContent();
    // shownUpdates_ starts empty, so the first call always builds; later calls with the same
    // content only re-read the switch's flag.
    if (shownUpdates_ == content) {
        if (autoCheck_) {
            autoCheck_->control()->setChecked(page_.autoCheck());
        }
        return;
    }
    shownUpdates_ = content;
    SettingsCard* card = updates_->card();
    for (QWidget* row : card->rows()) {
        card->removeRow(row);
        // deleteLater defers destruction to the event loop, so a row whose own signal led here is
        // not destroyed while its handler still runs.
        row->deleteLater();
    }
    // Cleared before rebuilding, so the accessors return null for every part the new content does
    // not show.
    notice_ = nullptr;
    autoCheck_ = nullptr;
    check_ = nullptr;
    switch (content) {
        case AboutPage::UpdatesContent::notice:
            // A missing notice is shown as empty text.
            notice_ = new SettingsLabel(QtText::toQString(page_.notice().value_or(std::string())),
                                        helpType, SettingsLabel::Role::secondary);
            updates_->addRow(notice_);
            break;
        case AboutPage::UpdatesContent::controls: {
            autoCheck_ = new SettingsSwitchRow(QString::fromUtf8(AboutPage::autoCheckTitle));
            autoCheck_->control()->setAccessibleDescription(
                QString::fromUtf8(AboutPage::autoCheckHint));
            autoCheck_->control()->setChecked(page_.autoCheck());
            // clicked fires only for the user, so the setChecked calls in fillUpdates do not write
            // back into the model.
            connect(autoCheck_->control(), &QAbstractButton::clicked, this,
                    [this](bool on) { page_.setAutoCheck(on); });
            updates_->addRow(autoCheck_);
            check_ = new SettingsPushButton(QString::fromUtf8(AboutPage::checkButton), false);
            check_->setAccessibleDescription(QString::fromUtf8(AboutPage::checkHint));
            connect(check_, &QPushButton::clicked, this, [this] { page_.checkForUpdates(); });
            updates_->addRow(new SettingsRow(QString::fromUtf8(AboutPage::checkLabel), check_));
            break;
        }
        case AboutPage::UpdatesContent::nothing:
            break;
    }
    // Only the card is hidden when there is nothing to show.
    updates_->card()->setVisible(content != AboutPage::UpdatesContent::nothing);
}

}  // namespace vz
