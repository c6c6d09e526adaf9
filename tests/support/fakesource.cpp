/*
 * Plays the object a data source is bound to, with the test as the device: the receive and fail
 * calls emit the matching signal, and writes pile up in a list for the test to compare.
 */
#include "fakesource.h"

FakeSource::FakeSource(QObject *parent) : QObject(parent) { }

void FakeSource::setWriteData(const QString &text)
{
    m_writes.append(text);
    emit writeDataChanged();
}

void FakeSource::receive(const QVariant &value)
{
    m_readData = value;
    emit readDataChanged();
}

void FakeSource::receiveData(const QVariant &data)
{
    // readData keeps its old value here; the data travels in the signal alone.
    emit dataReceived(data);
}

void FakeSource::receiveDatagram(const QVariant &data)
{
    emit datagramReceived(data, QStringLiteral("192.0.2.7"), 10110);
}

void FakeSource::fail()
{
    emit errorChanged();
}

int FakeSource::sourceReceiverCount() const
{
    // receivers() finds a signal by its signature text, so these strings must follow any change to
    // the declarations.
    return receivers(SIGNAL(readDataChanged())) + receivers(SIGNAL(errorChanged()))
            + receivers(SIGNAL(dataReceived(QVariant)))
            + receivers(SIGNAL(datagramReceived(QVariant, QString, quint16)));
}

QVariant sourceValue(NewSource newSource, FakeSource *first, FakeSource *other)
{
    switch (newSource) {
    case NewSource::Same:
        return QVariant::fromValue(first);
    case NewSource::Other:
        return QVariant::fromValue(other);
    case NewSource::Null:
        // This variant is valid and holds a null pointer, unlike the invalid one for Undefined.
        return QVariant::fromValue(nullptr);
    case NewSource::Undefined:
        return QVariant();
    case NewSource::Number:
        return 42;
    case NewSource::String:
        return QStringLiteral("COM3");
    }
    return QVariant();
}
