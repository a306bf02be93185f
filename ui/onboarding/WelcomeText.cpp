/*
 * Sets up a plain-text, wrapping QLabel in one font and one colour. Text goes through
 * KeyNames::text before it is shown, and the colour is written into the label's own palette.
 */
#include "ui/onboarding/WelcomeText.hpp"

#include "ui/base/KeyNames.hpp"
#include "ui/design/QtColors.hpp"
#include "ui/design/QtFonts.hpp"

namespace vz {

WelcomeText::WelcomeText(std::string_view text, const DesignTokens::TypeToken& type,
                         const RGB& color, Qt::Alignment alignment, QWidget* parent)
    : QLabel(parent), color_(color) {
    setFont(QtFonts::font(type));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAlignment(alignment);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    setText(text);
    setColor(color);
}

void WelcomeText::setText(std::string_view text) {
    QLabel::setText(QString::fromStdString(KeyNames::text(text)));
}

void WelcomeText::setColor(const RGB& color) {
    color_ = color;
    QPalette own = palette();
    // The colour is set in all three palette groups, so the text keeps it when the window is
    // inactive or the label is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        own.setColor(group, QPalette::WindowText, QtColors::color(color));
    }
    setPalette(own);
}

}  // namespace vz
