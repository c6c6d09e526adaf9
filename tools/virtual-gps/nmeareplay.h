#ifndef NMEAREPLAY_H
#define NMEAREPLAY_H

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVector>

QT_BEGIN_NAMESPACE
class QSocketNotifier;
QT_END_NAMESPACE

// Writes fix groups of a recording onto the master side of a pseudo-terminal at a steady pace,
// from the first group again after the last.
class NmeaReplay : public QObject
{
    Q_OBJECT

public:
    NmeaReplay(int masterFd, int slaveFd, QVector<QByteArray> groups, double groupsPerSecond,
               QObject *parent = nullptr);

    // One group per fix: a group begins at every sentence with the first sentence's address.
    // Line ends become CR LF; empty lines are dropped.
    static QVector<QByteArray> splitIntoGroups(const QByteArray &recording);

    void start();

private:
    void writeDueGroups();
    void writeGroup(const QByteArray &group);
    void drainMaster();

    int m_masterFd;
    int m_slaveFd;
    QVector<QByteArray> m_groups;
    double m_groupsPerSecond;
    qint64 m_written = 0;
    QElapsedTimer m_clock;
    QTimer m_timer;
    QSocketNotifier *m_masterNotifier;
};

#endif // NMEAREPLAY_H
