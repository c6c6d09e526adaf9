// Qt 6's language server, qmlls, as an editor drives it over its protocol (JSON-RPC on its
// standard input and output): it opens a file that imports the module and asks for completions
// at a place in it. What it offers comes from the module's plugins.qmltypes in the build.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

namespace {

// Runs qmlls as a child process and checks the completions it offers for small QML documents. The
// helper frames JSON-RPC messages, writes them to the process and reads the replies back through
// one buffer; each test row starts its own server, opens a generated document and compares labels.
// Reading is blocking and strictly sequential: a wait for one message drops those that arrive
// before it, so the test must wait for things in the order the server sends them. The session runs
// initialize, initialized, didOpen, diagnostics, then completion.
class LanguageServer
{
public:
    bool start()
    {
        // -b: the build's import path comes before Qt's own QML directory.
        m_process.start(QStringLiteral(QMLLS),
                        {QStringLiteral("--ignore-settings"), QStringLiteral("-b"),
                         QStringLiteral(IMPORT_DIR)});
        return m_process.waitForStarted();
    }

    // Also runs when a failed QVERIFY returns early from the test, so the server does not outlive
    // its row. The answer to "shutdown" is awaited but not looked at.
    ~LanguageServer()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        request(QStringLiteral("shutdown"), QJsonValue());
        notify(QStringLiteral("exit"), QJsonValue());
        // 6.4's qmlls ends at the end of its input, not at "exit".
        m_process.closeWriteChannel();
        // After a kill, the second wait lets the process end before m_process is destroyed; after
        // a normal end it returns at once.
        if (!m_process.waitForFinished(10000))
            m_process.kill();
        m_process.waitForFinished();
    }

