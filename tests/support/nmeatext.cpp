/*
 * Turns text bodies into checksummed sentences, and lists of sentences into one byte stream.
 */
#include "nmeatext.h"

#include <QByteArray>

QString nmeaSentence(const QString &body)
{
    quint8 sum = 0;
    for (const char byte : body.toLatin1())
        sum ^= quint8(byte);
    // The two-argument arg() fills both places in one pass, so a "%1" inside body stays as it is.
    // A sum of 10 is written as 0A.
    return QStringLiteral("$%1*%2").arg(body, QStringLiteral("%1").arg(uint(sum), 2, 16, QLatin1Char('0')).toUpper());
}

QStringList numberedSentences(int count)
{
    QStringList sentences;
    // For i = 15 the body is "GPTST,15,5,ABCDEFGHIJKLMNOP,N"; an even i leaves the last field
    // empty.
    for (int i = 0; i < count; ++i)
        sentences.append(nmeaSentence(QStringLiteral("GPTST,%1,%2,ABCDEFGHIJKLMNOP,%3")
                                              .arg(i)
                                              .arg(i * 7 % 100)
                                              .arg(i % 2 ? QStringLiteral("N") : QString())));
    return sentences;
}

QByteArray nmeaStream(const QStringList &sentences, const QByteArray &lineEnd)
{
    QByteArray stream;
    for (const QString &sentence : sentences)
        stream += sentence.toLatin1() + lineEnd;
    return stream;
}
