#ifndef NMEATEXT_H
#define NMEATEXT_H

#include <QByteArray>
#include <QString>
#include <QStringList>

// "$", the body, "*" and the two upper-case digits of the body's XOR: a sentence a source accepts.
QString nmeaSentence(const QString &body);

// count different sentences of some 40 characters each, numbered from 0.
QStringList numberedSentences(int count);

// The sentences joined, each followed by the line end.
QByteArray nmeaStream(const QStringList &sentences, const QByteArray &lineEnd);

#endif // NMEATEXT_H
