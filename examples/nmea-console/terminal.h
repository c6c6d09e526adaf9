#ifndef TERMINAL_H
#define TERMINAL_H

#include <QObject>
#include <QString>

// Lines out and the way out for the QML side: decoded fixes go to standard output, problems to
// standard error, each flushed at once so a pipe sees them as they happen.
class Terminal : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE void print(const QString &line);
    Q_INVOKABLE void printError(const QString &line);
    // Reports the problem and ends the run with exit code 1, unless the run is already ending.
    Q_INVOKABLE void fail(const QString &message);
    // Ends the run with exit code 0. What fails after this is not reported: on Ctrl-C the replay
    // ends too and its terminal hangs up.
    Q_INVOKABLE void finish();

private:
    void exit(int code);

    bool m_ending = false;
};

#endif // TERMINAL_H
