/*
 * Serves the strip actions on the session bus. Each exported slot first checks its arguments'
 * sizes, then hands a closure to serve, which takes over the reply and asks the bus daemon,
 * without blocking, for the caller's Unix user. The closure runs only if that user equals this
 * process's user. It locks the weak application delegate and answers through an Answer that keeps
 * the original message and connection, so the reply can be sent long after the slot returned.
 * Users are cached per unique connection name, and calls arriving while a lookup is pending queue
 * behind it, so one lookup serves them all.
 */
#include "app/StripIntents.hpp"

#include <unistd.h>

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

#include "app/AppDelegate.hpp"
#include "core/shell/StripIntentCatalog.hpp"
#include "core/shell/StripIntentRule.hpp"

namespace vz {

namespace {

// The bus method of each action, in the order of the catalog's kinds.
const char* methodOf(StripIntentKind kind) {
    // A value outside these four kinds, which the int cast in runStripIntent could carry, falls
    // through to the empty name.
    switch (kind) {
        case StripIntentKind::showStrip:
            return "ShowStrip";
        case StripIntentKind::snooze:
            return "SnoozeStrip";
        case StripIntentKind::resume:
            return "ResumeStrip";
        case StripIntentKind::openSavedStrip:
            return "OpenSavedStrip";
    }
    return "";
}

}  // namespace

// Marshalled as the structure (ss), id first; the reading operator below must take the fields in
// the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const SavedStripEntity& entity) {
    argument.beginStructure();
    argument << entity.id << entity.name;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SavedStripEntity& entity) {
    argument.beginStructure();
    argument >> entity.id >> entity.name;
    argument.endStructure();
    return argument;
}

// Marshalled as (ssss) in the field order, which is what Intents() returns as a(ssss).
QDBusArgument& operator<<(QDBusArgument& argument, const StripIntentDescription& intent) {
    argument.beginStructure();
    argument << intent.method << intent.title << intent.parameterTitle << intent.phrase;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StripIntentDescription& intent) {
    argument.beginStructure();
    argument >> intent.method >> intent.title >> intent.parameterTitle >> intent.phrase;
    argument.endStructure();
    return argument;
}

// Registering both the element types and their lists lets QtDBus marshal the slots' return types
// and the QVariant-wrapped lists that Answer::reply sends.
StripIntents::StripIntents(std::weak_ptr<AppDelegate> delegate) : delegate_(std::move(delegate)) {
    qDBusRegisterMetaType<SavedStripEntity>();
    qDBusRegisterMetaType<QList<SavedStripEntity>>();
    qDBusRegisterMetaType<StripIntentDescription>();
    qDBusRegisterMetaType<QList<StripIntentDescription>>();
}

// bus_ is set only by a successful publish, so an object that was never published unregisters
// nothing.
StripIntents::~StripIntents() {
    if (bus_) {
        bus_->unregisterObject(objectPath);
        bus_->unregisterService(serviceName);
    }
}

// The object is registered before the name is taken; if the name is held by another program, the
// object is unregistered again and bus_ stays unset.
std::optional<std::string> StripIntents::publish(QDBusConnection bus) {
    // The bus's own words, in brackets after ours.
    const auto because = [&bus](std::string text) {
        const QString why = bus.lastError().message();
        if (!why.isEmpty()) {
            text.append(" (").append(why.toStdString()).append(")");
        }
        return text;
    };
    if (!bus.isConnected()) {
        return because("there is no session bus");
    }
    if (!bus.registerObject(objectPath, this, QDBusConnection::ExportScriptableSlots)) {
        return because("the intents' object cannot be offered on the session bus");
    }
    if (!bus.registerService(serviceName)) {
        bus.unregisterObject(objectPath);
        std::string text = "the name ";
        text.append(serviceName).append(" is taken on the session bus");
        return because(std::move(text));
    }
    // Remembered only on success, for the destructor.
    bus_ = bus;
    return std::nullopt;
}

