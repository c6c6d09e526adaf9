#ifndef BLUEZPING_H
#define BLUEZPING_H

#include <QObject>

// Asks BlueZ, without blocking, whether it answers on the system bus at all: for code that must
// make blocking calls of its own to BlueZ and would rather not make them to a stalled daemon.
class BluezPing : public QObject
{
    Q_OBJECT

public:
    explicit BluezPing(QObject *parent = nullptr);

    // Sends one ping; finished() follows in this object's thread.
    void send();

signals:
    // stalled: BlueZ did not answer within the D-Bus time-out. An error answer (BlueZ not on the
    // bus) is an answer.
    void finished(bool stalled);
};

#endif // BLUEZPING_H
