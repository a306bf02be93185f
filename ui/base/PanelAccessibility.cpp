#include "ui/base/PanelAccessibility.hpp"

#include <QWidget>

namespace vz {

QAccessibleInterface* PanelAccessibility::textPart(
    const QString& className, QObject* object,
    std::initializer_list<std::pair<const char*, QAccessible::Role>> parts) {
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

}  // namespace vz
