#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>

namespace vz {

class AppDelegate;

// A saved strip as other programs see it: the app's bundle id and the name shown for it.
struct SavedStripEntity {
    QString id;
    QString name;
};

// One strip action as other programs see it: its method on the bus, its title, the title of its
// parameter (empty without one) and its spoken phrase (empty without one).
struct StripIntentDescription {
    QString method;
    QString title;
    QString parameterTitle;
    QString phrase;
};

QDBusArgument& operator<<(QDBusArgument& argument, const SavedStripEntity& entity);
const QDBusArgument& operator>>(const QDBusArgument& argument, SavedStripEntity& entity);
QDBusArgument& operator<<(QDBusArgument& argument, const StripIntentDescription& intent);
const QDBusArgument& operator>>(const QDBusArgument& argument, StripIntentDescription& intent);

// The strip actions offered to other programs of this user on the session bus, under the
// program's own name "app.vuviduzo.Vuviduzo" at "/app/vuviduzo/Vuviduzo", interface
// "app.vuviduzo.Vuviduzo.Intents":
//
// clang-format off
//   ShowStrip(), SnoozeStrip(), ResumeStrip()  the strip actions; empty replies on success
//   OpenSavedStrip(s id)                       opens the app of a saved strip and shows the strip
//   SavedStrips() -> a(ss)                     every saved strip (id, name), in offering order
//   SavedStripsFor(as ids) -> a(ss)            the saved strips of those ids, in their order
//   Intents() -> a(ssss)                       method, title, parameter title, spoken phrase
// clang-format on
//
// A refused or failed action answers the error "app.vuviduzo.Vuviduzo.Error.Failed" whose
// message is the sentence the user is shown. Only callers running as this user are served;
// nothing else on the object is callable. The answers come from the application delegate on the
// main thread; while it has no strip model or strip panel yet, every call answers that the
// program is not ready.
class StripIntents final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.vuviduzo.Vuviduzo.Intents")

  public:
    static constexpr const char* serviceName = "app.vuviduzo.Vuviduzo";
    static constexpr const char* objectPath = "/app/vuviduzo/Vuviduzo";
    static constexpr const char* interfaceName = "app.vuviduzo.Vuviduzo.Intents";
    static constexpr const char* failedError = "app.vuviduzo.Vuviduzo.Error.Failed";

    explicit StripIntents(std::weak_ptr<AppDelegate> delegate);
    ~StripIntents() override;

    // Offers the object and takes the name on the bus; a sentence saying why not otherwise (no
    // bus, or the name held by another program).
    std::optional<std::string> publish(QDBusConnection bus);

  public Q_SLOTS:
    Q_SCRIPTABLE void ShowStrip();
    Q_SCRIPTABLE void SnoozeStrip();
    Q_SCRIPTABLE void ResumeStrip();
    Q_SCRIPTABLE void OpenSavedStrip(const QString& id);
    Q_SCRIPTABLE QList<vz::SavedStripEntity> SavedStrips();
    Q_SCRIPTABLE QList<vz::SavedStripEntity> SavedStripsFor(const QStringList& ids);
    Q_SCRIPTABLE QList<vz::StripIntentDescription> Intents();

  private:
    // Whether the caller runs as this user; answers the refusal when not.
    bool callerAllowed();
    void fail(const std::string& text);
    void runStripIntent(int kind);
    QList<SavedStripEntity> entities(const std::optional<QStringList>& ids);

    std::weak_ptr<AppDelegate> delegate_;
    std::optional<QDBusConnection> bus_;
};

}  // namespace vz

Q_DECLARE_METATYPE(vz::SavedStripEntity)
Q_DECLARE_METATYPE(vz::StripIntentDescription)