// The reply is built from the stored call message, so it still reaches the caller after the slot
// has returned.
void StripIntents::Answer::reply(const QVariantList& arguments) const {
    QDBusConnection(bus).send(call.createReply(arguments));
}

void StripIntents::Answer::fail(const std::string& text) const {
    QDBusConnection(bus).send(
        call.createErrorReply(QString::fromLatin1(failedError), QString::fromStdString(text)));
}

void StripIntents::Answer::deny() const {
    QDBusConnection(bus).send(call.createErrorReply(
        QDBusError::AccessDenied,
        QStringLiteral("Only programs of the user running Vuviduzo may call it.")));
}

// A direct C++ call is not from the bus and does nothing. setDelayedReply(true) stops QtDBus from
// sending the slot's own return value, which is why the list-returning slots return empty lists.
// message() and connection() are only valid during the slot, so they are copied into the Answer
// now.
void StripIntents::serve(std::function<void(const Answer&)> work) {
    if (!calledFromDBus()) {
        return;
    }
    setDelayedReply(true);
    Answer answer{message(), connection()};
    // The sender's unique name is what the user is looked up by. A failed lookup (no user) is
    // denied just like a different user.
    askUser(answer.call.service(), [answer, work = std::move(work)](std::optional<uint> user) {
        if (user && *user == ::getuid()) {
            work(answer);
        } else {
            answer.deny();
        }
    });
}

void StripIntents::askUser(const QString& caller, std::function<void(std::optional<uint>)> done) {
    // A connection's unique name is never given to another, so its user never changes.
    if (auto known = users_.find(caller); known != users_.end()) {
        done(known->second);
        return;
    }
    auto& queued = waiting_[caller];
    queued.push_back(std::move(done));
    // A size above one means a lookup for this caller is already in flight; this done runs when it
    // finishes.
    if (queued.size() > 1) {
        return;  // asked already
    }
    QDBusMessage ask = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("GetConnectionUnixUser"));
    ask << caller;
    // The watcher is parented to this object and deleted via deleteLater once it has reported.
    auto* watcher = new QDBusPendingCallWatcher(connection().asyncCall(ask), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, caller](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                const QDBusPendingReply<uint> reply = *finished;
                std::optional<uint> user;
                if (reply.isValid()) {
                    user = reply.value();
                    // The cache is not trimmed one entry at a time: once 64 callers are known, the
                    // whole map is cleared, so the next new caller starts a cache holding only
                    // itself.
                    constexpr std::size_t rememberedCallers = 64;
                    if (users_.size() >= rememberedCallers) {
                        users_.clear();
                    }
                    users_.emplace(caller, *user);
                }
                // The queue is moved out and erased before the callbacks run, so a callback that
                // asks about the same caller starts a fresh lookup instead of joining a drained
                // queue. An invalid reply caches nothing and hands no user to every waiter.
                auto queued = std::move(waiting_[caller]);
                waiting_.erase(caller);
                for (auto& done : queued) {
                    done(user);
                }
            });
}

void StripIntents::runStripIntent(int kind) {
    // The delegate is captured weakly, so a pending lookup never keeps it alive; if it is gone by
    // the time the user is known, the call answers that the program is not ready.
    serve([weak = delegate_, kind](const Answer& answer) {
        auto delegate = weak.lock();
        if (!delegate) {
            answer.fail(StripIntentCatalog::notReady());
            return;
        }
        // Answered once what the action changed is saved, or could not be.
        delegate->runStripIntent(static_cast<StripIntentKind>(kind),
                                 [answer](const std::optional<std::string>& failure) {
                                     if (failure) {
                                         answer.fail(*failure);
                                     } else {
                                         answer.reply();
                                     }
                                 });
    });
}

void StripIntents::ShowStrip() {
    runStripIntent(static_cast<int>(StripIntentKind::showStrip));
}

void StripIntents::SnoozeStrip() {
    runStripIntent(static_cast<int>(StripIntentKind::snooze));
}

