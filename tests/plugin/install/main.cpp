// Loads a QML file that imports the module through the import path the CMake package gives, and
// checks that the plugin came from the file its target names.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(IMPORT_DIR));
    QQmlComponent component(&engine, QUrl::fromLocalFile(QStringLiteral(QML_FILE)));
    QScopedPointer<QObject> object(component.create());
    if (!object) {
        err << "FAIL: " << component.errorString() << '\n';
        return 1;
    }
    if (object->property("lowEnergy").toInt() != 2) {
        err << "FAIL: Device.DeviceTypeBluetoothLE reads " << object->property("lowEnergy").toInt()
            << '\n';
        return 1;
    }

    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        err << "FAIL: cannot read /proc/self/maps\n";
        return 1;
    }
    const QString wanted = QFileInfo(QStringLiteral(PLUGIN_FILE)).canonicalFilePath();
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    if (wanted.isEmpty() || !mapped.contains(wanted)) {
        err << "FAIL: plugin not loaded from " << PLUGIN_FILE << '\n';
        return 1;
    }
    QTextStream(stdout) << "PASS: loaded " << wanted << '\n';
    return 0;
}
