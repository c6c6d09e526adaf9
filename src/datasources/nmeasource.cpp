#include "nmeasource.h"
#include "nmeasource_p.h"

#include "logging.h"

#include <QDir>
#include <QFile>
#include <QJSValue>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// -1 for anything but "0" to "9" and upper-case "A" to "F": a lower-case letter, a line end or
// a missing digit is no checksum, whatever the sum.
int checksumDigitValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}

bool checksumMatches(const char *data, int size)
{
    quint8 sum = 0;
    int star = 1;
    for (; star < size && data[star] != '*'; ++star) {
        if (data[star] == '\0')
            return false;
        sum ^= quint8(data[star]);
    }
    if (star + 2 >= size)
        return false;
    const int high = checksumDigitValue(data[star + 1]);
    const int low = checksumDigitValue(data[star + 2]);
    return high >= 0 && low >= 0 && 16 * high + low == sum;
}

bool isLineEnd(ushort c)
{
    return c == '\r' || c == '\n';
}

// The end of the line that starts at `from`: behind its first run of line ends, or the text's end.
int lineEnd(const ushort *text, int size, int from)
{
    int end = from;
    while (end < size && !isLineEnd(text[end]))
        ++end;
    while (end < size && isLineEnd(text[end]))
        ++end;
    return end;
}

// A sentence holds 82 characters at most; a longer head is no sentence's start.
constexpr int MaxSentenceHeadLength = 1024;

// Stores bytes into a field, reusing its buffer when nothing else shares it, and the variant
// holding it in any case.
void assignField(QVariant &field, const char *data, int size)
{
    if (field.userType() == QMetaType::QByteArray) {
        auto *bytes = static_cast<QByteArray *>(field.data());
        if (bytes->isDetached()) {
            bytes->resize(size);
            std::memcpy(bytes->data(), data, size_t(size));
        } else {
            *bytes = QByteArray(data, size);
        }
        return;
    }
    field = QByteArray(data, size);
}

// Checks the sentence without copying anything, so a rejected one costs no allocation.
bool isValidSentence(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const int size = bytes.size();
    int commas = 0;
    int firstComma = -1;
    int lastComma = -1;
    for (int i = 0; i < size; ++i) {
        if (data[i] == ',') {
            if (firstComma < 0)
                firstComma = i;
            lastComma = i;
            ++commas;
        }
    }
    // Three fields at least, and an address field of three bytes or more behind the "$".
    if (commas < 2 || data[0] != '$' || firstComma < 3)
        return false;

    const char *lastField = data + lastComma + 1;
    const char *end = data + size;
    const auto *star = static_cast<const char *>(std::memchr(lastField, '*', end - lastField));
    // The last field holds exactly one "*".
    if (!star || std::memchr(star + 1, '*', end - star - 1))
        return false;
    return checksumMatches(data, size);
}

// Splits a valid sentence into its fields, written over the previous fields in place.
void splitFields(const QByteArray &bytes, QVariantList *fields)
{
    const char *data = bytes.constData();
    const int lastComma = bytes.lastIndexOf(',');
    const char *lastField = data + lastComma + 1;
    const char *star = data + bytes.indexOf('*', lastComma + 1);

    const int count = bytes.count(',') + 1;
    // A reader still holding the old list keeps it; the new fields go into a list of their own.
    if (!fields->isDetached())
        *fields = QVariantList();
    while (fields->size() > count)
        fields->removeLast();
    fields->reserve(count);
    while (fields->size() < count)
        fields->append(QVariant());
    int field = 0;
    int start = 0;
    for (int i = 0; i <= lastComma; ++i) {
        if (data[i] == ',') {
            assignField((*fields)[field++], data + start, i - start);
            start = i + 1;
        }
    }
    assignField((*fields)[field], lastField, int(star - lastField));
}

// A text that already holds a "*" carries its own checksum. The serial devices send text as
// Latin-1, one byte a character and "?" for any character beyond it: the sum covers those bytes.
QString checksumPart(const QString &text)
{
    if (text.contains(QLatin1Char('*')))
        return QString();
    quint8 sum = 0;
    const QByteArray bytes = text.toLatin1();
    for (const char byte : bytes)
        sum ^= quint8(byte);
    return QStringLiteral("*%1").arg(uint(sum), 2, 16, QLatin1Char('0')).toUpper();
}

} // namespace

bool NmeaSourcePrivate::openNewLogFile(QFile *file, QString *reason)
{
    const QByteArray path = QFile::encodeName(file->fileName());
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (reason)
            *reason = qt_error_string(errno);
        return false;
    }
    if (!file->open(fd, QIODevice::WriteOnly | QIODevice::Text, QFileDevice::AutoCloseHandle)) {
        if (reason)
            *reason = file->errorString();
        ::close(fd);
        return false;
    }
    return true;
}

NmeaSource::NmeaSource(QObject *parent) : DataSource(parent)
{
    m_staleTimer.setSingleShot(true);
    connect(&m_staleTimer, &QTimer::timeout, this, &NmeaSource::checkStale);
}

