import QtQuick 2.0
import QtTest 1.2
import Veltro.Corvina.Devices 1.0
import Corvina.TestSupport 1.0

TestCase {
    id: testCase
    name: "DataSources"

    readonly property string gll: "$GPGLL,4916.45,N,12311.12,W,225444,A,*1D"

    Component { id: fakeComponent; FakeSource {} }
    Component { id: dataSourceComponent; DataSource {} }
    Component { id: nmeaSourceComponent; NmeaSource {} }
    Component { id: spyComponent; SignalSpy {} }

    function spy(target, signalName) {
        return createTemporaryObject(spyComponent, testCase,
                                     { target: target, signalName: signalName })
    }

    // A field arrives as an ArrayBuffer of its bytes.
    function text(bytes) {
        return String.fromCharCode.apply(null, Array.prototype.slice.call(new Uint8Array(bytes)))
    }

    function test_dataSource() {
        var fake = createTemporaryObject(fakeComponent, testCase)
        var dataSource = createTemporaryObject(dataSourceComponent, testCase,
                                               { source: fake, endOfLine: "\r\n" })
        var received = spy(dataSource, "receivedDataChanged")
        compare(dataSource.source, fake)

        fake.receive("  $GPGGA,1\r\n")
        compare(dataSource.receivedData, "$GPGGA,1")
        compare(received.count, 1)

        dataSource.sendData = "ABC"
        compare(fake.writes, ["ABC\r\n"])

        var changed = spy(dataSource, "sourceChanged")
        dataSource.source = null
        compare(dataSource.source, undefined)
        compare(changed.count, 0)
        fake.receive("later")
        compare(received.count, 1)
    }

    function test_nmeaFields() {
        var fake = createTemporaryObject(fakeComponent, testCase)
        var nmea = createTemporaryObject(nmeaSourceComponent, testCase, { source: fake })
        var received = spy(nmea, "receivedNmeaData")

        fake.receive(gll + "\r\n")
        compare(received.count, 1)
        compare(nmea.receivedSentence, gll + "\r\n")
        var fields = nmea.receivedFields
        compare(fields.length, 8)
        for (var i = 0; i < fields.length; ++i)
            verify(fields[i] instanceof ArrayBuffer, "field " + i)
        compare(fields.map(text), ["$GPGLL", "4916.45", "N", "12311.12", "W", "225444", "A", ""])
        compare(nmea.receivedData, "")

        fake.receive("$GPGLL,4916.45,N,12311.12,W,225444,A,*1d")
        compare(received.count, 1)
        compare(text(nmea.receivedFields[0]), "$GPGLL")
    }

    function test_sendFields_data() {
        return [
            { tag: "array of texts and numbers", value: ["GPXXX", 1, 2], written: "$GPXXX,1,2,*60" },
            { tag: "string", value: "GPXXX,1,2", written: "$GPXXX,1,2*4C" },
        ]
    }

    function test_sendFields(data) {
        var fake = createTemporaryObject(fakeComponent, testCase)
        var nmea = createTemporaryObject(nmeaSourceComponent, testCase,
                                         { source: fake, endOfLine: "\r\n" })
        var changed = spy(nmea, "sendFieldsChanged")
        nmea.sendFields = data.value
        compare(changed.count, 1)
        compare(fake.writes, [data.written])

        var wire = createTemporaryObject(fakeComponent, testCase)
        var receiver = createTemporaryObject(nmeaSourceComponent, testCase, { source: wire })
        wire.receive(fake.writeData)
        compare(text(receiver.receivedFields[0]), "$GPXXX")
    }

    function test_sendSentence_data() {
        return [
            { tag: "a text", value: "GPQ,GGA", written: "$GPQ,GGA*2B\r\n" },
            { tag: "a text with its own checksum", value: "GPQ,GGA*2B", written: "$GPQ,GGA*2B\r\n" },
            { tag: "a text with its own $", value: "$GPQ,GGA", written: "$GPQ,GGA*2B\r\n" },
            { tag: "a list", value: ["GPQ", "GGA"], written: "$GPQ,GGA*2B\r\n" },
            { tag: "a list whose first field has the $", value: ["$GPQ", "GGA"],
              written: "$GPQ,GGA*2B\r\n" },
            { tag: "a list of texts and numbers", value: ["PCOR", 1], written: "$PCOR,1*13\r\n" },
            { tag: "a field holding the checksum's *", value: ["GPQ", "G*A"],
              warning: "NmeaSource: sendSentence() not sent: the field \"G*A\" holds a \"*\", which starts the checksum" },
            { tag: "null", value: null,
              warning: /^NmeaSource: sendSentence\(\) not sent: .* is neither a text nor a list of fields$/ },
            { tag: "undefined", value: undefined,
              warning: "NmeaSource: sendSentence() not sent: undefined is neither a text nor a list of fields" },
            { tag: "an object", value: { a: 1 },
              warning: /^NmeaSource: sendSentence\(\) not sent: .* is neither a text nor a list of fields$/ },
            { tag: "bytes", value: new Uint8Array([71, 80]),
              warning: /^NmeaSource: sendSentence\(\) not sent: .* is neither a text nor a list of fields$/ },
            { tag: "a boolean", value: true,
              warning: "NmeaSource: sendSentence() not sent: bool is neither a text nor a list of fields" },
        ]
    }

    // What is neither a text nor a list of fields is refused with a warning; nothing is sent.
    function test_sendSentence(data) {
        var fake = createTemporaryObject(fakeComponent, testCase)
        var nmea = createTemporaryObject(nmeaSourceComponent, testCase,
                                         { source: fake, endOfLine: "\r\n" })
        if (data.warning !== undefined)
            ignoreWarning(data.warning)
        nmea.sendSentence(data.value)
        compare(fake.writes, data.written === undefined ? [] : [data.written])
    }

    function test_logFilePath() {
        var fake = createTemporaryObject(fakeComponent, testCase)
        var nmea = createTemporaryObject(nmeaSourceComponent, testCase, { source: fake })
        compare(nmea.logFilePath, "")
        var changed = spy(nmea, "logFilePathChanged")

        nmea.logSentences = true
        compare(changed.count, 1)
        var path = nmea.logFilePath
        verify(/\/TolvaneNmea[0-9a-f-]{36}\.log$/.test(path), path)
        compare(path.substring(0, path.lastIndexOf("/")), tempPath)

        // The path stays once the file is closed, and the next start makes another.
        nmea.logSentences = false
        compare(nmea.logFilePath, path)
        compare(changed.count, 1)
        nmea.logSentences = true
        verify(nmea.logFilePath !== path)
        compare(changed.count, 2)
    }

    function test_nmeaSourceRebinding() {
        var fake = createTemporaryObject(fakeComponent, testCase)
        var nmea = createTemporaryObject(nmeaSourceComponent, testCase, { source: fake })
        var changed = spy(nmea, "sourceChanged")

        nmea.source = fake
        compare(changed.count, 0)
        nmea.source = null
        compare(changed.count, 1)
        compare(nmea.source, undefined)
        fake.receive(gll)
        compare(nmea.receivedSentence, "")
    }
}
