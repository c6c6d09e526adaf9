#ifndef NMEASOURCE_P_H
#define NMEASOURCE_P_H

#include <QtGlobal>

QT_BEGIN_NAMESPACE
class QFile;
class QString;
QT_END_NAMESPACE

namespace NmeaSourcePrivate {

// The log records the user's positions in a shared directory: the file is created anew,
// readable by its owner alone, and an existing path (a planted symbolic link included) is
// refused rather than followed or reused. On failure, reason says why.
bool openNewLogFile(QFile *file, QString *reason = nullptr);

} // namespace NmeaSourcePrivate

#endif // NMEASOURCE_P_H
