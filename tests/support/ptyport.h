#ifndef PTYPORT_H
#define PTYPORT_H

#include "ptypair.h"

#include <QObject>
#include <QString>

// A pseudo-terminal pair for QML tests: the device opens slavePath, the test is the far end.
// write() sends UTF-8 (what a device decodes), readAll() maps bytes 1:1 to characters (Latin-1,
// what a device sends), so texts and hexadecimal bytes both come back unchanged.
class PtyPort : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString slavePath READ slavePath CONSTANT)
    Q_PROPERTY(bool valid READ isValid CONSTANT)

public:
    explicit PtyPort(QObject *parent = nullptr);

    QString slavePath() const;
    bool isValid() const;

    Q_INVOKABLE bool write(const QString &text);
    Q_INVOKABLE QString readAll(int timeoutMs = 1000);
    Q_INVOKABLE QString waitForBytes(int count, int timeoutMs = 5000);
    Q_INVOKABLE void closeMaster();

private:
    PtyPair m_pair;
};

#endif // PTYPORT_H
