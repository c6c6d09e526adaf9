// Loads a QML file that imports the module from an installed tree only, without linking the
// library, and checks that the plugin came from that tree.
#include <QCoreApplication>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QScopedPointer>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    // The program name counts as the first argument, so two real ones make three. Exit code 2
    // means wrong usage, 1 a failed check.
    if (args.size() != 3) {
        err << "usage: tst_install <import dir> <qml file>\n";
        return 2;
    }
    const QString importDir = args.at(1);

    QQmlEngine engine;
    engine.addImportPath(importDir);
    QQmlComponent component(&engine, QUrl::fromLocalFile(args.at(2)));
    QScopedPointer<QObject> object(component.create());
    if (!object) {
        err << "FAIL: " << component.errorString() << '\n';
        return 1;
    }
    // A QML file without this property fails here too, as an invalid QVariant converts to 0.
    if (object->property("lowEnergy").toInt() != 2) {
        err << "FAIL: Device.DeviceTypeBluetoothLE reads " << object->property("lowEnergy").toInt()
            << '\n';
        return 1;
    }

    // Linux lists the files mapped into the process here. It has to be read after create(), since
    // the import is what loads the plugin.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) {
        err << "FAIL: cannot read /proc/self/maps\n";
        return 1;
    }
    // This is matched as plain text, so importDir must be spelt as the kernel reports it: absolute
    // and without symbolic links.
    const QString wanted
            = importDir + QStringLiteral("/Veltro/Corvina/Devices/libCorvinaDevicesPlugin.so");
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    if (!mapped.contains(wanted)) {
        err << "FAIL: plugin not loaded from " << wanted << '\n';
        return 1;
    }
    QTextStream(stdout) << "PASS: loaded " << wanted << '\n';
    return 0;
}
