#pragma once

#include <QWidget>
#include <string_view>

#include "ui/onboarding/WelcomeContext.hpp"

class QVBoxLayout;

namespace vz {

class ThemedSurface;
class StripWidget;
class WelcomeText;

// The pieces the welcome pages share.
struct WelcomeParts {
    WelcomeParts() = delete;

    // A page's column: centred, with the spacing given.
    static QVBoxLayout* column(QWidget* page, double spacing);
    // The page title: centred, wrapping, in the title font (the welcome font on the first page);
    // a heading for assistive technology.
    static WelcomeText* title(std::string_view text, bool welcome, const WelcomeLook& look,
                              QWidget* parent);
    // A centred paragraph in the body font and the secondary colour.
    static WelcomeText* paragraph(std::string_view text, const WelcomeLook& look, QWidget* parent);
    // Keeps strip views in the user's strip theme; the surface belongs to `owner`.
    static ThemedSurface* followStripTheme(const WelcomeContext& context, QWidget* owner,
                                           std::vector<StripWidget*> views);
};

}  // namespace vz
