#ifndef DATASOURCE_H
#define DATASOURCE_H

#include <QObject>
#include <QPointer>
#include <QQmlProperty>
#include <QString>
#include <QVariant>
#include <QtQml/qqml.h>

// Turns the text traffic of a source object into properties. The source is reached only
// through its meta-object, so any object with the same signals and properties will do.
class DataSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QString receivedData READ receivedData NOTIFY receivedDataChanged)
    Q_PROPERTY(QString sendData READ sendData WRITE setSendData NOTIFY sendDataChanged)
    Q_PROPERTY(QString endOfLine READ endOfLine WRITE setEndOfLine NOTIFY endOfLineChanged)

public:
    explicit DataSource(QObject *parent = nullptr);
    ~DataSource() override;

protected:
    virtual void connectSource(QObject *source);
    virtual void disconnectSource(QObject *source);

public:
    QVariant source() const;
    virtual void setSource(const QVariant &source);
    QString receivedData() const { return m_receivedData; }
    QString sendData() const { return m_sendData; }
    void setSendData(const QString &sendData);
    QString endOfLine() const { return m_endOfLine; }
    void setEndOfLine(const QString &endOfLine);

signals:
    void sourceChanged();
    void receivedDataChanged();
    void endOfLineChanged();
    void sendDataChanged();

protected:
    static QObject *objectFromValue(const QVariant &value);
    static bool isNullValue(const QVariant &value);

    QObject *sourceObject() const { return m_sourceObject; }
    void bindSource(const QVariant &value, QObject *object);
    void unbindSource();
    QString readSourceData() const;
    void writeSourceData(const QString &text);

private slots:
    void onReadDataChanged();
    void onErrorChanged();
    void onDataReceived(const QVariant &data, const QString &address = QString(), short port = 0);

private:
    QVariant m_source;
    QString m_receivedData;
    QString m_sendData;
    QString m_endOfLine;
    // Guarded: the source may be destroyed while bound.
    QPointer<QObject> m_sourceObject;
    // Resolved once per binding; the read runs for every arriving line.
    QQmlProperty m_readDataProperty;
    QQmlProperty m_writeDataProperty;
};

#endif // DATASOURCE_H
