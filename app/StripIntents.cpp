#include "app/StripIntents.hpp"

#include <unistd.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>

#include "app/AppDelegate.hpp"
#include "core/shell/StripIntentCatalog.hpp"

namespace vz {

namespace {

// The bus method of each action, in the order of the catalog's kinds.
const char* methodOf(StripIntentKind kind) {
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

StripIntents::StripIntents(std::weak_ptr<AppDelegate> delegate) : delegate_(std::move(delegate)) {
    qDBusRegisterMetaType<SavedStripEntity>();
    qDBusRegisterMetaType<QList<SavedStripEntity>>();
    qDBusRegisterMetaType<StripIntentDescription>();
    qDBusRegisterMetaType<QList<StripIntentDescription>>();
}

StripIntents::~StripIntents() {
    if (bus_) {
        bus_->unregisterObject(objectPath);
        bus_->unregisterService(serviceName);
    }
}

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
    bus_ = bus;
    return std::nullopt;
}

bool StripIntents::callerAllowed() {
    if (!calledFromDBus()) {
        return true;
    }
    QDBusConnectionInterface* daemon = connection().interface();
    const auto uid = daemon ? daemon->serviceUid(message().service()) : QDBusReply<uint>();
    if (uid.isValid() && uid.value() == ::getuid()) {
        return true;
    }
    sendErrorReply(QDBusError::AccessDenied,
                   QStringLiteral("Only programs of the user running Vuviduzo may call it."));
    return false;
}

void StripIntents::fail(const std::string& text) {
    sendErrorReply(QString::fromLatin1(failedError), QString::fromStdString(text));
}

void StripIntents::runStripIntent(int kind) {
    if (!callerAllowed()) {
        return;
    }
    auto delegate = delegate_.lock();
    if (!delegate) {
        fail(StripIntentCatalog::notReady());
        return;
    }
    if (auto failure = delegate->handleStripIntent(static_cast<StripIntentKind>(kind))) {
        fail(*failure);
    }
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
    if (!callerAllowed()) {
        return;
    }
    auto delegate = delegate_.lock();
    if (!delegate) {
        fail(StripIntentCatalog::notReady());
        return;
    }
    // The answer comes once the app is in front, or after the wait for it; the call stays open
    // until then.
    setDelayedReply(true);
    QDBusMessage call = message();
    QDBusConnection bus = connection();
    delegate->openSavedStrip(id.toStdString(), [call, bus](std::optional<std::string> failure) {
        QDBusConnection replyBus = bus;
        if (failure) {
            replyBus.send(call.createErrorReply(QString::fromLatin1(failedError),
                                                QString::fromStdString(*failure)));
        } else {
            replyBus.send(call.createReply());
        }
    });
}

QList<SavedStripEntity> StripIntents::entities(const std::optional<QStringList>& ids) {
    QList<SavedStripEntity> out;
    if (!callerAllowed()) {
        return out;
    }
    auto delegate = delegate_.lock();
    std::optional<std::vector<std::string>> wanted;
    if (ids) {
        wanted.emplace();
        for (const QString& id : *ids) {
            wanted->push_back(id.toStdString());
        }
    }
    Expected<std::vector<SavedStripChoice>, std::string> choices =
        unexpected(StripIntentCatalog::notReady());
    if (delegate) {
        choices = delegate->savedStrips(wanted);
    }
    if (!choices) {
        fail(choices.error());
        return out;
    }
    for (const auto& choice : *choices) {
        out.push_back(
            {QString::fromStdString(choice.bundleID), QString::fromStdString(choice.name)});
    }
    return out;
}

QList<SavedStripEntity> StripIntents::SavedStrips() {
    return entities(std::nullopt);
}

QList<SavedStripEntity> StripIntents::SavedStripsFor(const QStringList& ids) {
    return entities(ids);
}

QList<StripIntentDescription> StripIntents::Intents() {
    QList<StripIntentDescription> out;
    if (!callerAllowed()) {
        return out;
    }
    for (const auto& intent : StripIntentCatalog::intents()) {
        StripIntentDescription description{
            QString::fromLatin1(methodOf(intent.kind)), QString::fromStdString(intent.title),
            QString::fromStdString(intent.parameterTitle.value_or(std::string())), QString()};
        for (const auto& shortcut : StripIntentCatalog::shortcuts()) {
            if (shortcut.kind == intent.kind) {
                description.phrase = QString::fromStdString(
                    shortcut.spokenPhrase(StripIntentCatalog::applicationName));
            }
        }
        out.push_back(description);
    }
    return out;
}

}  // namespace vz
