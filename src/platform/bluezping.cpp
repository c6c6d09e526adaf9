#include "bluezping.h"

#include "bluezobjectmanager.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>

BluezPing::BluezPing(QObject *parent) : QObject(parent) { }

void BluezPing::send()
{
    // libdbus answers Peer.Ping for bluetoothd from its main loop, so the answer comes only from
    // a daemon that runs.
    const QDBusMessage ping = QDBusMessage::createMethodCall(
            BluezObjectManager::service(), QStringLiteral("/"),
            QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"));
    auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(ping), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        const QString error = watcher->error().name();
        emit finished(error == QLatin1String("org.freedesktop.DBus.Error.NoReply")
                      || error == QLatin1String("org.freedesktop.DBus.Error.Timeout"));
    });
}
