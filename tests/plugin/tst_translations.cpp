/*
 * Checks the translations built into the library as resources under :/languages, and that a QML
 * engine puts the right one to use. The two tables, of English texts and of locales, drive the
 * tests: the texts are compared with the Messages constants, then looked up in each locale's file
 * through a translator that is never installed. The last test works on the whole process instead:
 * it loads the module in an engine and compares what the application then translates with the file
 * named in the environment. It needs a process of its own, with the language set before start, and
 * is skipped otherwise.
 */
#include "messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTranslator>
#include <QtTest>

namespace {

// The English texts serve as lookup keys, so they must match to the letter, down to the leading
// space of " is not a valid UUID.". Their order is that of the constants in catalogueIsEnglish(),
// which compares the two by index: a new text goes in at the same place in both.
const char *const sourceTexts[] = {
        "Bluetooth is turned off",
        "Bluetooth not available",
        "No Error",
        "Coarse/Fine location permission is not enabled",
        "Missing Location permission. Search is not possible",
        "This platform is currently unsupported for beacon monitoring and ranging",
        "The Bluetooth adaptor is powered off, power it on before doing discovery",
        "Bluetooth unavailable or powered off",
        "Device discovery is currently running. Please try after it completes",
        "Writing or reading from the device resulted in an error",
        "An unknown error has occurred",
        "Creating session failed",
        "Cannot start region monitoring",
        "Cannot start region ranging",
        "Cannot stop region monitoring",
        "Cannot stop region ranging",
        " is not a valid UUID.",
        "Unsupported combination of major and minor parameters",
        "LowEnergy controller disconnected",
        "Unsupported platform",
        "Write refused: the link is down and reconnecting",
        "Host not found",
        "Connection refused: nothing listens on the port",
        "Connection closed by the peer",
        "No answer: the connection timed out",
        "The connection failed",
        "Not connected: nothing was sent",
        "No host to connect to",
        "The port is not between 1 and 65535",
        "gpsd is not running at that host and port",
        "gpsd refused a request",
        "The peer is not gpsd: it sent a line that is not JSON",
        "gpsd takes no data for its receivers",
        "Port in use",
        "Cannot listen on the port",
        "Not an address to listen on",
        "Not a sender's address",
        "Not listening: nothing was sent",
        "No sender heard yet to write to",
        "Write refused: the device is not connected",
        "The device offers no Bluetooth LE UART service (Nordic UART Service)",
        "The device refused to send its UART data",
        "The Bluetooth Low Energy link to the device was lost",
};

// Each name is the ending of a file, so "pt_BR" stands for CorvinaDevicesPlugin_pt_BR.qm, and also
// the language that file must report.
const QStringList localeNames = {
        "ar",    "bs", "ca", "cs", "da", "de", "el", "en", "es", "et",    "fi",    "fr",    "he",
        "hi",    "hr", "hu", "id", "it", "ja", "ko", "lt", "lv", "nb_NO", "nl",    "pl",    "pt_BR",
        "pt_PT", "ro", "ru", "sl", "sr", "sv", "th", "tr", "vi", "zh_CN", "zh_HK", "zh_TW",
};

} // namespace

// Qt Test runs the slots in the order they are declared. The one that creates a QML engine stays
// last, so those before it see the library as it is after loading.
class tst_Translations : public QObject
{
    Q_OBJECT

private slots:
    // Runs first: nothing has touched QML yet, the library is only loaded.
    void resourceReachableAtLoad();
    void catalogueIsEnglish();
    void everyFileTranslatesTheCatalogue_data();
    void everyFileTranslatesTheCatalogue();
    void engineInstallsTranslatorForUiLanguage();
};

// Compares the whole directory listing, so a file too many fails as surely as one missing: a new
// language needs its entry in localeNames.
void tst_Translations::resourceReachableAtLoad()
{
    QStringList expected;
    for (const QString &locale : localeNames)
        expected << QStringLiteral("CorvinaDevicesPlugin_%1.qm").arg(locale);
    expected.sort();
    QCOMPARE(QDir(QStringLiteral(":/languages")).entryList(QDir::Files, QDir::Name), expected);
}

