#ifndef ASYNCBUSCALL_H
#define ASYNCBUSCALL_H

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QObject>
#include <QString>

// A call to the system bus that never blocks: its answer comes to a function in the thread of a
// context object, and never once the context is gone. A stalled daemon so holds up nothing else.
class AsyncBusCall
{
public:
    template<typename Answered>
    static void send(QObject *context, const QDBusMessage &call, Answered answered)
    {
        auto *watcher = new QDBusPendingCallWatcher(QDBusConnection::systemBus().asyncCall(call),
                                                    context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                         [answered](QDBusPendingCallWatcher *finished) {
                             finished->deleteLater();
                             answered(finished->reply());
                         });
    }

    // A failed call's text, as BlueZ and the bus daemon give it.
    static QString errorText(const QDBusMessage &reply)
    {
        const QString name = reply.errorName();
        const QString message = reply.errorMessage();
        return QStringLiteral("%1 (%2)").arg(message.isEmpty() ? name : message, name);
    }
};

#endif // ASYNCBUSCALL_H