NmeaSource::~NmeaSource()
{
    disconnectSource(sourceObject());
    // Nothing left for the base to disconnect: its slots were never connected.
    unbindSource();
    delete m_logFile;
}

void NmeaSource::connectSource(QObject *source)
{
    if (!source)
        return;
    m_sourceConnected = true;
    connect(source, SIGNAL(readDataChanged()), this, SLOT(onReadDataChanged()));
    connect(source, SIGNAL(errorChanged()), this, SLOT(onErrorChanged()));
    connect(source, SIGNAL(dataReceived(QVariant)), this, SLOT(onDataReceived(QVariant)));
    connect(source, SIGNAL(datagramReceived(QVariant, const QString, quint16)), this,
            SLOT(onDatagramReceived(QVariant, const QString &, quint16)));
}

void NmeaSource::disconnectSource(QObject *source)
{
    if (!source)
        return;
    m_sourceConnected = false;
    disconnect(source, SIGNAL(readDataChanged()), this, SLOT(onReadDataChanged()));
    disconnect(source, SIGNAL(errorChanged()), this, SLOT(onErrorChanged()));
    disconnect(source, SIGNAL(dataReceived(QVariant)), this, SLOT(onDataReceived(QVariant)));
    disconnect(source, SIGNAL(datagramReceived(QVariant, const QString, quint16)), this,
               SLOT(onDatagramReceived(QVariant, const QString &, quint16)));
}

void NmeaSource::setSource(const QVariant &source)
{
    QObject *object = objectFromValue(source);
    // The same object again is no change, unless a value without an object disconnected it:
    // then it is bound anew rather than left deaf.
    if (object == sourceObject() && (!object || m_sourceConnected))
        return;
    disconnectSource(sourceObject());
    m_sentenceHead = QString();
    if (isNullValue(source)) {
        unbindSource();
        emit sourceChanged();
        return;
    }
    if (object) {
        connectSource(object);
        bindSource(source, object);
    }
    emit sourceChanged();
}

void NmeaSource::setLogSentences(bool logSentences)
{
    if (!logSentences) {
        m_logSentences = false;
        if (m_logFile && m_logFile->isOpen())
            m_logFile->close();
        emit logSentencesChanged();
        return;
    }

    const QString path = QDir::tempPath() + QLatin1String("/TolvaneNmea")
            + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1String(".log");
    qCDebug(lcNmeaSource).noquote() << Q_FUNC_INFO << "Log file path:" << path;
    delete m_logFile;
    m_logFile = new QFile(path);
    QString reason;
    if (!NmeaSourcePrivate::openNewLogFile(m_logFile, &reason)) {
        setLogFilePath(QString());
        stopLogging(path, reason);
        return;
    }
    m_logSentences = true;
    setLogFilePath(path);
    emit logSentencesChanged();
}

void NmeaSource::setLogFilePath(const QString &path)
{
    if (path == m_logFilePath)
        return;
    m_logFilePath = path;
    emit logFilePathChanged();
}

// Each text goes to the disk at once, so a full disk shows at the text it refuses.
void NmeaSource::writeLog(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    errno = 0;
    if (m_logFile->write(bytes) != bytes.size() || !m_logFile->flush()) {
        // A file opened on a descriptor has only "Unknown error" to tell: the system says more.
        const int error = errno;
        stopLogging(m_logFilePath, error ? qt_error_string(error) : m_logFile->errorString());
    }
}

// Nothing more can be logged: logSentences reads false, so QML knows it.
void NmeaSource::stopLogging(const QString &path, const QString &reason)
{
    qCWarning(lcNmeaSource, "NmeaSource: cannot log to %s: %s; logSentences is false",
              qUtf8Printable(path), qUtf8Printable(reason));
    m_logFile->close();
    m_logSentences = false;
    emit logSentencesChanged();
}

void NmeaSource::setSendFields(const QVariant &sendFields)
{
    if (!sourceObject())
        return;
    m_sendFields = sendFields;
    const QString sentence = sentenceText(sendFields, true, "sendFields");
    if (!sentence.isNull())
        writeSourceData(sentence);
    emit sendFieldsChanged();
}

void NmeaSource::sendSentence(const QVariant &fields)
{
    if (!sourceObject())
        return;
    const QString sentence = sentenceText(fields, false, "sendSentence()");
    if (!sentence.isNull())
        writeSourceData(sentence + endOfLine());
}

// "$", a text as it is or a list's fields with commas between them (and, for sendFields, after
// the last one too), "*" and the checksum. Anything else, and a field that would end the
// sentence early, is refused with a warning: a null text.
QString NmeaSource::sentenceText(const QVariant &value, bool commaAfterLast, const char *caller)
{
    // A script's array comes wrapped.
    const QVariant fields = value.userType() == qMetaTypeId<QJSValue>()
            ? value.value<QJSValue>().toVariant()
            : value;
    QString text;
    if (fields.userType() == QMetaType::QString) {
        text = fields.toString();
    } else if (fields.userType() == QMetaType::QVariantList
               || fields.userType() == QMetaType::QStringList) {
        QStringList texts;
        const QVariantList list = fields.toList();
        for (const QVariant &field : list) {
            texts.append(field.toString());
            if (texts.last().contains(QLatin1Char('*'))) {
                qWarning("NmeaSource: %s not sent: the field \"%s\" holds a \"*\", which starts "
                         "the checksum",
                         caller, qUtf8Printable(texts.last()));
                return QString();
            }
        }
        text = texts.join(QLatin1Char(','));
        if (commaAfterLast && !texts.isEmpty())
            text += QLatin1Char(',');
    } else {
        qWarning("NmeaSource: %s not sent: %s is neither a text nor a list of fields", caller,
                 fields.isValid() ? fields.typeName() : "undefined");
        return QString();
    }
    // The sentence's own "$" is not doubled.
    if (text.startsWith(QLatin1Char('$')))
        text.remove(0, 1);
    return QLatin1Char('$') + text + checksumPart(text);
}

