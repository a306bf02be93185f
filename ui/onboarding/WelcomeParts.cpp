/*
 * Builds the widgets the welcome pages share: a centred, top-aligned column layout, headings and
 * paragraphs as WelcomeText in fixed type tokens and colours, and a ThemedSurface that writes the
 * user's strip appearance into sample strip views. Each factory creates a child of the widget it
 * is given and returns a raw pointer, so Qt's parent ownership frees the result.
 */
#include "ui/onboarding/WelcomeParts.hpp"

#include <QPointer>
#include <QVBoxLayout>

#include "ui/onboarding/WelcomeText.hpp"
#include "ui/strip/StripWidget.hpp"
#include "ui/strip/ThemedSurface.hpp"

namespace vz {

namespace {

using Type = DesignTokens::ZezizIdu::TypeScale;

}  // namespace

QVBoxLayout* WelcomeParts::column(QWidget* page, double spacing) {
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(spacing));
    column->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return column;
}

WelcomeText* WelcomeParts::title(std::string_view text, bool welcome, const WelcomeLook& look,
                                 QWidget* parent) {
    auto* title = new WelcomeText(text, welcome ? Type::welcome : Type::title, look.colors().ink,
                                  Qt::AlignHCenter | Qt::AlignTop, parent);
    title->setAccessibleDescription(QStringLiteral("heading"));
    title->setObjectName(QStringLiteral("pageTitle"));
    return title;
}

WelcomeText* WelcomeParts::paragraph(std::string_view text, const WelcomeLook& look,
                                     QWidget* parent) {
    return new WelcomeText(text, Type::body, look.colors().secondary,
                           Qt::AlignHCenter | Qt::AlignTop, parent);
}

ThemedSurface* WelcomeParts::followStripTheme(const WelcomeContext& context, QWidget* owner,
                                              std::vector<StripWidget*> views) {
    // The views are held through QPointer, so a view destroyed before a later theme change is
    // skipped instead of touched; the lambda keeps its own copy of this list.
    std::vector<QPointer<StripWidget>> held(views.begin(), views.end());
    auto apply = [held](const DesignTokens::Glass::Environment& appearance) {
        for (const auto& view : held) {
            if (view) {
                StripEnvironment environment = view->environment();
                environment.appearance = appearance;
                view->setEnvironment(environment);
            }
        }
    };
    auto* surface = new ThemedSurface(context.strip, context.display, owner);
    // Using owner as the connection context ends the link when owner is destroyed, even if the
    // surface lives on.
    QObject::connect(surface, &ThemedSurface::environmentChanged, owner, apply);
    // Applying the current environment now gives the views the theme before any environmentChanged
    // signal arrives.
    apply(surface->environment());
    return surface;
}

}  // namespace vz
