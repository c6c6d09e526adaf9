/*
 * Connects a source object, known only by its signal and property names, to a text that can be
 * received and sent. Incoming data arrives either as a readData change, which is then read through
 * the property, or as the payload of a signal; both end in m_receivedData and
 * receivedDataChanged(). Outgoing text goes through the source's writeData property. setSource()
 * must bind an object before data flows either way.
 */
#include "datasource.h"

DataSource::DataSource(QObject *parent) : QObject(parent) { }

DataSource::~DataSource()
{
    disconnectSource(m_sourceObject);
}

// The connections go by signature text, so a source needs no common base class. A signal it lacks
// costs a runtime warning and that connection alone.
void DataSource::connectSource(QObject *source)
{
    if (!source)
        return;
    connect(source, SIGNAL(readDataChanged()), this, SLOT(onReadDataChanged()));
    connect(source, SIGNAL(errorChanged()), this, SLOT(onErrorChanged()));
    connect(source, SIGNAL(dataReceived(QVariant)), this, SLOT(onDataReceived(QVariant)));
    // The handler takes the data alone; address and port are of no use here.
    connect(source, SIGNAL(datagramReceived(QVariant, const QString, quint16)), this,
            SLOT(onDataReceived(QVariant)));
}

// Must mirror connectSource() line for line, or a replaced source would go on delivering data.
void DataSource::disconnectSource(QObject *source)
{
    if (!source)
        return;
    disconnect(source, SIGNAL(readDataChanged()), this, SLOT(onReadDataChanged()));
    disconnect(source, SIGNAL(errorChanged()), this, SLOT(onErrorChanged()));
    disconnect(source, SIGNAL(dataReceived(QVariant)), this, SLOT(onDataReceived(QVariant)));
    disconnect(source, SIGNAL(datagramReceived(QVariant, const QString, quint16)), this,
               SLOT(onDataReceived(QVariant)));
}

QVariant DataSource::source() const
{
    // The stored value holds the object's pointer: never hand it out once the object is gone.
    return m_sourceObject ? m_source : QVariant();
}

void DataSource::setSource(const QVariant &source)
{
    // Comes before connecting, so setting the same source again does not deliver each signal
    // twice.
    disconnectSource(m_sourceObject);
    if (isNullValue(source)) {
        unbindSource();
        return;
    }
    if (QObject *object = objectFromValue(source)) {
        connectSource(object);
        bindSource(source, object);
    }
    emit sourceChanged();
}

void DataSource::setSendData(const QString &sendData)
{
    m_sendData = sendData;
    if (!m_sourceObject)
        return;
    // With "AT" and an end of line of "\r\n" the source gets "AT\r\n", while m_sendData keeps
    // "AT".
    writeSourceData(sendData + m_endOfLine);
    emit sendDataChanged();
}

void DataSource::setEndOfLine(const QString &endOfLine)
{
    m_endOfLine = QString::fromUtf8(endOfLine.toLocal8Bit());
    emit endOfLineChanged();
}

QObject *DataSource::objectFromValue(const QVariant &value)
{
    // The flag marks a pointer to a class derived from QObject, so the stored pointer can be read
    // without knowing that class.
    if (QMetaType(value.userType()).flags() & QMetaType::PointerToQObject)
        return *static_cast<QObject *const *>(value.constData());
    return value.value<QObject *>();
}

bool DataSource::isNullValue(const QVariant &value)
{
    // QML undefined arrives as an invalid variant, QML null as a variant of nullptr.
    return !value.isValid() || value.userType() == QMetaType::Nullptr;
}

void DataSource::bindSource(const QVariant &value, QObject *object)
{
    m_source = value;
    m_sourceObject = object;
    // If the object has no such property, reads give an empty text and writes have no effect.
    m_readDataProperty = QQmlProperty(object, QStringLiteral("readData"));
    m_writeDataProperty = QQmlProperty(object, QStringLiteral("writeData"));
}

void DataSource::unbindSource()
{
    m_source = QVariant();
    m_sourceObject = nullptr;
    m_readDataProperty = QQmlProperty();
    m_writeDataProperty = QQmlProperty();
}

QString DataSource::readSourceData() const
{
    return m_readDataProperty.read().toString();
}

void DataSource::writeSourceData(const QString &text)
{
    m_writeDataProperty.write(QVariant(text));
}

void DataSource::onReadDataChanged()
{
    if (!m_sourceObject)
        return;
    // Trims both ends: " 12.5\r\n" becomes "12.5".
    m_receivedData = readSourceData().trimmed();
    emit receivedDataChanged();
}

void DataSource::onErrorChanged()
{
    m_receivedData = QString();
}

void DataSource::onDataReceived(const QVariant &data, const QString &, short)
{
    // An invalid value leaves the last received text in place.
    if (!m_sourceObject || !data.isValid())
        return;
    m_receivedData = data.toString().trimmed();
    emit receivedDataChanged();
}
