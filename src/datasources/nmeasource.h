#ifndef NMEASOURCE_H
#define NMEASOURCE_H

#include "datasource.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqml.h>

QT_BEGIN_NAMESPACE
class QFile;
QT_END_NAMESPACE

// Reads NMEA-0183 sentences from its source, checks them and splits them into fields;
// builds outgoing sentences from fields and can log what arrives.
class NmeaSource : public DataSource
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool logSentences READ logSentences WRITE setLogSentences NOTIFY logSentencesChanged)
    Q_PROPERTY(QString receivedSentence READ receivedSentence NOTIFY receivedNmeaData)
    Q_PROPERTY(QVariantList receivedFields READ receivedFields NOTIFY receivedNmeaData)
    Q_PROPERTY(QVariant sendFields READ sendFields WRITE setSendFields NOTIFY sendFieldsChanged)
    Q_PROPERTY(QString logFilePath READ logFilePath NOTIFY logFilePathChanged)
    Q_PROPERTY(QDateTime lastValidSentenceTime READ lastValidSentenceTime NOTIFY receivedNmeaData)
    Q_PROPERTY(int staleAfter READ staleAfter WRITE setStaleAfter NOTIFY staleAfterChanged)
    Q_PROPERTY(bool stale READ stale NOTIFY staleChanged)

public:
    explicit NmeaSource(QObject *parent = nullptr);
    ~NmeaSource() override;

protected:
    void connectSource(QObject *source) override;
    void disconnectSource(QObject *source) override;

public:
    void setSource(const QVariant &source) override;

    bool logSentences() const { return m_logSentences; }
    void setLogSentences(bool logSentences);
    QString receivedSentence() const { return m_receivedSentence; }
    QVariantList receivedFields() const;
    QVariant sendFields() const { return m_sendFields; }
    void setSendFields(const QVariant &sendFields);
    QString logFilePath() const { return m_logFilePath; }
    // When the last accepted sentence came, by the system's clock; invalid before the first.
    QDateTime lastValidSentenceTime() const;
    int staleAfter() const { return m_staleAfter; }
    // 0 or less: nothing is ever stale, and no timer runs.
    void setStaleAfter(int milliseconds);
    bool stale() const { return m_stale; }
    // The sentence of sendFields with endOfLine after its checksum.
    Q_INVOKABLE void sendSentence(const QVariant &fields);

signals:
    void logSentencesChanged();
    void sendFieldsChanged();
    void receivedNmeaData();
    void logFilePathChanged();
    void staleAfterChanged();
    void staleChanged();

private slots:
    void onReadDataChanged();
    void onErrorChanged();
    void onDataReceived(const QVariant &data);
    void onDatagramReceived(const QVariant &data, const QString &address, quint16 port);

private:
    void setLogFilePath(const QString &path);
    void writeLog(const QString &text);
    void stopLogging(const QString &path, const QString &reason);
    void processText(const QString &text, bool mayContinue);
    bool processSentence(const QString &text);
    static QString sentenceText(const QVariant &value, bool commaAfterLast, const char *caller);
    void sentenceAccepted();
    void checkStale();
    void setStale(bool stale);

    // False while a value without an object keeps the source stored but unbound.
    bool m_sourceConnected = false;
    bool m_logSentences = false;
    QFile *m_logFile = nullptr;
    // The file being written, or the last one written; empty when the last one was not created.
    QString m_logFilePath;
    QString m_receivedSentence;
    // The last accepted sentence; its fields are split from it on the first read.
    QByteArray m_acceptedSentence;
    mutable QVariantList m_receivedFields;
    mutable bool m_fieldsPending = false;
    QVariant m_sendFields;
    // The start of a sentence cut short at the end of the last text, waiting for its rest.
    QString m_sentenceHead;
    // Of the last accepted sentence: the system's time for the application, a monotonic clock
    // for staleness, which a clock set from the receiver's own fix must not move.
    qint64 m_lastValidSentenceMSecs = -1;
    QElapsedTimer m_sinceFresh;
    int m_staleAfter = 0;
    bool m_stale = false;
    // Armed for the moment the last sentence turns stale; not re-armed for every sentence.
    QTimer m_staleTimer {this};
};

#endif // NMEASOURCE_H
