/*
 * Gives the panels' heading, empty state and footer widgets accessible interfaces with fixed
 * roles, through one factory that Qt's accessibility asks for each object.
 */
#include "ui/base/PanelAccessibility.hpp"

#include <QWidget>
#include <utility>

namespace vz {

namespace {

QAccessibleInterface* partFactory(const QString& className, QObject* object) {
    return PanelAccessibility::textPart(className, object,
                                        {{"vz::PanelHeading", QAccessible::Heading},
                                         {"vz::PanelEmptyState", QAccessible::StaticText},
                                         {"vz::PanelFooter", QAccessible::StaticText}});
}

}  // namespace

QAccessibleInterface* PanelAccessibility::textPart(
    const QString& className, QObject* object,
    std::initializer_list<std::pair<const char*, QAccessible::Role>> parts) {
    // Objects that are null or not widgets get none, so Qt goes on to its other factories.
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    for (const auto& [name, role] : parts) {
        if (className == QLatin1String(name)) {
            return new QAccessibleWidget(static_cast<QWidget*>(object), role);
        }
    }
    return nullptr;
}

void PanelAccessibility::installParts() {
    // A function-local static is set up once even across threads, so the factory is installed once
    // per process.
    static const bool installed = [] {
        QAccessible::installFactory(partFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vz
