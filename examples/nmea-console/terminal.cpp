#include "terminal.h"

#include <QCoreApplication>

#include <cstdio>

void Terminal::print(const QString &line)
{
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

void Terminal::printError(const QString &line)
{
    std::fprintf(stderr, "nmea-console: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

void Terminal::fail(const QString &message)
{
    if (m_ending)
        return;
    printError(message);
    exit(1);
}

void Terminal::finish()
{
    if (!m_ending)
        exit(0);
}

void Terminal::exit(int code)
{
    m_ending = true;
    // Queued, so that it also ends a run whose event loop has not started yet.
    QMetaObject::invokeMethod(
            QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
            Qt::QueuedConnection);
}
