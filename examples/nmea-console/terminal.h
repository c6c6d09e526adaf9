#ifndef TERMINAL_H
#define TERMINAL_H

#include <QObject>
#include <QString>

// Lets the QML side write plain lines: decoded fixes to standard output, problems to standard
// error, each flushed at once so a pipe sees them as they happen.
class Terminal : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void print(const QString &line);
    Q_INVOKABLE void printError(const QString &line);
};

#endif // TERMINAL_H
