#include "terminal.h"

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
