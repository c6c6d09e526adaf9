/*
 * Declares the plugin class that Qt loads for the QML module; Qt calls registerTypes() before
 * initializeEngine().
 */
#ifndef DEVICESPLUGIN_H
#define DEVICESPLUGIN_H

#include <QQmlExtensionPlugin>

QT_BEGIN_NAMESPACE
class QJSEngine;
class QQmlEngine;
QT_END_NAMESPACE

class DevicesPlugin : public QQmlExtensionPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlExtensionInterface_iid FILE "devicesplugin.json")

public:
    void registerTypes(const char *uri) override;
    void initializeEngine(QQmlEngine *engine, const char *uri) override;

    // Static because qmlRegisterSingletonType() takes its provider as a callback without a plugin
    // object.
    static QObject *singletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine);
    static QObject *deviceSingletonProvider(QQmlEngine *engine, QJSEngine *scriptEngine);
};

#endif // DEVICESPLUGIN_H