    void notify(const QString &method, const QJsonValue &params)
    {
        QJsonObject message {{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                             {QStringLiteral("method"), method}};
        // A null value leaves "params" out altogether, whereas an empty object, as sent with
        // "initialized", is kept as {}.
        if (!params.isNull())
            message.insert(QStringLiteral("params"), params);
        send(message);
    }

    // The answer to the request, or an empty object when the server gave none.
    QJsonObject request(const QString &method, const QJsonValue &params)
    {
        // Ids count up from 1 and are not reused within a server, which lets an answer be told
        // from that to an earlier request.
        const int id = ++m_lastId;
        QJsonObject message {{QStringLiteral("jsonrpc"), QStringLiteral("2.0")},
                             {QStringLiteral("id"), id},
                             {QStringLiteral("method"), method}};
        if (!params.isNull())
            message.insert(QStringLiteral("params"), params);
        send(message);
        // A notification has no "id", and the undefined value equals no number, so it is passed
        // over. An error answer does carry the id and is returned, which is why callers look for
        // "result".
        return next([id](const QJsonObject &m) { return m.value(QStringLiteral("id")) == id; });
    }

    // The next notification of the method, or an empty object when none came.
    QJsonObject notification(const QString &method)
    {
        return next([&method](const QJsonObject &m) {
            return m.value(QStringLiteral("method")).toString() == method;
        });
    }

private:
    void send(const QJsonObject &message)
    {
        // The length must count bytes of UTF-8, not characters: {"a":"é"} has 9 characters but 10
        // bytes.
        const QByteArray body = QJsonDocument(message).toJson(QJsonDocument::Compact);
        m_process.write("Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    }

    template<typename Match>
    QJsonObject next(Match match)
    {
        // An empty object from read() means that nothing usable came, and it has to end the loop,
        // or a silent server would keep it waiting for ever.
        for (;;) {
            const QJsonObject message = read();
            if (message.isEmpty() || match(message))
                return message;
        }
    }

    // One message: a header block with its Content-Length, then the body.
    QJsonObject read()
    {
        // The buffer is tried before the process, because one read may bring several messages or
        // only part of one.
        for (;;) {
            const int headerEnd = m_buffer.indexOf("\r\n\r\n");
            if (headerEnd >= 0) {
                int length = -1;
                // Splitting at the newline leaves a carriage return on each line, which trimmed()
                // removes. Other header fields are skipped.
                for (const QByteArray &line : m_buffer.left(headerEnd).split('\n')) {
                    const QByteArray field = line.trimmed();
                    if (field.toLower().startsWith("content-length:"))
                        length = field.mid(int(qstrlen("content-length:"))).trimmed().toInt();
                }
                if (length < 0)
                    return {};
                // The 4 is the blank-line separator. With "Content-Length: 52" headerEnd is 18,
                // the body starts at 22 and the message is complete at 74 bytes; with fewer, the
                // loop reads more.
                if (m_buffer.size() >= headerEnd + 4 + length) {
                    const QByteArray body = m_buffer.mid(headerEnd + 4, length);
                    // Only this message is removed, so the buffer then begins at the next header.
                    m_buffer.remove(0, headerEnd + 4 + length);
                    return QJsonDocument::fromJson(body).object();
                }
            }
            // The 30 seconds limit each silence, not the whole answer. The wait also fails when
            // the process has ended.
            if (!m_process.waitForReadyRead(30000))
                return {};
            m_buffer += m_process.readAllStandardOutput();
        }
    }

    QProcess m_process;
    QByteArray m_buffer;
    int m_lastId = 0;
};

} // namespace

class TestQmlls : public QObject
{
    Q_OBJECT

private slots:
    void completion_data();
    void completion();
};

void TestQmlls::completion_data()
{
    // The text goes inside an Item of a file that imports the module; "@" marks where the
    // completion is asked for.
    QTest::addColumn<QString>("text");
    // Labels that must be among those offered; further labels do no harm.
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("enumKeys");

    QTest::newRow("handlers and properties of a data source")
            << QStringLiteral("NmeaSource {\n        @\n    }")
            << QStringList {QStringLiteral("logSentences"), QStringLiteral("endOfLine"),
                            QStringLiteral("onLogSentencesChanged"),
                            QStringLiteral("onReceivedDataChanged"),
                            QStringLiteral("onReceivedNmeaData")}
            << false;
    QTest::newRow("handlers and properties of discovery")
            << QStringLiteral("DeviceDiscoveryAgent {\n        @\n    }")
            << QStringList {QStringLiteral("refreshInterval"), QStringLiteral("onRunningChanged"),
                            QStringLiteral("onErrorChanged"), QStringLiteral("onDeviceDiscovered")}
            << false;
    QTest::newRow("inherited from the device base")
            << QStringLiteral("SerialPortDevice {\n        @\n    }")
            << QStringList {QStringLiteral("baudRate"), QStringLiteral("onBaudRateChanged"),
                            QStringLiteral("onConnectedChanged"), QStringLiteral("onErrorChanged")}
            << false;
    // The marker sits between the dot and a complete key, so the document stays valid once it is
    // removed.
    QTest::newRow("enumeration keys of the device kinds")
            << QStringLiteral("property int kind: Device.@DeviceTypeSerialPort")
            << QStringList {QStringLiteral("DeviceTypeSerialPort"),
                            QStringLiteral("DeviceTypeBluetoothLE")}
            << true;
}

void TestQmlls::completion()
{
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    QFETCH(bool, enumKeys);

    QString document = QStringLiteral("import QtQuick\nimport Veltro.Corvina.Devices 1.0\n\n"
                                      "Item {\n    ")
            + text + QStringLiteral("\n}\n");
    const int cursor = document.indexOf(QLatin1Char('@'));
    QVERIFY(cursor >= 0);
    // Removing the marker leaves cursor as the index of the place where it stood.
    document.remove(cursor, 1);
    const int line = document.left(cursor).count(QLatin1Char('\n'));
    // Line and character both count from 0, as the protocol does. In the NmeaSource row five
    // newlines precede the cursor and eight spaces stand before it on its line, giving 5 and 8.
    // The search starts at cursor - 1 because the character at the cursor is itself a newline
    // there.
    const int character = cursor - (document.lastIndexOf(QLatin1Char('\n'), cursor - 1) + 1);

    // Declared before the server and so destroyed after it: the directory is removed only once
    // qmlls has ended.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("Completion.qml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(document.toUtf8());
    file.close();
    const QString uri = QUrl::fromLocalFile(file.fileName()).toString();

    LanguageServer server;
    QVERIFY(server.start());
    const QJsonObject initialized = server.request(
            QStringLiteral("initialize"),
            QJsonObject {{QStringLiteral("processId"), QCoreApplication::applicationPid()},
                         {QStringLiteral("rootUri"), QUrl::fromLocalFile(dir.path()).toString()},
                         {QStringLiteral("capabilities"), QJsonObject()}});
    QVERIFY2(initialized.contains(QStringLiteral("result")),
             QJsonDocument(initialized).toJson().constData());
    // A server without completion support fails here, not later with an empty list.
    QVERIFY(initialized.value(QStringLiteral("result"))
                    .toObject()
                    .value(QStringLiteral("capabilities"))
                    .toObject()
                    .contains(QStringLiteral("completionProvider")));
    server.notify(QStringLiteral("initialized"), QJsonObject());
    server.notify(QStringLiteral("textDocument/didOpen"),
                  QJsonObject {{QStringLiteral("textDocument"),
                                QJsonObject {{QStringLiteral("uri"), uri},
                                             {QStringLiteral("languageId"), QStringLiteral("qml")},
                                             {QStringLiteral("version"), 1},
                                             {QStringLiteral("text"), document}}}});
    // The diagnostics come once the server has read the file and its imports.
    const QJsonObject diagnostics =
            server.notification(QStringLiteral("textDocument/publishDiagnostics"));
    // If no diagnostics came, the object is empty and the comparison fails. What the diagnostics
    // say is not checked.
    QCOMPARE(diagnostics.value(QStringLiteral("params")).toObject().value(QStringLiteral("uri")),
             QJsonValue(uri));

    const QJsonObject answer = server.request(
            QStringLiteral("textDocument/completion"),
            QJsonObject {{QStringLiteral("textDocument"),
                          QJsonObject {{QStringLiteral("uri"), uri}}},
                         {QStringLiteral("position"),
                          QJsonObject {{QStringLiteral("line"), line},
                                       {QStringLiteral("character"), character}}}});
    QVERIFY2(answer.contains(QStringLiteral("result")), QJsonDocument(answer).toJson().constData());
    const QJsonValue result = answer.value(QStringLiteral("result"));
    // The protocol allows a bare array or an object with "items". A null result gives an empty
    // array, which the check on labels catches.
    const QJsonArray items = result.isArray()
            ? result.toArray()
            : result.toObject().value(QStringLiteral("items")).toArray();
    QStringList labels;
    for (const QJsonValue &item : items)
        labels.append(item.toObject().value(QStringLiteral("label")).toString());
    QVERIFY2(!labels.isEmpty(), "no completion offered");

    // All absent labels are gathered first, so that one failure names every one of them.
    QStringList missing;
    for (const QString &label : qAsConst(expected)) {
        if (!labels.contains(label))
            missing.append(label);
    }
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // 6.4's qmlls offers the members of a type after its name and a dot, never the keys of its
    // enumerations, for Qt's own types too.
    if (enumKeys)
        QEXPECT_FAIL("", "Qt 6.4's qmlls completes no enumeration keys", Continue);
#else
    // From 6.5 on the enumeration row must pass like the others. Before that, the expected failure
    // applies to the QVERIFY2 below, and a pass there would be reported as unexpected.
    Q_UNUSED(enumKeys)
#endif
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not offered: %1; offered: %2")
                                .arg(missing.join(QLatin1String(", ")),
                                     labels.join(QLatin1String(", ")))));
}

QTEST_GUILESS_MAIN(TestQmlls)
#include "tst_qmlls.moc"
