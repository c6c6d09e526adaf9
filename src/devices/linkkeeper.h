#ifndef LINKKEEPER_H
#define LINKKEEPER_H

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

// Keeps a device's link up for it: after a drop, or an attempt that failed, the next attempt
// comes after a pause that doubles each time, from firstPause() up to MaxPause, until the link is
// up again or the application lets it go. The device tells it what happens to its link from its
// own connect and drop points and connects when attemptDue() comes; it never touches the device.
// Off until enabled, so a drop ends the link as it always did.
class LinkKeeper : public QObject
{
    Q_OBJECT

public:
    static constexpr int DefaultFirstPause = 1000;
    // Where the doubling stops, unless firstPause() is longer still.
    static constexpr int MaxPause = 60000;

    explicit LinkKeeper(QObject *parent = nullptr);

    bool isEnabled() const;
    // Off drops the attempt that waits; on takes effect at the next drop.
    void setEnabled(bool enabled);
    int firstPause() const;
    // Below 1 ms stands for 1: a pause of nothing would retry in a loop.
    void setFirstPause(int milliseconds);
    // The attempt under way or waited for since the link went down; 0 while it is up, while
    // nothing is kept, and once the application has let the link go.
    int attempt() const;
    // When the next attempt comes; invalid while none waits.
    QDateTime nextAttemptTime() const;
    // The link is kept but down: a write then is refused rather than queued.
    bool isReconnecting() const;

    // The application asks for the link (connected set true): an attempt that waits is made now.
    void wanted();
    // The application lets the link go (connected set false): no further attempt.
    void unwanted();
    void linkUp();
    // The link dropped or an attempt failed: the next attempt waits, if the link is kept.
    void linkDown();

    // The wait before the attempt numbered attempt (from 1) after a drop.
    static int pauseBefore(int attempt, int firstPause);
    // The error text of a write refused while isReconnecting().
    static QString writeRefusedText();

signals:
    void enabledChanged();
    void firstPauseChanged();
    void attemptChanged();
    void nextAttemptTimeChanged();
    // Time for the device to connect.
    void attemptDue();

private:
    void reset();
    void setAttempt(int attempt);
    void setNextAttemptTime(const QDateTime &time);

    QTimer m_timer {this};
    bool m_enabled = false;
    bool m_wanted = false;
    int m_firstPause = DefaultFirstPause;
    int m_attempt = 0;
    QDateTime m_nextAttemptTime;
};

#endif // LINKKEEPER_H
