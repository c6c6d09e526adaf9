#include "linkkeeper.h"

#include "messages.h"

#include <algorithm>

LinkKeeper::LinkKeeper(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        setNextAttemptTime({});
        emit attemptDue();
    });
}

bool LinkKeeper::isEnabled() const
{
    return m_enabled;
}

void LinkKeeper::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (!enabled)
        reset();
    emit enabledChanged();
}

int LinkKeeper::firstPause() const
{
    return m_firstPause;
}

void LinkKeeper::setFirstPause(int milliseconds)
{
    milliseconds = std::max(milliseconds, 1);
    if (milliseconds == m_firstPause)
        return;
    m_firstPause = milliseconds;
    emit firstPauseChanged();
}

int LinkKeeper::attempt() const
{
    return m_attempt;
}

QDateTime LinkKeeper::nextAttemptTime() const
{
    return m_nextAttemptTime;
}

bool LinkKeeper::isReconnecting() const
{
    return m_attempt > 0;
}

void LinkKeeper::wanted()
{
    m_wanted = true;
    // The connect that follows is the attempt: no second one behind it.
    m_timer.stop();
    setNextAttemptTime({});
}

void LinkKeeper::unwanted()
{
    m_wanted = false;
    reset();
}

void LinkKeeper::linkUp()
{
    reset();
}

void LinkKeeper::linkDown()
{
    if (!m_enabled || !m_wanted || m_timer.isActive())
        return;
    const int attempt = m_attempt + 1;
    const int pause = pauseBefore(attempt, m_firstPause);
    m_timer.start(pause);
    setAttempt(attempt);
    setNextAttemptTime(QDateTime::currentDateTime().addMSecs(pause));
}

QString LinkKeeper::writeRefusedText()
{
    return Messages::WriteRefusedReconnecting;
}

void LinkKeeper::reset()
{
    m_timer.stop();
    setAttempt(0);
    setNextAttemptTime({});
}

void LinkKeeper::setAttempt(int attempt)
{
    if (attempt == m_attempt)
        return;
    m_attempt = attempt;
    emit attemptChanged();
}

void LinkKeeper::setNextAttemptTime(const QDateTime &time)
{
    if (time == m_nextAttemptTime)
        return;
    m_nextAttemptTime = time;
    emit nextAttemptTimeChanged();
}

int LinkKeeper::pauseBefore(int attempt, int firstPause)
{
    const int ceiling = std::max(MaxPause, firstPause);
    qint64 pause = firstPause;
    for (int doubled = 1; doubled < attempt && pause < ceiling; ++doubled)
        pause *= 2;
    return int(std::min<qint64>(pause, ceiling));
}