void StripIntents::ResumeStrip() {
    runStripIntent(static_cast<int>(StripIntentKind::resume));
}

void StripIntents::OpenSavedStrip(const QString& id) {
    // Checked before serve, so an over-long id is refused at once, with no user lookup.
    if (id.size() > maxIDLength) {
        // No saved strip has such an id; nothing else is looked at.
        sendErrorReply(QString::fromLatin1(failedError),
                       QString::fromStdString(StripIntentRule::noSavedStrip()));
        return;
    }
    serve([weak = delegate_, id](const Answer& answer) {
        auto delegate = weak.lock();
        if (!delegate) {
            answer.fail(StripIntentCatalog::notReady());
            return;
        }
        // The answer comes once the app is in front, or after the wait for it.
        delegate->openSavedStrip(id.toStdString(), [answer](std::optional<std::string> failure) {
            if (failure) {
                answer.fail(*failure);
            } else {
                answer.reply();
            }
        });
    });
}

void StripIntents::answerEntities(const Answer& answer, const std::optional<QStringList>& ids) {
    auto delegate = delegate_.lock();
    // Left empty (no filter) when ids is absent, which asks for every saved strip. An id that is
    // too long is dropped without notice, so the reply can hold fewer entries than were asked for.
    std::optional<std::vector<std::string>> wanted;
    if (ids) {
        wanted.emplace();
        for (const QString& id : *ids) {
            // Longer than any bundle id: it names no saved strip.
            if (id.size() <= maxIDLength) {
                wanted->push_back(id.toStdString());
            }
        }
    }
    // Starting from the not-ready error lets a missing delegate and a failed lookup share the same
    // fail path.
    Expected<std::vector<SavedStripChoice>, std::string> choices =
        unexpected(StripIntentCatalog::notReady());
    if (delegate) {
        choices = delegate->savedStrips(wanted);
    }
    if (!choices) {
        answer.fail(choices.error());
        return;
    }
    QList<SavedStripEntity> out;
    for (const auto& choice : *choices) {
        out.push_back(
            {QString::fromStdString(choice.bundleID), QString::fromStdString(choice.name)});
    }
    // The list is wrapped in a single QVariant, so the reply carries one a(ss) argument.
    answer.reply({QVariant::fromValue(out)});
}

QList<SavedStripEntity> StripIntents::SavedStrips() {
    serve([this](const Answer& answer) { answerEntities(answer, std::nullopt); });
    return {};
}

QList<SavedStripEntity> StripIntents::SavedStripsFor(const QStringList& ids) {
    // Like the id length, the count is checked synchronously, before any user lookup.
    if (ids.size() > maxIDs) {
        sendErrorReply(QString::fromLatin1(failedError),
                       QStringLiteral("Ask for at most %1 saved strips at once.").arg(maxIDs));
        return {};
    }
    serve([this, ids](const Answer& answer) { answerEntities(answer, ids); });
    return {};
}

QList<StripIntentDescription> StripIntents::Intents() {
    // Nothing here needs the delegate, yet the call still goes through serve, so only callers of
    // this user get the catalog.
    serve([](const Answer& answer) {
        QList<StripIntentDescription> out;
        for (const auto& intent : StripIntentCatalog::intents()) {
            StripIntentDescription description{
                QString::fromLatin1(methodOf(intent.kind)), QString::fromStdString(intent.title),
                QString::fromStdString(intent.parameterTitle.value_or(std::string())), QString()};
            // Every shortcut is scanned; if several share the kind, the last one's phrase wins,
            // and with none the phrase stays empty.
            for (const auto& shortcut : StripIntentCatalog::shortcuts()) {
                if (shortcut.kind == intent.kind) {
                    description.phrase = QString::fromStdString(
                        shortcut.spokenPhrase(StripIntentCatalog::applicationName));
                }
            }
            out.push_back(description);
        }
        answer.reply({QVariant::fromValue(out)});
    });
    return {};
}

}  // namespace vz
