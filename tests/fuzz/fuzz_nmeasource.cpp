// Feeds NmeaSource through each of its receive paths and checks what it makes of the text against
// a model of the sentence rules written apart from the parser: whether a sentence is accepted,
// its fields, and the receivedNmeaData() emissions.
//
// Input: one byte that picks the path, then the payload. A known sentence goes first, so that
// every run also shows what a rejected payload leaves behind.

#include "fakesource.h"
#include "nmeasource.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

struct Accepted
{
    QString sentence;
    QList<QByteArray> fields;
};

bool operator==(const Accepted &a, const Accepted &b)
{
    return a.sentence == b.sentence && a.fields == b.fields;
}

// -1: not a checksum digit.
int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return 10 + c - 'A';
    return -1;
}

// The rules as written: UTF-8 bytes; at least three comma-separated fields; the first of three
// bytes or more and starting with "$"; exactly one "*" in the last field, which loses it and what
// follows; the XOR of the bytes after the first byte up to the first "*" (no zero byte among them)
// equal to the two upper-case hexadecimal digits after it (any other byte there fails).
bool acceptedFields(const QString &text, QList<QByteArray> *fields)
{
    const QByteArray bytes = text.toUtf8();
    QList<QByteArray> parts = bytes.split(',');
    if (parts.size() < 3 || parts.first().size() < 3 || parts.first().at(0) != '$')
        return false;
    const QList<QByteArray> last = parts.last().split('*');
    if (last.size() != 2)
        return false;
    parts.last() = last.first();

    const int star = bytes.indexOf('*');
    if (star < 0 || bytes.left(star).contains('\0') || star + 2 >= bytes.size())
        return false;
    unsigned sum = 0;
    for (int i = 1; i < star; ++i)
        sum ^= quint8(bytes.at(i));
    const int high = digitValue(bytes.at(star + 1));
    const int low = digitValue(bytes.at(star + 2));
    if (high < 0 || low < 0 || unsigned(16 * high + low) != sum)
        return false;
    *fields = parts;
    return true;
}

QList<QByteArray> bytesOf(const QVariantList &fields)
{
    QList<QByteArray> bytes;
    for (const QVariant &field : fields) {
        if (field.userType() != QMetaType::QByteArray)
            bytes.append("<not a byte array>");
        else
            bytes.append(field.toByteArray());
    }
    return bytes;
}

[[noreturn]] void mismatch(const char *what)
{
    std::fprintf(stderr, "NmeaSource differs from the sentence rules: %s\n", what);
    std::abort();
}

// What the source is expected to hold and to have emitted.
struct Model
{
    QString sentence;
    QList<QByteArray> fields;
    QList<Accepted> emissions;

    // Each line of the text is a sentence: its characters up to a carriage return or line feed,
    // with all the carriage returns and line feeds that follow them. An empty text is one empty
    // line.
    void process(const QString &text)
    {
        const auto isLineEnd = [](QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); };
        QString line;
        for (int i = 0; i < text.size(); ++i) {
            line += text.at(i);
            if (isLineEnd(text.at(i)) && i + 1 < text.size() && !isLineEnd(text.at(i + 1))) {
                processLine(line);
                line.clear();
            }
        }
        processLine(line);
    }

    void processLine(const QString &text)
    {
        sentence = text;
        QList<QByteArray> accepted;
        if (acceptedFields(text, &accepted)) {
            fields = accepted;
            emissions.append({text, accepted});
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const char path = char(data[0]);
    const QByteArray payload(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const QString text = QString::fromUtf8(payload.constData(), payload.size());

    // Fresh objects for every input: nothing of one input is left for the next.
    FakeSource source;
    NmeaSource nmea;
    nmea.setSource(QVariant::fromValue(&source));
    QList<Accepted> emitted;
    QObject::connect(&nmea, &NmeaSource::receivedNmeaData, &nmea, [&] {
        emitted.append({nmea.receivedSentence(), bytesOf(nmea.receivedFields())});
    });

    Model model;
    const QString known = QStringLiteral("$GPXXX,1,2*4C");
    source.receive(known);
    model.process(known);

    switch (path) {
    case 'T': // a line as a device announces it: readDataChanged(), then its readData text
        source.receive(text);
        model.process(text);
        break;
    case 'R': // readData as bytes: the text is their UTF-8 up to the first zero byte
        source.receive(payload);
        model.process(QString::fromUtf8(payload.constData()));
        break;
    case 'D': // dataReceived() with a text
        source.receiveData(text);
        model.process(text);
        break;
    case 'B': // dataReceived() with bytes
        source.receiveData(payload);
        model.process(QString::fromUtf8(payload.constData()));
        break;
    case 'I': // dataReceived() with nothing valid: ignored
        source.receiveData(QVariant());
        break;
    case 'E': // the source fails, then a line arrives
        source.fail();
        if (!nmea.receivedSentence().isEmpty() || !nmea.receivedFields().isEmpty())
            mismatch("errorChanged() left the sentence or the fields");
        model.sentence.clear();
        model.fields.clear();
        source.receive(text);
        model.process(text);
        break;
    case 'S': { // fields sent, then what went out received: ASCII fields make a sentence it takes
        const QStringList sent = text.split(QLatin1Char(','));
        nmea.setSendFields(sent);
        const QString written = source.writeData();
        const bool plain = text.toLatin1() == payload && !payload.contains('*')
                && !payload.contains('\0') && !payload.contains('\n') && !payload.contains('\r')
                && sent.size() >= 2
                && sent.first().size() - (sent.first().startsWith(QLatin1Char('$')) ? 1 : 0) >= 2;
        if (plain) {
            QList<QByteArray> fields;
            if (!acceptedFields(written, &fields))
                mismatch("a sentence built from plain fields does not pass the rules");
            QList<QByteArray> expected;
            for (const QString &field : sent)
                expected.append(field.toLatin1());
            // The sentence's "$" is added unless the first field starts with one.
            if (!expected.first().startsWith('$'))
                expected.first().prepend('$');
            expected.append(QByteArray());
            if (fields != expected)
                mismatch("the fields of a sentence built from plain fields");
        }
        source.receive(written);
        model.process(written);
        break;
    }
    default: { // a datagram: its parts between line feeds, each taken as a text
        source.receiveDatagram(text);
        const QStringList lines = text.split(QLatin1Char('\n'));
        for (const QString &line : lines)
            model.process(line);
        break;
    }
    }

    if (nmea.receivedSentence() != model.sentence)
        mismatch("receivedSentence");
    if (bytesOf(nmea.receivedFields()) != model.fields)
        mismatch("receivedFields");
    if (emitted.size() != model.emissions.size())
        mismatch("number of receivedNmeaData() emissions");
    if (!(emitted == model.emissions))
        mismatch("sentence or fields at a receivedNmeaData() emission");
    if (!nmea.receivedData().isEmpty())
        mismatch("receivedData is not empty");
    return 0;
}
