#ifndef PORTDIAGNOSIS_H
#define PORTDIAGNOSIS_H

#include <QObject>
#include <QString>

// Finds out why a serial port did not open, in words a person can act on. The device only says
// "AccessError" whatever the cause; this asks the system: whether the port exists (and which ones
// do), whether its mode and groups let this user open it, and whether another program holds it.
class PortDiagnosis : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The cause for a port that failed to open, or an empty text when it opens now.
    Q_INVOKABLE QString openFailure(const QString &portName) const;
};

#endif // PORTDIAGNOSIS_H