void tst_Translations::catalogueIsEnglish()
{
    const QString constants[] = {
            Messages::BluetoothTurnedOff,
            Messages::BluetoothNotAvailable,
            Messages::NoError,
            Messages::LocationPermissionNotEnabled,
            Messages::MissingLocationPermission,
            Messages::BeaconsUnsupported,
            Messages::AdapterPoweredOff,
            Messages::BluetoothUnavailableOrOff,
            Messages::DiscoveryRunning,
            Messages::InputOutputError,
            Messages::UnknownError,
            Messages::CreatingSessionFailed,
            Messages::CannotStartMonitoring,
            Messages::CannotStartRanging,
            Messages::CannotStopMonitoring,
            Messages::CannotStopRanging,
            Messages::InvalidUuid,
            Messages::UnsupportedMajorMinor,
            Messages::LowEnergyDisconnected,
            Messages::UnsupportedPlatform,
            Messages::WriteRefused,
            Messages::HostNotFound,
            Messages::ConnectionRefused,
            Messages::ConnectionClosed,
            Messages::NoAnswer,
            Messages::ConnectionFailed,
            Messages::NotConnected,
            Messages::NoHost,
            Messages::PortOutOfRange,
            Messages::GpsdNotRunning,
            Messages::GpsdRefusedRequest,
            Messages::NotGpsd,
            Messages::GpsdTakesNoData,
            Messages::PortInUse,
            Messages::CannotListen,
            Messages::NotAListenAddress,
            Messages::NotASenderAddress,
            Messages::NotListening,
            Messages::NoSenderYet,
            Messages::WriteRefusedNotConnected,
            Messages::NoUartService,
            Messages::UartDataRefused,
            Messages::LowEnergyLinkLost,
    };
    // Checked before the loop, which indexes both arrays by the size of one; it also catches a
    // text added to one list only.
    QCOMPARE(std::size(constants), std::size(sourceTexts));
    for (size_t i = 0; i < std::size(constants); ++i)
        QCOMPARE(constants[i], QString::fromLatin1(sourceTexts[i]));
}

void tst_Translations::everyFileTranslatesTheCatalogue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("translated");
    for (const QString &locale : localeNames) {
        // The files for "en" and "hi" hold no translations, yet must exist and load. The other 36
        // of the 38 locales must translate every text.
        const bool translated = locale != QLatin1String("en") && locale != QLatin1String("hi");
        QTest::newRow(qPrintable(locale)) << locale << translated;
    }
}

void tst_Translations::everyFileTranslatesTheCatalogue()
{
    QFETCH(QString, locale);
    QFETCH(bool, translated);

    QTranslator translator;
    // When the exact file is missing, load() cuts the name at its last "_" or "." and tries again:
    // pt_BR would fall back to pt. Success alone does not prove the right file was found, so the
    // language stored in it is compared next.
    QVERIFY(translator.load(QStringLiteral("CorvinaDevicesPlugin_") + locale,
                            QStringLiteral(":/languages")));
    QCOMPARE(translator.language(), locale);
    QCOMPARE(translator.isEmpty(), !translated);
    for (const char *source : sourceTexts) {
        // A translator gives an empty string for a text it lacks, where
        // QCoreApplication::translate() would give back the source. That tells a missing
        // translation from one that merely repeats the English.
        const QString text = translator.translate("QObject", source);
        if (translated) {
            QVERIFY2(!text.isEmpty(), source);
            QVERIFY2(text != QLatin1String(source), source);
        } else {
            QVERIFY2(text.isEmpty(), source);
        }
        // The texts are filed under the context "QObject" alone; the same text under another
        // context must find nothing.
        QVERIFY(translator.translate("DevicesPlugin", source).isEmpty());
    }
    // One word away from a text in the catalogue: a lookup must match exactly or not at all.
    QVERIFY(translator.translate("QObject", "Bluetooth is turned on").isEmpty());
}

// Run in its own process with the UI language set in the environment (see CMakeLists.txt):
// CORVINA_EXPECTED_TRANSLATION names the file whose translations must then be active.
void tst_Translations::engineInstallsTranslatorForUiLanguage()
{
    // Unset and empty both read as an empty string here, so the next line asks separately. Unset
    // skips the test; set but empty means that the English text must stay; "de", say, means that
    // the text from CorvinaDevicesPlugin_de.qm must appear.
    const QString expected = qEnvironmentVariable("CORVINA_EXPECTED_TRANSLATION");
    if (!qEnvironmentVariableIsSet("CORVINA_EXPECTED_TRANSLATION"))
        QSKIP("needs a UI language set for the process");

    const char *source = "Bluetooth is turned off";
    // The starting point, taken before the engine exists: without it, a translator already active
    // would pass for the engine's work.
    QCOMPARE(QCoreApplication::translate("QObject", source), QString::fromLatin1(source));

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.0\nimport Veltro.Corvina.Devices 1.0\nQtObject {}", QUrl());
    // Declared after the engine and the component, so it is destroyed before them.
    QScopedPointer<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));

    QString wanted = QString::fromLatin1(source);
    if (!expected.isEmpty()) {
        // Loaded but not installed, so it supplies the expected text without affecting the
        // application's own lookup below.
        QTranslator reference;
        QVERIFY(reference.load(QStringLiteral("CorvinaDevicesPlugin_") + expected,
                               QStringLiteral(":/languages")));
        wanted = reference.translate("QObject", source);
    }
    QCOMPARE(QCoreApplication::translate("QObject", source), wanted);
    // Texts fixed at load stay as they were.
    QCOMPARE(Messages::BluetoothTurnedOff, QString::fromLatin1(source));
}

// Runs on a QCoreApplication, so the test needs no display.
QTEST_GUILESS_MAIN(tst_Translations)
#include "tst_translations.moc"
