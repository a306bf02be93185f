#pragma once

#include <QDBusVariant>
#include <QString>
#include <QVariant>

// What the accessibility bus's transport and its trust watch both ask the session bus: where the
// accessibility bus is and whether it is switched on, read through the standard properties
// interface.
namespace vz::atspi {

inline const QString a11yService = QStringLiteral("org.a11y.Bus");
inline const QString a11yPath = QStringLiteral("/org/a11y/bus");
inline const QString a11yStatus = QStringLiteral("org.a11y.Status");
inline const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");

// The first argument of a property read, without its variant wrapper.
inline QVariant unwrapped(const QVariant& argument) {
    if (argument.canConvert<QDBusVariant>()) {
        return argument.value<QDBusVariant>().variant();
    }
    return argument;
}

}  // namespace vz::atspi
