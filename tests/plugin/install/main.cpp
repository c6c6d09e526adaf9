// Loads a QML file that imports the module through the import path the CMake package gives, and
// checks that the plugin came from the file its target names.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QTextStream>
#ifdef POSITION_PLUGIN_FILE
#include <QGeoPositionInfoSource>
#endif

namespace {

// Looks for the file in the process's own memory map, so it tells which copy was loaded, not just
// that one was. The map lists resolved paths, hence the canonical path. That path is empty for a
// file that does not exist, and every string contains the empty string, so without the isEmpty()
// test a missing file would count as loaded.
bool isMapped(const QString &file)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    const QString wanted = QFileInfo(file).canonicalFilePath();
    return maps.open(QIODevice::ReadOnly) && !wanted.isEmpty()
            && QString::fromLocal8Bit(maps.readAll()).contains(wanted);
}

} // namespace

int main(int argc, char *argv[])
{
#ifdef POSITION_PLUGIN_FILE
    // Set before the application object exists, since Qt takes its plugin search path from the
    // environment when it first builds it.
    qputenv("QT_PLUGIN_PATH", PLUGINS_DIR);
#endif
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

#ifdef POSITION_PLUGIN_FILE
    // First, so the position plugin finds the module's library on its own, beside it.
    QScopedPointer<QGeoPositionInfoSource> source(QGeoPositionInfoSource::createSource(
            QStringLiteral("corvina"),
            {{QStringLiteral("corvina.record"),
              QStringLiteral(R"({"deviceType":"Tcp","address":{"deviceHost":"localhost","devicePort":1}})")}},
            nullptr));
    if (!source || source->sourceName() != QLatin1String("corvina")) {
        err << "FAIL: no source of the position plugin \"corvina\"\n";
        return 1;
    }
    // No QML engine exists yet, so PLUGIN_FILE can be mapped here only through the position
    // plugin.
    if (!isMapped(QStringLiteral(POSITION_PLUGIN_FILE)) || !isMapped(QStringLiteral(PLUGIN_FILE))) {
        err << "FAIL: the position plugin or the module's library not loaded from the install\n";
        return 1;
    }
#endif

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(IMPORT_DIR));
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(QML_FILE)));
    QScopedPointer<QObject> object(component.create());
    if (!object) {
        err << "FAIL: " << component.errorString() << '\n';
        return 1;
    }
    // A property that is missing or holds no number reads as 0, so it fails here too.
    if (object->property("lowEnergy").toInt() != 2) {
        err << "FAIL: Device.DeviceTypeBluetoothLE reads " << object->property("lowEnergy").toInt()
            << '\n';
        return 1;
    }

    // Asked after create(), as the import is what loads the plugin; a copy from another import
    // path could build the object equally well.
    if (!isMapped(QStringLiteral(PLUGIN_FILE))) {
        err << "FAIL: plugin not loaded from " << PLUGIN_FILE << '\n';
        return 1;
    }
    QTextStream(stdout) << "PASS: loaded " << QFileInfo(QStringLiteral(PLUGIN_FILE)).canonicalFilePath()
                        << '\n';
    return 0;
}
