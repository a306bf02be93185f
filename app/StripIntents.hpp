#pragma once

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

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
// message is the sentence the user is shown. An action that changes a setting answers once the
// change is written to the settings file, with that error when it could not be. Only callers
// running as this user are served; nothing else on the object is callable. The answers come from
// the application delegate on the main thread; while it has no strip model or strip panel yet,
// every call answers that the program is not ready.
//
// Callers are strangers until the bus says otherwise: arguments longer than any bundle id are
// refused before anything else, no answer repeats what a caller sent, and the caller's user is
// asked of the bus without blocking the loop (every call is answered later, once that is known;
// the answer is remembered for the caller's connection).
class StripIntents final : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.vuviduzo.Vuviduzo.Intents")

  public:
    // The longest id a caller may pass (in UTF-16 units); no bundle id comes near it.
    static constexpr qsizetype maxIDLength = 512;
    // The most ids one SavedStripsFor call may ask about.
    static constexpr qsizetype maxIDs = 256;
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
    // The pending answer to one call.
    struct Answer {
        QDBusMessage call;
        QDBusConnection bus;
        void reply(const QVariantList& arguments = {}) const;
        void fail(const std::string& text) const;
        void deny() const;
    };

    // Takes over the answer to the current call and runs `work` once the caller is known to run
    // as this user; a caller of another user, or one the bus cannot name, is denied.
    void serve(std::function<void(const Answer&)> work);
    // Asks the bus, without waiting, for the user of a connection; `done` gets it on the loop.
    void askUser(const QString& caller, std::function<void(std::optional<uint>)> done);
    void runStripIntent(int kind);
    void answerEntities(const Answer& answer, const std::optional<QStringList>& ids);

    std::weak_ptr<AppDelegate> delegate_;
    std::optional<QDBusConnection> bus_;
    // The users of the connections that called lately, and the answers waiting for one.
    std::map<QString, uint> users_;
    std::map<QString, std::vector<std::function<void(std::optional<uint>)>>> waiting_;
};

}  // namespace vz

Q_DECLARE_METATYPE(vz::SavedStripEntity)
Q_DECLARE_METATYPE(vz::StripIntentDescription)