void NmeaSource::processText(const QString &text, bool mayContinue)
{
    if (m_logSentences)
        writeLog(text);

    // Receivers end sentences with CR LF, CR, LF or LF CR, and a device cuts its lines at one of
    // them only, or into pieces of a fixed size when it never sees its own: every run of line
    // ends in a text ends a sentence, and a sentence that a piece cuts short waits for the piece
    // that continues it.
    QString head;
    if (mayContinue)
        head.swap(m_sentenceHead);
    const ushort *data = text.utf16();
    const int size = text.size();
    int start = 0;
    for (;;) {
        const int end = lineEnd(data, size, start);
        const bool joined = start == 0 && !head.isEmpty() && !text.startsWith(QLatin1Char('$'));
        // Most texts are one line: the text itself, not a copy.
        const QString line = joined ? head + text.left(end)
                : start == 0 && end == size ? text
                                            : text.mid(start, end - start);
        const bool accepted = processSentence(line);
        if (end == size) {
            const bool cutShort = (start > 0 || joined) && end > 0 && !isLineEnd(data[end - 1]);
            if (mayContinue && cutShort && !accepted && line.size() <= MaxSentenceHeadLength)
                m_sentenceHead = line;
            return;
        }
        start = end;
    }
}

bool NmeaSource::processSentence(const QString &text)
{
    m_receivedSentence = text;
    const QByteArray bytes = text.toUtf8();
    if (!isValidSentence(bytes))
        return false;
    // The fields are made when first read: many handlers look at the sentence alone.
    m_acceptedSentence = bytes;
    m_fieldsPending = true;
    sentenceAccepted();
    emit receivedNmeaData();
    return true;
}

void NmeaSource::sentenceAccepted()
{
    m_lastValidSentenceMSecs = QDateTime::currentMSecsSinceEpoch();
    m_sinceFresh.start();
    if (m_staleAfter <= 0)
        return;
    setStale(false);
    // A timer that runs still ends early, and checkStale() sets it for the rest.
    if (!m_staleTimer.isActive())
        m_staleTimer.start(m_staleAfter);
}

QDateTime NmeaSource::lastValidSentenceTime() const
{
    return m_lastValidSentenceMSecs < 0 ? QDateTime()
                                        : QDateTime::fromMSecsSinceEpoch(m_lastValidSentenceMSecs);
}

void NmeaSource::setStaleAfter(int milliseconds)
{
    milliseconds = qMax(milliseconds, 0);
    if (milliseconds == m_staleAfter)
        return;
    m_staleAfter = milliseconds;
    // Before any sentence, the wait counts from now.
    if (!m_sinceFresh.isValid())
        m_sinceFresh.start();
    emit staleAfterChanged();
    checkStale();
}

void NmeaSource::checkStale()
{
    if (m_staleAfter <= 0) {
        m_staleTimer.stop();
        setStale(false);
        return;
    }
    const qint64 left = m_staleAfter - m_sinceFresh.elapsed();
    if (left <= 0) {
        m_staleTimer.stop();
        setStale(true);
        return;
    }
    setStale(false);
    m_staleTimer.start(int(left));
}

void NmeaSource::setStale(bool stale)
{
    if (stale == m_stale)
        return;
    m_stale = stale;
    emit staleChanged();
}

QVariantList NmeaSource::receivedFields() const
{
    if (m_fieldsPending) {
        splitFields(m_acceptedSentence, &m_receivedFields);
        m_fieldsPending = false;
    }
    return m_receivedFields;
}

void NmeaSource::onReadDataChanged()
{
    if (!sourceObject())
        return;
    processText(readSourceData(), true);
}

void NmeaSource::onErrorChanged()
{
    m_receivedSentence = QString();
    m_receivedFields = QVariantList();
    m_acceptedSentence = QByteArray();
    m_fieldsPending = false;
    m_sentenceHead = QString();
}

void NmeaSource::onDataReceived(const QVariant &data)
{
    if (!sourceObject() || !data.isValid())
        return;
    processText(data.toString(), true);
}

void NmeaSource::onDatagramReceived(const QVariant &data, const QString &, quint16)
{
    const QStringList sentences = data.toString().split(QLatin1Char('\n'));
    // A datagram is whole: nothing in it continues in the next one.
    for (const QString &sentence : sentences)
        processText(sentence, false);
}
