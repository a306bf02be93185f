/*
 * Builds the first page: the program's logo, the welcome title and paragraph, a tray with a
 * picture of the sample buttons, and a note under it. The picture cannot be touched: mouse events
 * pass through the tray. For assistive technology the tray carries a single label of its own. The
 * title comes from the welcome step itself rather than from the flow, so this page always shows
 * the welcome title.
 */
#include "ui/onboarding/WelcomePage.hpp"

#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QVBoxLayout>

#include "core/onboarding/OnboardingFlow.hpp"
#include "core/onboarding/OnboardingSample.hpp"
#include "ui/onboarding/MiniStrip.hpp"
#include "ui/onboarding/WelcomeBox.hpp"
#include "ui/onboarding/WelcomeParts.hpp"
#include "ui/onboarding/WelcomeText.hpp"

namespace vz {

namespace {

using Z = DesignTokens::ZezizIdu;
using W = Z::Welcome;

// The program's icon at the logo size; decorative.
class Logo final : public QWidget {
  public:
    explicit Logo(QWidget* parent) : QWidget(parent) {
        setFixedSize(static_cast<int>(W::logoSize), static_cast<int>(W::logoSize));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        // The icon is looked up on every paint. A null icon leaves the logo empty.
        const QIcon icon = WelcomePage::programIcon();
        if (!icon.isNull()) {
            QPainter p(this);
            icon.paint(&p, rect());
        }
    }
};

}  // namespace

QIcon WelcomePage::programIcon() {
    // The application's window icon is used when one is set. Otherwise the icon comes from the
    // bundled resource.
    QIcon icon = QGuiApplication::windowIcon();
    if (icon.isNull()) {
        icon = QIcon(QStringLiteral(":/app.vuviduzo.Vuviduzo.svg"));
    }
    return icon;
}

WelcomePage::WelcomePage(const WelcomeContext& context, QWidget* parent) : QWidget(parent) {
    const WelcomeLook& look = context.look;
    auto* column = WelcomeParts::column(this, Z::Spacing::m);
    column->addWidget(new Logo(this), 0, Qt::AlignHCenter);
    column->addWidget(
        WelcomeParts::title(OnboardingStep(OnboardingStep::welcome).title(), true, look, this));
    column->addWidget(WelcomeParts::paragraph(OnboardingSample::welcomeText, look, this));

    auto* tray = new WelcomeBox(W::trayRadius, W::trayPadding, this);
    tray->setColors(look.colors());
    strip_ = new MiniStrip(tray);
    // The picture uses the sample buttons, with one extra state: the button at index 1 is drawn
    // hovered.
    strip_->set(OnboardingSample::buttons(), {{1, StripButtonState::hovered}},
                W::size.width - 2 * W::insetH);
    tray->column()->addWidget(strip_, 0, Qt::AlignCenter);
    // The label is built from the view's data and size, so it does not depend on a terminating
    // null.
    tray->setAccessibleName(QString::fromUtf8(OnboardingSample::welcomeStripLabel.data(),
                                              OnboardingSample::welcomeStripLabel.size()));
    // The picture is for show: mouse events pass through the tray, so its buttons can be neither
    // hovered nor pressed.
    tray->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    column->addSpacing(static_cast<int>(Z::Spacing::s));
    column->addWidget(tray, 0, Qt::AlignHCenter);

    column->addWidget(new WelcomeText(OnboardingSample::welcomeNote, Z::TypeScale::metadata,
                                      look.colors().secondary, Qt::AlignHCenter, this));
    WelcomeParts::followStripTheme(context, this, {strip_});
}

}  // namespace vz
