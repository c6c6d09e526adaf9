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
// from the first group again after the last. The replay begins when a reader first opens the
// terminal: however long that reader took to come, it gets the recording from its start.
class NmeaReplay : public QObject
{
    Q_OBJECT

public:
    NmeaReplay(int masterFd, int slaveFd, QVector<QByteArray> groups, double groupsPerSecond,
               QObject *parent = nullptr);

    // One group per fix: a group begins at every sentence with the first sentence's address.
    // Line ends become CR LF; empty lines are dropped.
    static QVector<QByteArray> splitIntoGroups(const QByteArray &recording);

    ~NmeaReplay() override;

    // Waits for the first reader of the terminal at slavePath. False, with errno set, when the
    // system refuses to watch it.
    bool start(const char *slavePath);

private:
    void readerOpened();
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
    int m_openWatch = -1;
    QSocketNotifier *m_openNotifier = nullptr;
};

#endif // NMEAREPLAY_H
