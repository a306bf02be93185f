#include "ui/base/PanelAccessibility.hpp"

#include <QWidget>
#include <utility>

namespace vz {

namespace {

QAccessibleInterface* partFactory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    static const std::pair<const char*, QAccessible::Role> parts[] = {
        {"vz::PanelHeading", QAccessible::Heading},
        {"vz::PanelEmptyState", QAccessible::StaticText},
        {"vz::PanelFooter", QAccessible::StaticText},
    };
    for (const auto& [name, role] : parts) {
        if (className == QLatin1String(name)) {
            return new QAccessibleWidget(static_cast<QWidget*>(object), role);
        }
    }
    return nullptr;
}

}  // namespace

void PanelAccessibility::installParts() {
    static const bool installed = [] {
        QAccessible::installFactory(partFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace vz
